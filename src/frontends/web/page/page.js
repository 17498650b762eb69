'use strict';
// The page of a web game: it draws the screen the game describes, plays
// the tones it is given, both on the audio clock with one fixed lead, and
// sends keys and typed text. The game is a server's, over a WebSocket, or
// the page's own where the site carries it (local.js), behind an object
// with a WebSocket's face. The protocol is in doc/web-protocol.md; its
// numbers come from constants.js, which the build writes from the game's
// own tables.
(() => {
  // Every picture and tone is played this long after the server made it,
  // so that both arrive in time however the network's delay varies.
  const LEAD = 0.1;
  const COLUMNS = GOURD.columns;
  const ROWS = GOURD.rows;
  const CELL_WIDTH = GOURD.cellWidth;
  const CELL_HEIGHT = GOURD.cellHeight;
  const WIDTH = COLUMNS * CELL_WIDTH;
  const HEIGHT = ROWS * CELL_HEIGHT;
  const HEADER = GOURD.recordHeader;
  const SERVER = GOURD.server;
  const CLIENT = GOURD.client;
  const KEYS = GOURD.keys;
  const MUTED = 'gourd-feud.muted'; // the browser's memory of the mute control
  const SPEAKER_PATIENCE = 1; // seconds the page waits for its speaker to answer
  // What to say of a close the server gave no notice for.
  const CLOSES = {
    [GOURD.closes.tooBig]: 'This page sent the server a message larger than it takes.',
    [GOURD.closes.tryAgainLater]: 'The server is busy: try again in a while.',
  };
  // Keys that are no key press of their own on a PC keyboard.
  const NO_KEY = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'ScrollLock',
    'Dead', 'Unidentified', 'Process', 'Compose', 'Fn', 'FnLock', 'Hyper', 'Super', 'OS']);

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const keys = $('keys');
  const notice = $('notice');
  const noticeText = $('notice-text');
  const newGame = $('new-game');
  const intro = $('intro');
  const soundButton = $('sound');
  const textView = $('text');
  canvas.width = WIDTH;
  canvas.height = HEIGHT;
  const painter = canvas.getContext('2d', { alpha: false });
  const image = painter.createImageData(WIDTH, HEIGHT);
  const pixels = new Uint32Array(image.data.buffer);

  // What the server sent once: glyph rows, colours as pixels, characters.
  const HELLO = GOURD.hello;
  const font = {
    glyphs: new Uint8Array(HELLO.glyphs * CELL_HEIGHT), text: [], backgrounds: [], chars: [], mostMessage: GOURD.mostMessage,
  };

  let screen;
  let pending; // screen updates waiting for their time, oldest first
  let offset; // audio time minus game time, once the first record came
  let socket = null;
  let outbox = []; // messages typed before the connection opened
  let connecting = false;
  let helloSeen = false;
  let lastNotice = '';
  let gameOver = null;
  let started = false;
  let local = false; // the game is the page's own
  let audio = null; // { context, master, node } (node null: oscillators)
  let volume = 1; // the level the game's hello asks for, 0 (mute) to 1
  let muted = false; // by the page's own button
  let oscillators = [];

  function freshScreen() {
    const cells = new Uint8Array(ROWS * COLUMNS * 2);
    // The screen the server's first update changes, as its own starts.
    for (let i = 0; i < cells.length; i += 2) {
      cells[i] = GOURD.blankCell.code;
      cells[i + 1] = GOURD.blankCell.colour;
    }
    return { cells, background: 0, blink: true, cursor: false, row: 1, column: 1, colour: 15, dirty: true };
  }

  function reset() {
    screen = freshScreen();
    pending = [];
    offset = null;
    helloSeen = false;
    lastNotice = '';
    gameOver = null;
  }

  // ---- time: the audio clock, or the page's own clock without sound

  function clockNow() {
    return audio ? audio.context.currentTime : performance.now() / 1000;
  }

  // The time on the same clock of what is being heard now.
  function heardNow() {
    if (!audio) return clockNow();
    const context = audio.context;
    if (context.getOutputTimestamp) {
      const stamp = context.getOutputTimestamp();
      if (stamp.contextTime > 0 && stamp.performanceTime > 0)
        return stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000;
    }
    return context.currentTime - (context.outputLatency || context.baseLatency || 0);
  }

  // Game time to audio time. Something that arrives too late for its place
  // moves the whole timeline later, picture and sound together.
  // The offset is a whole number of frames, so that every tone lands on
  // the frame the program's own sound would put it on.
  function slot(t) {
    const now = clockNow();
    const rate = GOURD.sampleRate;
    const lead = (socket && socket.lead) || LEAD;
    if (offset === null || t + offset < now) offset = Math.round((now + lead - t) * rate) / rate;
    return t + offset;
  }

  function roundHalfEven(x) {
    const down = Math.floor(x);
    const diff = x - down;
    return diff > 0.5 || (diff === 0.5 && down % 2 !== 0) ? down + 1 : down;
  }

  // The speaker's frame for game time t, once slot(t) placed it: the
  // synthesiser's output lags its wave by its step's delay, so the wave is
  // placed that much earlier and is heard at t, with the picture.
  function frameOf(t) {
    return Math.round(offset * GOURD.sampleRate) + roundHalfEven(t * GOURD.sampleRate) - GOURD.soundDelay;
  }

  // ---- sound

  function remembersMuted() {
    try {
      return localStorage.getItem(MUTED) === '1';
    } catch (e) {
      return false;
    }
  }

  function setGain() {
    if (audio) audio.master.gain.value = muted ? 0 : volume;
  }

  function showMuted(now) {
    muted = now;
    soundButton.setAttribute('aria-pressed', String(muted));
    soundButton.textContent = muted ? 'Sound off' : 'Sound on';
    setGain();
  }

  function toggleMuted() {
    const now = !muted;
    try {
      localStorage.setItem(MUTED, now ? '1' : '0');
    } catch (e) {
      // A browser that keeps nothing still mutes this page.
    }
    showMuted(now);
  }

  // The game's own synthesiser in a worklet, where the browser has
  // worklets and WebAssembly and plays at the game's sample rate.
  function startSpeaker(context) {
    if (!context.audioWorklet || typeof WebAssembly !== 'object' || context.sampleRate !== GOURD.sampleRate)
      return Promise.resolve();
    const module = fetch('speaker.wasm').then((response) => {
      if (!response.ok) throw new Error('no speaker');
      return response.arrayBuffer();
    });
    return Promise.all([module, context.audioWorklet.addModule('sound.js')]).then(([bytes]) => {
      if (!WebAssembly.validate(bytes)) return undefined;
      const node = new AudioWorkletNode(context, 'gourd-speaker',
        { numberOfInputs: 0, outputChannelCount: [1], processorOptions: { module: bytes } });
      node.connect(audio.master);
      // The speaker plays once it answers; one that fails to start (a
      // policy against WebAssembly, say) leaves the tones to the
      // oscillators. A worklet that says nothing either way is trusted
      // after a while, so that the game never waits for it.
      return new Promise((resolve) => {
        let failed = false;
        const use = () => {
          if (!failed) audio.node = node;
          resolve();
        };
        node.onprocessorerror = () => {
          failed = true;
          if (audio.node === node) audio.node = null;
          node.disconnect();
          resolve();
        };
        node.port.onmessage = use;
        node.port.postMessage({ type: 'sync' });
        setTimeout(use, SPEAKER_PATIENCE * 1000);
      });
    }).catch(() => {});
  }

  function startAudio() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return Promise.resolve();
    let context;
    try {
      context = new Context({ sampleRate: GOURD.sampleRate, latencyHint: 'interactive' });
    } catch (e) {
      try {
        context = new Context();
      } catch (e2) {
        return Promise.resolve();
      }
    }
    context.resume();
    const master = new GainNode(context);
    master.connect(context.destination);
    audio = { context, master, node: null };
    showMuted(remembersMuted());
    return startSpeaker(context);
  }

  // Without the speaker, the browser's own square: band-limited too, but
  // its own shape.
  function oscillate(at, seconds, hz, voice) {
    const context = audio.context;
    const gain = new GainNode(context, { gain: GOURD.level });
    const oscillator = new OscillatorNode(context, { type: 'square', frequency: hz });
    oscillator.connect(gain).connect(audio.master);
    oscillator.start(at);
    oscillator.stop(at + seconds);
    const entry = { oscillator, end: at + seconds, voice };
    oscillators.push(entry);
    oscillator.onended = () => { oscillators = oscillators.filter((o) => o !== entry); };
  }

  function playTone(start, seconds, hz) {
    if (!audio) return;
    const at = slot(start);
    if (audio.node) {
      const tone = { type: 'tone', voice: 'game', start: frameOf(start), end: frameOf(start + seconds), hz };
      audio.node.port.postMessage(tone);
    } else {
      oscillate(at, seconds, hz, 'game');
    }
  }

  // One bell at a time, as the program rings it.
  function ringBell(t) {
    if (!audio) return;
    const at = slot(t);
    if (audio.node) {
      audio.node.port.postMessage({ type: 'bell', at: frameOf(t) });
    } else if (!oscillators.some((o) => o.voice === 'bell' && o.end > at)) {
      oscillate(at, GOURD.bell.seconds, GOURD.bell.hz, 'bell');
    }
  }

  function stopSound(t) {
    if (!audio) return;
    const at = slot(t);
    if (audio.node) {
      audio.node.port.postMessage({ type: 'stop', voice: 'game', at: frameOf(t) });
      return;
    }
    for (const o of oscillators) if (o.voice === 'game' && o.end > at) o.oscillator.stop(Math.max(at, clockNow()));
  }

  // ---- the screen

  function colourPixel([r, g, b]) {
    return (0xff << 24) | (b << 16) | (g << 8) | r;
  }

  function inkOf(colour, blinkShown) {
    const text = colour % GOURD.blinking;
    if (text === 0 || (colour >= GOURD.blinking && !blinkShown)) return null;
    return font.text[text];
  }

  function draw() {
    const paper = font.backgrounds[screen.background];
    for (let row = 0; row < ROWS; ++row) {
      for (let column = 0; column < COLUMNS; ++column) {
        const at = (row * COLUMNS + column) * 2;
        const ink = inkOf(screen.cells[at + 1], screen.blink);
        const glyph = screen.cells[at] * CELL_HEIGHT;
        let p = row * CELL_HEIGHT * WIDTH + column * CELL_WIDTH;
        for (let y = 0; y < CELL_HEIGHT; ++y, p += WIDTH) {
          const bits = ink === null ? 0 : font.glyphs[glyph + y];
          for (let x = 0; x < CELL_WIDTH; ++x) pixels[p + x] = bits & (0x80 >> x) ? ink : paper;
        }
      }
    }
    const ink = screen.cursor ? inkOf(screen.colour, true) : null;
    if (ink !== null) {
      let p = ((screen.row - 1) * CELL_HEIGHT + GOURD.cursorFirstRow) * WIDTH + (screen.column - 1) * CELL_WIDTH;
      for (let y = GOURD.cursorFirstRow; y < CELL_HEIGHT; ++y, p += WIDTH) pixels.fill(ink, p, p + CELL_WIDTH);
    }
    painter.putImageData(image, 0, 0);
    let text = '';
    for (let row = 0; row < ROWS; ++row) {
      for (let column = 0; column < COLUMNS; ++column) text += font.chars[screen.cells[(row * COLUMNS + column) * 2]];
      text += '\n';
    }
    textView.textContent = text;
    screen.dirty = false;
  }

  function applyUpdate(update) {
    screen.background = update.background;
    screen.blink = (update.flags & GOURD.blinkShownFlag) !== 0;
    screen.cursor = (update.flags & GOURD.cursorShownFlag) !== 0;
    screen.row = update.row;
    screen.column = update.column;
    screen.colour = update.colour;
    for (const run of update.runs) screen.cells.set(run.cells, ((run.row - 1) * COLUMNS + run.column - 1) * 2);
    screen.dirty = true;
  }

  function frame() {
    const now = heardNow();
    while (pending.length > 0 && pending[0].at <= now) applyUpdate(pending.shift().update);
    if (screen.dirty && helloSeen) draw();
    requestAnimationFrame(frame);
  }

  // ---- what the server says

  class Reader {
    constructor(view, at, end) {
      this.view = view;
      this.at = at;
      this.end = end;
    }
    left() { return this.end - this.at; }
    need(count) {
      if (this.left() < count) throw new Error('short record');
    }
    u8() { this.need(1); return this.view.getUint8(this.at++); }
    u16() { this.need(2); const v = this.view.getUint16(this.at, true); this.at += 2; return v; }
    f64() { this.need(8); const v = this.view.getFloat64(this.at, true); this.at += 8; return v; }
    bytes(count) {
      this.need(count);
      const b = new Uint8Array(this.view.buffer, this.view.byteOffset + this.at, count);
      this.at += count;
      return b;
    }
  }

  function takeHello(r) {
    if (r.u8() !== GOURD.protocolVersion) throw new Error('version');
    font.glyphs.set(r.bytes(HELLO.glyphs * CELL_HEIGHT));
    font.text = [];
    for (let i = 0; i < HELLO.textColours; ++i) font.text.push(colourPixel([r.u8(), r.u8(), r.u8()]));
    font.backgrounds = [];
    for (let i = 0; i < HELLO.backgrounds; ++i) font.backgrounds.push(colourPixel([r.u8(), r.u8(), r.u8()]));
    font.chars = [];
    for (let i = 0; i < HELLO.characters; ++i) font.chars.push(String.fromCharCode(r.u16()));
    font.chars[0] = ' ';
    font.mostMessage = r.u16();
    volume = Math.min(r.u8(), HELLO.fullLevel) / HELLO.fullLevel;
    setGain();
    helloSeen = true;
    screen.dirty = true;
  }

  function takeScreen(r) {
    const t = r.f64();
    const update = { background: r.u8(), flags: r.u8(), row: r.u8(), column: r.u8(), colour: r.u8(), runs: [] };
    while (r.left() > 0) {
      const row = r.u8();
      const column = r.u8();
      const count = r.u8();
      update.runs.push({ row, column, cells: r.bytes(count * 2).slice() });
    }
    pending.push({ at: slot(t), update });
  }

  function takeRecord(type, r) {
    switch (type) {
      case SERVER.hello: return takeHello(r);
      case SERVER.screen: return takeScreen(r);
      case SERVER.tone: return playTone(r.f64(), r.f64(), r.f64());
      case SERVER.stop: return stopSound(r.f64());
      case SERVER.beep: return ringBell(r.f64());
      case SERVER.notice: r.u8(); lastNotice = new TextDecoder().decode(r.bytes(r.left())); return;
      case SERVER.gameOver: gameOver = r.u8(); return;
      default: return;
    }
  }

  function receive(data) {
    const view = new DataView(data);
    let at = 0;
    try {
      while (at + HEADER <= view.byteLength) {
        const type = view.getUint8(at);
        const length = view.getUint16(at + 1, true);
        if (at + HEADER + length > view.byteLength) break;
        takeRecord(type, new Reader(view, at + HEADER, at + HEADER + length));
        at += HEADER + length;
      }
    } catch (e) {
      lastNotice = e.message === 'version' ? 'This page is older than its game: reload it.'
        : 'The game sent something this page does not understand.';
      socket.close();
    }
  }

  // ---- the connection

  function say(text, offerNewGame) {
    intro.hidden = true;
    noticeText.textContent = text;
    newGame.hidden = !offerNewGame;
    notice.hidden = false;
  }

  function connect() {
    reset();
    const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    socket = local ? GourdLocal.open() : new WebSocket(scheme + location.host + '/play');
    socket.binaryType = 'arraybuffer';
    let opened = false;
    socket.onopen = () => {
      opened = true;
      connecting = false;
      for (const message of outbox) socket.send(message);
      outbox = [];
    };
    socket.onmessage = (event) => receive(event.data);
    socket.onclose = (event) => {
      socket = null;
      connecting = false;
      outbox = [];
      // What was still to be shown is shown now.
      for (const p of pending) applyUpdate(p.update);
      pending = [];
      const lost = opened ? 'The connection to the server was lost.' : 'The server cannot be reached.';
      let text = lastNotice || CLOSES[event.code] || lost;
      if (gameOver !== null && !lastNotice) text = 'The game is over.';
      say(text, true);
    };
  }

  function send(message) {
    if (socket && socket.readyState === WebSocket.OPEN) {
      socket.send(message);
    } else if (connecting) {
      outbox.push(message);
    }
  }

  function record(type, bytes) {
    const message = new Uint8Array(HEADER + bytes.length);
    message[0] = type;
    message[1] = bytes.length & 0xff;
    message[2] = bytes.length >> 8;
    message.set(bytes, HEADER);
    return message;
  }

  function sendKey(number) {
    send(record(CLIENT.key, [number]));
  }

  // Text goes in pieces the server takes, each whole characters.
  function sendText(text) {
    const encoder = new TextEncoder();
    const most = Math.max(4, font.mostMessage - HEADER);
    let piece = '';
    for (const c of text) {
      if (encoder.encode(piece + c).length > most) {
        send(record(CLIENT.text, encoder.encode(piece)));
        piece = '';
      }
      piece += c;
    }
    if (piece) send(record(CLIENT.text, encoder.encode(piece)));
  }

  // ---- starting: sound may begin only on a click or a key, and that key
  // only starts the page: it is not typed into the game

  function begin() {
    if (audio && audio.context.state === 'suspended') audio.context.resume();
    if (started) return;
    started = true;
    connecting = true;
    notice.hidden = true;
    startAudio().then(() => GourdLocal.ready).then((here) => {
      local = here;
    }).finally(connect);
  }

  // A recording opened in the page ends the game now playing; the next
  // plays it back, or the page says why it cannot.
  GourdLocal.restart = (refusal) => {
    if (socket) {
      socket.onclose = null;
      socket.onmessage = null;
      socket.close();
      socket = null;
    }
    started = true;
    outbox = [];
    keys.focus({ preventScroll: true });
    if (refusal) {
      say(refusal, true);
      return;
    }
    notice.hidden = true;
    connecting = true;
    local = true;
    (audio ? Promise.resolve() : startAudio()).finally(connect);
  };

  function namedKey(event) {
    const ctrl = GOURD.ctrlKeys;
    if (event.ctrlKey && !event.altKey && !event.metaKey && ctrl[event.key]) return ctrl[event.key];
    if (event.ctrlKey || event.metaKey || NO_KEY.has(event.key)) return null;
    if (KEYS[event.key]) return KEYS[event.key];
    return event.key.length > 1 ? GOURD.otherKey : null;
  }

  keys.addEventListener('keydown', (event) => {
    if (event.isComposing || event.keyCode === 229 || NO_KEY.has(event.key)) return;
    if (!started) {
      // Ctrl and Cmd keys keep the browser's meaning (reload, say).
      if (!event.ctrlKey && !event.metaKey) event.preventDefault();
      begin();
      return;
    }
    const number = namedKey(event);
    if (number === null) return; // typed text comes as input
    event.preventDefault();
    sendKey(number);
  });

  // On-screen keyboards often send no key for these, only the edit.
  keys.addEventListener('beforeinput', (event) => {
    let number = null;
    if (event.inputType === 'deleteContentBackward' && keys.value === '') number = KEYS.Backspace;
    if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') number = KEYS.Enter;
    if (number === null) return;
    event.preventDefault();
    if (started) sendKey(number);
    begin();
  });

  function takeText() {
    const text = keys.value;
    keys.value = '';
    if (!text) return;
    if (started) sendText(text.normalize('NFC'));
    begin();
  }

  keys.addEventListener('input', (event) => {
    if (!event.isComposing) takeText();
  });
  keys.addEventListener('compositionend', takeText);

  // A click on the screen or the notice keeps the typing in the text field.
  $('frame').addEventListener('click', (event) => {
    keys.focus({ preventScroll: true });
    if (event.target !== newGame) begin();
  });
  newGame.addEventListener('click', () => {
    notice.hidden = true;
    keys.focus({ preventScroll: true });
    connecting = true;
    connect();
  });
  $('keyboard').addEventListener('click', () => keys.focus());
  soundButton.addEventListener('click', () => {
    toggleMuted();
    keys.focus({ preventScroll: true });
  });
  $('fullscreen').addEventListener('click', () => {
    const stage = $('stage');
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(() => {});
    }
    keys.focus({ preventScroll: true });
  });

  // Shown smaller than the game's own pixels, the picture is scaled
  // smoothly, since dropping rows and columns of a glyph garbles the text;
  // at its size or larger, sharply.
  function fitScaling() {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    canvas.classList.toggle('smooth', box.width * ratio < WIDTH - 0.5 || box.height * ratio < HEIGHT - 0.5);
  }

  reset();
  showMuted(remembersMuted());
  fitScaling();
  window.addEventListener('resize', fitScaling);
  if (window.ResizeObserver) new ResizeObserver(fitScaling).observe(canvas);
  keys.focus({ preventScroll: true });
  requestAnimationFrame(frame);
})();
