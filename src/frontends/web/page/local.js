'use strict';
// The game in the page itself, where the site carries the game's module
// (game.js and game.wasm: a static site, no server, as its transport.js
// says; a served page asks for neither). A local game is an
// object with a WebSocket's face, so the page plays it as it plays a
// server's game, records and all. Its keys wait in a queue that the game
// takes from whenever it waits: the page never calls into the game. Each
// game is written down as a recording the player can save, and a recording
// the player opens is played back instead of a game.
window.GourdLocal = (() => {
  const CONNECTING = 0;
  const OPEN = 1;
  const CLOSING = 2;
  const CLOSED = 3;
  // Pictures and tones are played this long after the game made them: the
  // game hands a tone over 25 ms before it starts, and the page draws at
  // the next frame, so only the page's own wake-ups and the audio clock's
  // steps need room: the clock moves 10.7 ms at a time in chromium here, and
  // the game's waits wake up to 12 ms late (99th percentile, from
  // bench/web-site-figures.sh); a record later than that moves the whole
  // timeline later, as for a server's game.
  const LEAD = 0.03;
  // Messages from the page that the game has not taken yet; beyond this a
  // message is dropped, as a key beyond the keyboard buffer is lost: each
  // message is a key at least, and the game keeps no more keys waiting.
  const MOST_QUEUED = GOURD.mostWaitingKeys;
  // The largest recording the game reads, and so the most a page keeps.
  const MOST_RECORDING = GOURD.largestRecording;
  const MOST_NAME = GOURD.mostName;
  const HEADER = GOURD.recordHeader;
  const NOTICE = GOURD.server.notice;
  const GAME_ENDED = GOURD.notices.gameEnded;
  const CLOSES = GOURD.closes;

  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();

  // The module, compiled once the page has loaded, whichever game uses it.
  let compiled = null;
  const ready = new Promise((resolve) => {
    if (GOURD_TRANSPORT !== 'local') return resolve(false);
    const script = document.createElement('script');
    script.src = 'game.js';
    script.onload = () => resolve(typeof window.createGourdGame === 'function');
    script.onerror = () => resolve(false);
    document.head.append(script);
  }).then((present) => {
    if (!present) return false;
    compiled = compile();
    compiled.catch(() => {});
    return true;
  });

  function compile() {
    if (typeof WebAssembly !== 'object') return Promise.reject(new Error('no WebAssembly'));
    const bytes = () => fetch('game.wasm').then((response) => {
      if (!response.ok) throw new Error('no module');
      return response.arrayBuffer();
    }).then((buffer) => WebAssembly.compile(buffer));
    if (!WebAssembly.compileStreaming) return bytes();
    // A host that serves the module under another type than application/wasm
    // still gets its game, compiled the slower way.
    return WebAssembly.compileStreaming(fetch('game.wasm')).catch(bytes);
  }

  function noticeRecord(text) {
    const bytes = encoder.encode(text);
    const out = new Uint8Array(HEADER + 1 + bytes.length);
    out[0] = NOTICE;
    out[1] = (bytes.length + 1) & 0xff;
    out[2] = (bytes.length + 1) >> 8;
    out[HEADER] = GAME_ENDED;
    out.set(bytes, HEADER + 1);
    return out.buffer;
  }

  // Gives the thread back to the browser and goes on soon after: a timer
  // for a wait, a message for no wait at all (timers that follow each
  // other are held back to 4 ms).
  const channel = new MessageChannel();
  const soon = [];
  channel.port1.onmessage = () => soon.shift()();
  function after(seconds, then) {
    if (seconds > 0) return setTimeout(then, seconds * 1000);
    soon.push(then);
    channel.port2.postMessage(null);
    return null;
  }

  // What the player saves: the game now playing, or the last one.
  let recording = null; // { parts, bytes, complete }
  let playback = null; // { text, name }: the next game plays it
  const mark = $('playing');
  let marked = null; // the game the mark is for
  const saveButton = $('save-recording');

  class LocalGame {
    constructor() {
      this.readyState = CONNECTING;
      this.binaryType = 'arraybuffer';
      this.lead = LEAD;
      this.onopen = null;
      this.onmessage = null;
      this.onclose = null;
      this.queue = [];
      this.wake = null;
      this.playing = playback;
      playback = null;
      // The mark is the newest game's: one ending after it leaves it be.
      marked = this.playing ? this : null;
      mark.hidden = !this.playing;
      if (this.playing) {
        mark.textContent = `Playing ${this.playing.name}: Esc ends it.`;
      } else {
        this.recording = { parts: [], bytes: 0, complete: true };
      }
      this.start();
    }

    send(message) {
      if (this.readyState !== OPEN || this.queue.length >= MOST_QUEUED) return;
      this.queue.push(new Uint8Array(message));
      this.wakeUp();
    }

    close() {
      if (this.readyState >= CLOSING) return;
      this.readyState = CLOSING;
      this.wakeUp();
    }

    wakeUp() {
      const wake = this.wake;
      this.wake = null;
      if (wake) queueMicrotask(wake);
    }

    deliver(buffer) {
      if (this.readyState === OPEN && this.onmessage) this.onmessage({ data: buffer });
    }

    // The end, whatever brought it: said at most once.
    end(code, text) {
      if (this.readyState === CLOSED) return;
      if (text && this.readyState === OPEN) this.deliver(noticeRecord(text));
      this.readyState = CLOSED;
      if (marked === this) mark.hidden = true;
      if (this.onclose) this.onclose({ code });
    }

    // What the game calls (through Module.page) to reach the page.
    link() {
      const game = this;
      const parts = this.playing ? [new Uint8Array(this.playing.text), encoder.encode(this.playing.name)] : null;
      return {
        records(buffer) { game.deliver(buffer); },
        nextLength() { return game.queue.length > 0 ? game.queue[0].length : -1; },
        take() { return game.queue.shift(); },
        closed() { return game.readyState !== OPEN; },
        wait(seconds) {
          return new Promise((resolve) => {
            if (game.queue.length > 0 || game.readyState !== OPEN) return resolve();
            const timer = after(seconds, () => {
              if (game.wake !== done) return;
              game.wake = null;
              resolve();
            });
            const done = () => {
              clearTimeout(timer);
              resolve();
            };
            game.wake = done;
          });
        },
        recorded(bytes) {
          const kept = game.recording;
          if (!kept || !kept.complete) return false;
          if (kept.bytes + bytes.length > MOST_RECORDING) {
            kept.complete = false;
            return false;
          }
          kept.parts.push(bytes);
          kept.bytes += bytes.length;
          if (kept.bytes > 0) {
            recording = kept;
            saveButton.hidden = false;
          }
          return true;
        },
        playbackLength(part) { return parts ? parts[part].length : -1; },
        playback(part) { return parts[part]; },
        over(status) { game.end(status === 0 ? CLOSES.normal : CLOSES.internalError); },
      };
    }

    // The module did not load or start: said in one sentence.
    fail() {
      if (this.readyState === CONNECTING) this.readyState = OPEN;
      this.end(CLOSES.internalError, 'The game could not be started: its WebAssembly module did not load (a file missing or ' +
        'blocked, or a browser without WebAssembly).');
    }

    start() {
      compiled.then((module) => window.createGourdGame({
        page: this.link(),
        instantiateWasm: (imports, done) => {
          WebAssembly.instantiate(module, imports).then((instance) => done(instance), () => this.fail());
          return {};
        },
        // A game let go before it started still starts, and ends at its first wait.
        onRuntimeInitialized: () => {
          if (this.readyState !== CONNECTING) return;
          this.readyState = OPEN;
          if (this.onopen) this.onopen();
        },
        onAbort: () => this.end(CLOSES.internalError, 'The game stopped on an error in this page: reload it to play again.'),
        print() {},
        printErr() {},
      })).catch(() => this.fail());
    }
  }

  function stamp() {
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}-${two(now.getHours())}` +
      `${two(now.getMinutes())}${two(now.getSeconds())}`;
  }

  function save() {
    if (!recording) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob(recording.parts, { type: 'text/plain' }));
    link.download = `gourd-feud-${stamp()}.rec`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  const api = {
    ready,
    open: () => new LocalGame(),
    // Set by the page: ends the game now playing and starts the next.
    restart: null,
  };

  // A recording the player opened: too large a file is refused here, in
  // the words of the replay tool; the game refuses one that does not fit,
  // naming the line.
  function play(file) {
    const name = file.name.length > MOST_NAME ? `${file.name.slice(0, MOST_NAME)}...` : file.name;
    const refuse = (text) => {
      playback = null;
      if (api.restart) api.restart(text);
    };
    if (file.size > MOST_RECORDING) return refuse(`${name} is too large to be a recording.`);
    file.arrayBuffer().then((text) => {
      playback = { text, name };
      if (api.restart) api.restart(null);
    }, () => refuse(`${name} could not be read.`));
  }

  // The static site is installable and plays offline once visited.
  function offline() {
    const manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.append(manifest);
    // Each visit asks whether the site changed; a changed site is kept and
    // played from the visit after.
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('offline.js').then((registration) => registration.update()).catch(() => {});
    }
  }

  ready.then((local) => {
    if (!local) return;
    offline();
    const picker = $('recording-file');
    const openButton = $('open-recording');
    openButton.hidden = false;
    openButton.addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      if (picker.files.length > 0) play(picker.files[0]);
      picker.value = '';
    });
    saveButton.addEventListener('click', save);
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      const files = event.dataTransfer ? event.dataTransfer.files : [];
      if (files.length > 0) play(files[0]);
    });
  });

  return api;
})();
