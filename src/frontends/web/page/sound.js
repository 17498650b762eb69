'use strict';
// The speaker in the page: an AudioWorklet making the same square wave as
// the game's own synthesiser, with every edge a band-limited step (a
// Blackman-windowed sinc of 32 taps in 256 phases, cut off at 0.35 of the
// sample rate) at a quarter of full scale, so that a tone sounds the same in
// the browser as from the program. Tones come from the page as sample
// positions on the audio clock; the game's tones are one voice and beeps
// another.

const TAPS = 32;
const PHASES = 256;
const DELAY = TAPS / 2;
const CUTOFF = 0.35;
const LEVEL = 8192;
const FULL_SCALE = 32768;
// A block is 128 samples; the impulses reach TAPS past it.
const MOST_BLOCK = 128;

function roundHalfEven(x) {
  const down = Math.floor(x);
  const diff = x - down;
  return diff > 0.5 || (diff === 0.5 && down % 2 !== 0) ? down + 1 : down;
}

function stepTable() {
  const sinc = (x) => (x === 0 ? 1 : Math.sin(Math.PI * x) / (Math.PI * x));
  const blackman = (x) => {
    const a = (2 * Math.PI * x) / TAPS;
    return 0.42 + 0.5 * Math.cos(a) + 0.08 * Math.cos(2 * a);
  };
  const table = new Float64Array(PHASES * TAPS);
  for (let p = 0; p < PHASES; ++p) {
    const fraction = p / PHASES;
    let sum = 0;
    for (let i = 0; i < TAPS; ++i) {
      const x = i + 1 - DELAY - fraction;
      const tap = 2 * CUTOFF * sinc(2 * CUTOFF * x) * blackman(x);
      table[p * TAPS + i] = tap;
      sum += tap;
    }
    for (let i = 0; i < TAPS; ++i) table[p * TAPS + i] /= sum;
  }
  return table;
}

// One voice: tones in time order, each edge an impulse into the samples
// after it, and the output their running sum.
class Voice {
  constructor(table, position) {
    this.table = table;
    this.tones = [];
    this.toneStarted = false;
    this.toggles = 0;
    this.level = 0;
    this.placedBefore = position;
    this.position = position;
    this.sum = 0;
    this.deltas = new Float64Array(MOST_BLOCK + TAPS + 2);
    this.lastTouched = position;
  }

  placeableFrom() {
    return Math.ceil(this.placedBefore);
  }

  add(start, end, hz) {
    start = Math.max(start, this.placeableFrom());
    if (this.tones.length > 0) start = Math.max(start, this.tones[this.tones.length - 1].end);
    if (end <= start) return;
    this.tones.push({ start, end, hz });
  }

  stopAt(at) {
    at = Math.max(at, this.placeableFrom());
    this.tones = this.tones.filter((t) => t.start < at);
    for (const t of this.tones) t.end = Math.min(t.end, at);
  }

  edge(at, level) {
    const delta = level - this.level;
    this.level = level;
    if (delta === 0) return;
    const scaled = roundHalfEven(at * PHASES);
    const sample = Math.floor(scaled / PHASES);
    const phase = scaled - sample * PHASES;
    const first = sample + 1 - this.position;
    for (let i = 0; i < TAPS; ++i) this.deltas[first + i] += delta * this.table[phase * TAPS + i];
    this.lastTouched = Math.max(this.lastTouched, sample + TAPS);
  }

  placeEdgesBefore(limit) {
    while (this.tones.length > 0) {
      const t = this.tones[0];
      if (!this.toneStarted) {
        if (t.start >= limit) break;
        this.edge(t.start, t.hz > 0 ? LEVEL : 0);
        this.toneStarted = true;
        this.toggles = 0;
      }
      if (t.hz > 0) {
        const half = sampleRate / (2 * t.hz);
        for (;;) {
          const at = t.start + (this.toggles + 1) * half;
          if (at >= t.end) break;
          if (at >= limit) {
            this.placedBefore = limit;
            return;
          }
          ++this.toggles;
          this.edge(at, this.toggles % 2 === 1 ? -LEVEL : LEVEL);
        }
      }
      if (t.end >= limit) break;
      this.edge(t.end, 0);
      this.tones.shift();
      this.toneStarted = false;
    }
    this.placedBefore = limit;
  }

  // Adds the next out.length samples into out.
  render(out) {
    const n = out.length;
    this.placeEdgesBefore(this.position + n - 1);
    for (let i = 0; i < n; ++i) {
      this.sum += this.deltas[i];
      out[i] += Math.min(Math.max(roundHalfEven(this.sum), -FULL_SCALE), FULL_SCALE - 1) / FULL_SCALE;
    }
    this.deltas.copyWithin(0, n);
    this.deltas.fill(0, this.deltas.length - n);
    this.position += n;
    if (this.tones.length === 0 && this.level === 0 && this.position > this.lastTouched) this.sum = 0;
  }
}

class SquareProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    const table = stepTable();
    this.voices = { game: new Voice(table, currentFrame), beep: new Voice(table, currentFrame) };
    this.port.onmessage = (event) => this.take(event.data);
  }

  take(message) {
    const voice = this.voices[message.voice];
    if (!voice) return;
    if (message.type === 'tone') {
      // A beep cuts the one before it short.
      if (message.voice === 'beep') voice.stopAt(message.start);
      voice.add(message.start, message.end, message.hz);
    } else if (message.type === 'stop') {
      voice.stopAt(message.at);
    }
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    if (!out) return true;
    for (const voice of Object.values(this.voices)) voice.render(out);
    return true;
  }
}

registerProcessor('gourd-square', SquareProcessor);
