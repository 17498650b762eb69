'use strict';
// The web game in a real browser (Debian's chromium through playwright-core):
// the page loads with its name, keys and icon and no request failing, the
// canvas after the fanfare is the rasteriser's picture of the title screen
// pixel for pixel, the fanfare's tones reach the audio worklet on their frames and its
// synthesiser makes the very samples of the WAV export, a typed name and
// colour bring the line-up, the key that starts the page is not typed into
// the game, the end of a game is said with a new game offered, a server gone
// is said to be unreachable, the picture is smooth only where it is shown
// smaller than its pixels, a phone held upright is told how to see more, the
// mute control is remembered, the sound plays at the server's --volume,
// and closing the tab ends the game on the server.
//
// Environment: GOURD_FEUD (the program), GOURD_EXPECTED (a folder with
// title.png and fanfare.json from gourd-web-title, and fanfare.wav from
// gourd-replay --wav of a game that stops at the name prompt).
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { spawn } = require('node:child_process');
const { chromium } = require('playwright-core');
const {
  assertTheTitleAndItsFanfare, chromiumOnPath, collectLines, playToTheLineUp, recordWorkletMessages, renderInWorklet,
  serverSaid, waitForText,
} = require('./serving.js');

const TITLE = 'Gourd-Kidney Feud of Ruin';
const expected = process.env.GOURD_EXPECTED;

