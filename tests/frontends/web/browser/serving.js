'use strict';
// What the browser tests share: the browser Debian installs, a
// `gourd-feud --serve` of their own with the lines it logs, the game's
// pictures as PNG files, and what the page shows and plays.
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { spawn } = require('node:child_process');
const zlib = require('node:zlib');

const SAMPLE_RATE = 48000;

// The browser from PATH, as Debian installs it.
function chromiumOnPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

// Polls `holds` every 50 ms for at most `seconds`; whether it came to hold.
function serverSaid(holds, seconds) {
  const deadline = Date.now() + seconds * 1000;
  return new Promise((resolve) => {
    const look = () => {
      if (holds()) return resolve(true);
      if (Date.now() > deadline) return resolve(false);
      setTimeout(look, 50);
    };
    look();
  });
}

// Collects what `child` writes on its standard output, line by line, into
// `lines`.
function collectLines(child, lines) {
  let buffered = '';
  child.stdout.on('data', (chunk) => {
    buffered += chunk.toString();
    const complete = buffered.split('\n');
    buffered = complete.pop();
    lines.push(...complete);
  });
}

// `program --serve ...arguments`, once it says where it serves: its lines
// so far (and to come), its port and its exit status once it has one.
async function startServer(program, args) {
  const server = { lines: [], port: 0, status: null };
  server.child = spawn(program, ['--serve', ...args], { stdio: ['ignore', 'pipe', 'inherit'] });
  server.exited = new Promise((resolve) => server.child.on('exit', (code) => { server.status = code; resolve(code); }));
  collectLines(server.child, server.lines);
  const serving = () => server.lines.find((l) => /serving games at/.test(l));
  if (!(await serverSaid(serving, 30))) throw new Error('the server did not start');
  server.address = serving().match(/http:\/\/[^/ ]+\//)[0];
  server.port = Number(server.address.match(/:(\d+)\/$/)[1]);
  return server;
}

// A plain static file server (Python's) on `dir`, as any host would serve
// the static site, on `port` (any free one by default): its address and
// the process.
async function startStaticServer(dir, port = 0) {
  const server = { lines: [], status: null };
  server.child = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  server.exited = new Promise((resolve) => server.child.on('exit', (code) => { server.status = code; resolve(code); }));
  server.child.stdout.on('data', (chunk) => server.lines.push(...chunk.toString().split('\n')));
  const serving = () => server.lines.find((l) => / port \d+/.test(l));
  if (!(await serverSaid(serving, 10))) throw new Error('the static server did not start');
  server.address = `http://127.0.0.1:${serving().match(/ port (\d+)/)[1]}/`;
  return server;
}

// SIGTERM, and its end awaited.
async function stopServer(server) {
  if (server.status === null && server.child.exitCode === null) server.child.kill('SIGTERM');
  await server.exited;
}

// An RGBA PNG as the game writes it: one IDAT stream, every row filter 0.
function readPng(file) {
  const data = fs.readFileSync(file);
  let at = 8;
  let width = 0;
  let height = 0;
  const idat = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const type = data.toString('latin1', at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    assert.strictEqual(raw[y * (width * 4 + 1)], 0, 'filter 0');
    raw.copy(rgba, y * width * 4, y * (width * 4 + 1) + 1, (y + 1) * (width * 4 + 1));
  }
  return { width, height, rgba };
}

// Every message the page posts to the worklet's port, kept for the test.
function recordWorkletMessages() {
  window.workletMessages = [];
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (message, ...rest) {
    window.workletMessages.push(message);
    return post.call(this, message, ...rest);
  };
}

function roundHalfEven(x) {
  const down = Math.floor(x);
  const diff = x - down;
  return diff > 0.5 || (diff === 0.5 && down % 2 !== 0) ? down + 1 : down;
}

// Waits until the page's screen shows `text`.
async function waitForText(page, text, seconds = 20) {
  await page.waitForFunction((t) => document.getElementById('text').textContent.includes(t), text,
    { timeout: seconds * 1000 });
}

// Waits (10 s at most) until the canvas shows `png`'s pixels exactly; true if it did.
async function canvasShows(page, png) {
  const pixels = Buffer.from(png.rgba).toString('base64');
  const same = await page.waitForFunction((want64) => {
    const canvas = document.getElementById('screen');
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const want = Uint8Array.from(atob(want64), (c) => c.charCodeAt(0));
    if (shown.length !== want.length) return null;
    for (let i = 0; i < want.length; ++i) if (shown[i] !== want[i]) return null;
    return 'same';
  }, pixels, { timeout: 10000 }).catch(() => null);
  return same !== null;
}

// The game's tones among the messages the page posted to its worklet: the
// fanfare's 44 (gourd-web-title's fanfare.json), each with its frequency
// and on the frame the program's own sound puts it on. Returns them.
function fanfareReached(messages, fanfare) {
  const tones = messages.filter((m) => m && m.type === 'tone' && m.voice === 'game');
  assert.strictEqual(tones.length, fanfare.length);
  assert.strictEqual(tones.length, 44);
  const frame = (seconds) => roundHalfEven(seconds * SAMPLE_RATE);
  const from = frame(fanfare[0].start);
  for (let i = 0; i < tones.length; ++i) {
    assert.strictEqual(tones[i].hz, fanfare[i].hz, `tone ${i}: frequency`);
    assert.strictEqual(tones[i].start - tones[0].start, frame(fanfare[i].start) - from, `tone ${i}: start`);
    const end = frame(fanfare[i].start + fanfare[i].seconds);
    assert.strictEqual(tones[i].end - tones[0].start, end - from, `tone ${i}: end`);
  }
  return tones;
}

// The 16-bit samples of a WAV file as the export writes it (a 44-byte header).
function wavSamples(file) {
  const data = fs.readFileSync(file);
  const samples = new Int16Array((data.length - 44) / 2);
  for (let i = 0; i < samples.length; ++i) samples[i] = data.readInt16LE(44 + 2 * i);
  return samples;
}

// Runs the page's worklet in an OfflineAudioContext of `frames` frames on
// the given messages; returns the samples it played.
function renderInWorklet(page, messages, frames) {
  return page.evaluate(async ({ messages, frames }) => {
    const context = new OfflineAudioContext(1, frames, 48000);
    await context.audioWorklet.addModule('sound.js');
    const module = await (await fetch('speaker.wasm')).arrayBuffer();
    const node = new AudioWorkletNode(context, 'gourd-speaker',
      { numberOfInputs: 0, outputChannelCount: [1], processorOptions: { module } });
    node.connect(context.destination);
    const taken = new Promise((resolve) => { node.port.onmessage = resolve; });
    for (const m of messages) node.port.postMessage(m);
    node.port.postMessage({ type: 'sync' });
    await taken;
    return Array.from((await context.startRendering()).getChannelData(0));
  }, { messages, frames });
}

// The worklet's synthesiser, given the fanfare's messages the page posted
// moved to the export's frames, makes the very samples of the WAV export
// (`wav`: gourd-replay --wav of a game that stops at the name prompt). Its
// output lags its wave by its step's delay, which the export renders first
// and drops.
async function assertWorkletPlaysTheExport(page, messages, fanfare, wav) {
  const tones = messages.filter((m) => m && m.type === 'tone' && m.voice === 'game');
  const base = tones[0].start - roundHalfEven(fanfare[0].start * SAMPLE_RATE);
  const moved = messages.filter((m) => m && (m.type === 'tone' || m.type === 'stop'))
    .map((m) => (m.type === 'tone' ? { ...m, start: m.start - base, end: m.end - base } : { ...m, at: m.at - base }));
  const want = wavSamples(wav);
  const delay = await page.evaluate(() => GOURD.soundDelay);
  const out = await renderInWorklet(page, moved, Math.ceil((want.length + delay) / 128) * 128);
  let differ = 0;
  let first = -1;
  for (let i = 0; i < want.length; ++i) {
    if (Math.round(out[i + delay] * 32768) === want[i]) continue;
    if (first < 0) first = i;
    ++differ;
  }
  assert.deepStrictEqual({ differ, first }, { differ: 0, first: -1 }, 'the worklet plays the samples of the WAV export');
}

// The title screen after its fanfare, pixel for pixel at 1x (gourd-web-title's
// title.png in `expected`), and the fanfare: its tones reached the worklet,
// each on the frame the program's own sound puts it on, and the worklet
// plays them as the export does.
async function assertTheTitleAndItsFanfare(page, expected) {
  const title = readPng(path.join(expected, 'title.png'));
  const fanfare = JSON.parse(fs.readFileSync(path.join(expected, 'fanfare.json'), 'utf8'));
  assert.ok(await canvasShows(page, title), 'the canvas equals the rasteriser\'s picture of the title screen');
  const messages = await page.evaluate(() => window.workletMessages);
  fanfareReached(messages, fanfare);
  await assertWorkletPlaysTheExport(page, messages, fanfare, path.join(expected, 'fanfare.wav'));
}

// A name (one with an accent unless told) and a colour bring the line-up.
async function playToTheLineUp(page, name = 'Zoé') {
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitForText(page, 'What colour is your bean?');
  await page.keyboard.type('red');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Randomly Generated Hitpoints/Superpowers');
  assert.match(await page.textContent('#text'), new RegExp(`${name} has \\d+ hit points\\.`));
}

module.exports = {
  assertTheTitleAndItsFanfare, chromiumOnPath, collectLines, playToTheLineUp, recordWorkletMessages, renderInWorklet,
  roundHalfEven, serverSaid, startServer, startStaticServer, stopServer, waitForText,
};
