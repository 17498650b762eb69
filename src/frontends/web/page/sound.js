'use strict';
// The speaker in the page: an AudioWorklet running the game's own square
// synthesiser (speaker.wasm, built from the same C++ as the program's
// sound), so that the browser plays the very samples the program and its
// WAV export make. The page hands it the module's bytes and then tones as
// frames on the audio clock; the game's tones are one voice and the bell
// another, summed as the program sums them.

// What the module may ask of its host: it only ever asks to end, on a
// failed allocation, and that ends the speaker.
const HOST = {
  wasi_snapshot_preview1: {
    proc_exit() {
      throw new Error('the speaker stopped');
    },
  },
};

class Speaker extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const module = new WebAssembly.Module(options.processorOptions.module);
    this.synth = new WebAssembly.Instance(module, HOST).exports;
    this.synth._initialize();
    this.synth.gourd_speaker_start();
    // The synthesiser counts frames from its own start.
    this.origin = currentFrame;
    this.port.onmessage = (event) => this.take(event.data);
  }

  take(message) {
    const s = this.synth;
    switch (message.type) {
      case 'tone': return s.gourd_speaker_tone(message.start - this.origin, message.end - this.origin, message.hz);
      case 'stop': return s.gourd_speaker_stop(message.at - this.origin);
      case 'bell': return s.gourd_speaker_bell(message.at - this.origin);
      // Everything posted before has been taken.
      case 'sync': return this.port.postMessage({ type: 'sync' });
      default: return undefined;
    }
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    if (!out) return true;
    out.set(new Float32Array(this.synth.memory.buffer, this.synth.gourd_speaker_render(out.length), out.length));
    return true;
  }
}

registerProcessor('gourd-speaker', Speaker);