// The program serving games, and the lines it printed.
class Server {
  constructor(options = []) {
    this.lines = [];
    this.process = spawn(process.env.GOURD_FEUD, ['--serve', '127.0.0.1:0', ...options],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    this.exited = new Promise((resolve) => this.process.on('exit', (code) => resolve(code)));
    collectLines(this.process, this.lines);
  }

  said(pattern, seconds) {
    return serverSaid(() => this.lines.some((line) => pattern.test(line)), seconds);
  }

  async address() {
    assert.ok(await this.said(/serving games at/, 10), 'the server started');
    return this.lines.find((l) => /serving games at/.test(l)).match(/http:\/\/[^/ ]+\//)[0];
  }

  async stop() {
    this.process.kill('SIGTERM');
    assert.strictEqual(await this.exited, 0, 'SIGTERM ends the server with status 0');
  }
}

let server;
let address;
let browser;

before(async () => {
  server = new Server();
  address = await server.address();
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await chromium.launch({ executablePath: chromiumOnPath(), args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// Every node the page connects to the speakers, kept for the test.
function recordSpeakerNodes() {
  window.speakerNodes = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) window.speakerNodes.push(this);
    return connect.call(this, target, ...rest);
  };
}

async function screenText(page) {
  return page.textContent('#text');
}

test('the title, its fanfare, the line-up, and the tab closed', { timeout: 120000 }, async () => {
  const page = await browser.newPage({ viewport: { width: 800, height: 640 } });
  await page.addInitScript(recordWorkletMessages);
  const answered = new Map(); // file name to HTTP status
  const failed = []; // every request refused or not answered
  page.on('response', (response) => {
    answered.set(new URL(response.url()).pathname.slice(1), response.status());
    if (response.status() >= 400) failed.push(`${response.url()}: ${response.status()}`);
  });
  page.on('requestfailed', (request) => failed.push(`${request.url()}: ${request.failure().errorText}`));
  await page.goto(address);
  // The page says what it is before it starts.
  assert.strictEqual(await page.title(), TITLE);
  assert.strictEqual(await page.textContent('#notice h1'), TITLE);
  assert.match(await page.textContent('#how'), /R, P or S and Enter.*any key/);
  assert.match(await page.textContent('#notice-text'), /Click/);
  await page.click('#frame');
  await waitForText(page, "What is your bean's name?");
  await assertTheTitleAndItsFanfare(page, expected);
  const icon = await page.getAttribute('link[rel=icon]', 'href');
  for (const file of [icon, 'constants.js', 'speaker.wasm']) assert.strictEqual(answered.get(file), 200, file);
  assert.deepStrictEqual(failed, [], 'no request of the page failed');
  assert.ok(!answered.has('game.js'), 'the served page does not look for the static site\'s module');
  await playToTheLineUp(page);

  await page.close();
  assert.ok(await server.said(/game 1 ended .*: the page went away/, 10), 'closing the tab ended the game');
});

// Counts the oscillators the page starts, its sound without the speaker.
function countOscillators() {
  window.oscillatorStarts = 0;
  const Oscillator = OscillatorNode;
  window.OscillatorNode = class extends Oscillator {
    start(...rest) {
      ++window.oscillatorStarts;
      return super.start(...rest);
    }
  };
}

test('without a worklet, WebAssembly or the speaker the fanfare plays on oscillators', { timeout: 60000 }, async () => {
  const cases = [
    {
      name: 'no AudioWorklet',
      take: (page) => page.addInitScript(() => {
        Object.defineProperty(BaseAudioContext.prototype, 'audioWorklet', { get: () => undefined });
      }),
    },
    { name: 'no WebAssembly', take: (page) => page.addInitScript(() => { delete window.WebAssembly; }) },
    {
      // A valid module without the speaker's functions: the worklet fails
      // to start, as under a policy against WebAssembly.
      name: 'a speaker that does not start',
      take: (page) => page.route('**/speaker.wasm', (route) => route.fulfill({
        status: 200, contentType: 'application/wasm', body: Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]),
      })),
    },
    {
      name: 'no speaker.wasm',
      take: (page) => page.route('**/speaker.wasm', (route) => route.fulfill({ status: 404 })),
    },
  ];
  await Promise.all(cases.map(async (c) => {
    const page = await browser.newPage({ viewport: { width: 800, height: 640 } });
    await page.addInitScript(countOscillators);
    await page.addInitScript(recordWorkletMessages);
    await c.take(page);
    await page.goto(address);
    await page.click('#frame');
    await waitForText(page, "What is your bean's name?");
    assert.strictEqual(await page.evaluate(() => window.oscillatorStarts), 44, c.name);
    const tones = (await page.evaluate(() => window.workletMessages)).filter((m) => m && m.type === 'tone');
    assert.deepStrictEqual(tones, [], `${c.name}: nothing went to a worklet`);
    await page.close();
  }));
});

test('a refused key rings the bell in the worklet, one bell at a time and of the program\'s length', async () => {
  const page = await browser.newPage({ viewport: { width: 800, height: 640 } });
  await page.addInitScript(recordWorkletMessages);
  await page.goto(address);
  await page.click('#frame');
  await waitForText(page, "What is your bean's name?");
  await page.keyboard.type('€'); // code page 437 has no euro sign
  const bell = () => window.workletMessages.some((m) => m && m.type === 'bell');
  await page.waitForFunction(bell, null, { timeout: 10000 });

  // Rung at frame 1000 and again while it sounds, the bell sounds once,
  // from its frame for its length (the step's taps past it at most).
  const out = await renderInWorklet(page, [{ type: 'bell', at: 1000 }, { type: 'bell', at: 2000 }], 24000);
  const sounding = [];
  out.forEach((x, i) => { if (x !== 0) sounding.push(i); });
  const rung = {
    first: sounding[0], last: sounding[sounding.length - 1], length: await page.evaluate(() => GOURD.bell.seconds * 48000),
  };
  assert.ok(rung.first > 1000 && rung.first <= 1000 + 32, JSON.stringify(rung));
  assert.ok(rung.last > 1000 + rung.length && rung.last <= 1000 + rung.length + 32, JSON.stringify(rung));
  await page.close();
});

test('the key that starts the page is not typed into the game', { timeout: 60000 }, async () => {
  // Enter would submit an empty name, a space begin the name with a blank.
  await Promise.all(['Enter', 'Space', 'Q'].map(async (key) => {
    const page = await browser.newPage({ viewport: { width: 800, height: 640 } });
    await page.goto(address);
    await page.focus('#keys');
    await page.keyboard.press(key);
    await waitForText(page, "What is your bean's name?");
    await page.keyboard.type('x');
    await waitForText(page, "What is your bean's name? x");
    assert.match(await screenText(page), /What is your bean's name\? x +██/, `started with ${key}`);
    await page.close();
  }));
});

test('the end of a game is said, with a new game offered', { timeout: 60000 }, async () => {
  const page = await browser.newPage({ viewport: { width: 360, height: 640 } });
  await page.goto(address);
  await page.focus('#keys');
  await page.keyboard.press('Enter');
  await page.keyboard.type('QUIT');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#new-game:not([hidden])', { timeout: 10000 });
  assert.match(await page.textContent('#notice-text'), /over/);
  // The screen still fits a phone's width at 4:3.
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { width: r.width, height: r.height };
  });
  assert.ok(box.width <= 360 && Math.abs(box.width / box.height - 4 / 3) < 0.01, JSON.stringify(box));
  await page.close();
});

test('a new game after the server went away says it cannot be reached', { timeout: 60000 }, async () => {
  const gone = new Server();
  const page = await browser.newPage({ viewport: { width: 800, height: 640 } });
  await page.goto(await gone.address());
  await page.click('#frame');
  await waitForText(page, "What is your bean's name?");
  await gone.stop();
  await page.waitForSelector('#new-game:not([hidden])', { timeout: 10000 });
  assert.match(await page.textContent('#notice-text'), /shutting down/);
  await page.click('#new-game');
  await page.waitForFunction(() => /cannot be reached/.test(document.getElementById('notice-text').textContent),
    null, { timeout: 10000 });
  assert.ok(await page.isVisible('#new-game'), 'a new game is still offered');
  await page.close();
});

test('the picture is smooth only below its own size, and a phone upright is told to turn', async () => {
  const upright = { width: 360, height: 640 };
  const sideways = { width: 640, height: 360 };
  const desktop = { width: 800, height: 640 };
  const tablet = { width: 768, height: 1024 };
  const cases = [
    { name: 'a phone upright', viewport: upright, scale: 1, phone: true, smooth: true, turn: true },
    { name: 'a phone upright at 2x', viewport: upright, scale: 2, phone: true, smooth: false, turn: true },
    { name: 'a phone sideways', viewport: sideways, scale: 1, phone: true, smooth: true, turn: false },
    { name: 'a tablet upright', viewport: tablet, scale: 2, phone: true, smooth: false, turn: false },
    { name: 'a desktop window', viewport: desktop, scale: 1, phone: false, smooth: false, turn: false },
  ];
  for (const c of cases) {
    const context = await browser.newContext(
      { viewport: c.viewport, deviceScaleFactor: c.scale, isMobile: c.phone, hasTouch: c.phone });
    const page = await context.newPage();
    await page.goto(address);
    const rendering = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).imageRendering);
    assert.strictEqual(rendering === 'auto', c.smooth, `${c.name}: ${rendering}`);
    assert.strictEqual(await page.isVisible('#turn'), c.turn, c.name);
    await context.close();
  }
});

test('the mute control silences the page and is remembered', { timeout: 60000 }, async () => {
  const context = await browser.newContext({ viewport: { width: 800, height: 640 } });
  const page = await context.newPage();
  await page.addInitScript(recordSpeakerNodes);
  const gains = () => page.evaluate(() => window.speakerNodes.map((node) => node.gain && node.gain.value));
  await page.goto(address);
  assert.strictEqual(await page.getAttribute('#sound', 'aria-pressed'), 'false');
  await page.click('#frame');
  await waitForText(page, "What is your bean's name?");
  assert.deepStrictEqual(await gains(), [1]);
  await page.click('#sound');
  assert.strictEqual(await page.getAttribute('#sound', 'aria-pressed'), 'true');
  assert.deepStrictEqual(await gains(), [0]);

  await page.reload();
  assert.strictEqual(await page.getAttribute('#sound', 'aria-pressed'), 'true', 'remembered');
  await page.click('#frame');
  await waitForText(page, "What is your bean's name?");
  assert.deepStrictEqual(await gains(), [0], 'muted from the start');
  await page.click('#sound');
  assert.deepStrictEqual(await gains(), [1]);
  await context.close();
});

test('the page plays at the server\'s --volume, and its own button still mutes it', { timeout: 60000 }, async () => {
  const quieter = new Server(['--volume', '35']);
  const context = await browser.newContext({ viewport: { width: 800, height: 640 } });
  const page = await context.newPage();
  await page.addInitScript(recordSpeakerNodes);
  const gains = () => page.evaluate(() => window.speakerNodes.map((node) => node.gain && node.gain.value));
  await page.goto(await quieter.address());
  await page.click('#frame');
  await waitForText(page, "What is your bean's name?");
  const level = Math.fround(0.35); // as the gain holds it
  assert.deepStrictEqual(await gains(), [level]);
  await page.click('#sound');
  assert.deepStrictEqual(await gains(), [0]);
  await page.click('#sound');
  assert.deepStrictEqual(await gains(), [level]);
  await context.close();
  await quieter.stop();
});
