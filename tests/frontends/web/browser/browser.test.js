'use strict';
// The web game in a real browser (Debian's chromium through playwright-core):
// the page loads, the canvas after the fanfare is the rasteriser's picture of
// the title screen pixel for pixel, the fanfare's tones reach the audio
// worklet with their times, a typed name and colour bring the line-up, a key
// that starts the game is not lost, the end of a game is said with a new
// game offered, and closing the tab ends the game on the server.
//
// Environment: GOURD_FEUD (the program), GOURD_EXPECTED (a folder with
// title.png and fanfare.json from gourd-web-title).
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');
const { chromiumOnPath } = require('./serving.js');

const SAMPLE_RATE = 48000;
const expected = process.env.GOURD_EXPECTED;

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

let server;
let serverLines = [];
let address;
let browser;

function serverSaid(pattern, seconds) {
  const deadline = Date.now() + seconds * 1000;
  return new Promise((resolve) => {
    const look = () => {
      if (serverLines.some((line) => pattern.test(line))) return resolve(true);
      if (Date.now() > deadline) return resolve(false);
      setTimeout(look, 50);
    };
    look();
  });
}

before(async () => {
  server = spawn(process.env.GOURD_FEUD, ['--serve', '127.0.0.1:0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  let buffered = '';
  server.stdout.on('data', (chunk) => {
    buffered += chunk.toString();
    const lines = buffered.split('\n');
    buffered = lines.pop();
    serverLines.push(...lines);
  });
  assert.ok(await serverSaid(/serving games at/, 10), 'the server started');
  address = serverLines.find((l) => /serving games at/.test(l)).match(/http:\/\/[^/ ]+\//)[0];
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await chromium.launch({ executablePath: chromiumOnPath(), args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) {
    const exited = new Promise((resolve) => server.on('exit', (code) => resolve(code)));
    server.kill('SIGTERM');
    assert.strictEqual(await exited, 0, 'SIGTERM ends the server with status 0');
  }
});

// Every message the page posts to the worklet's port, kept for the test.
function recordWorkletMessages() {
  window.workletMessages = [];
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (message, ...rest) {
    window.workletMessages.push(message);
    return post.call(this, message, ...rest);
  };
}

async function screenText(page) {
  return page.textContent('#text');
}

async function waitForText(page, text, seconds = 20) {
  await page.waitForFunction((t) => document.getElementById('text').textContent.includes(t), text,
    { timeout: seconds * 1000 });
}

test('the title, its fanfare, the line-up, and the tab closed', { timeout: 120000 }, async () => {
  const title = readPng(path.join(expected, 'title.png'));
  const fanfare = JSON.parse(fs.readFileSync(path.join(expected, 'fanfare.json'), 'utf8'));
  const page = await browser.newPage({ viewport: { width: 800, height: 640 } });
  await page.addInitScript(recordWorkletMessages);
  await page.goto(address);
  assert.match(await page.textContent('#notice-text'), /Click/);
  await page.click('#frame');
  await waitForText(page, "What is your bean's name?");

  // The picture after the fanfare, pixel for pixel at 1x.
  const pixels = Buffer.from(title.rgba).toString('base64');
  const difference = await page.waitForFunction((png) => {
    const canvas = document.getElementById('screen');
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const want = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    if (shown.length !== want.length) return null;
    for (let i = 0; i < want.length; ++i) if (shown[i] !== want[i]) return null;
    return 'same';
  }, pixels, { timeout: 10000 }).catch(() => null);
  assert.ok(difference, 'the canvas equals the rasteriser\'s picture of the title screen');

  // The fanfare's tones reached the worklet, each at its place on the audio clock.
  const tones = (await page.evaluate(() => window.workletMessages))
    .filter((m) => m && m.type === 'tone' && m.voice === 'game');
  assert.strictEqual(tones.length, fanfare.length);
  assert.strictEqual(tones.length, 44);
  for (let i = 0; i < tones.length; ++i) {
    assert.strictEqual(tones[i].hz, fanfare[i].hz, `tone ${i}: frequency`);
    const from = tones[i].start - tones[0].start;
    assert.ok(Math.abs(from - fanfare[i].start * SAMPLE_RATE) <= 1, `tone ${i}: start ${from}`);
    assert.ok(Math.abs(tones[i].end - tones[i].start - fanfare[i].seconds * SAMPLE_RATE) <= 1, `tone ${i}: length`);
  }

  // A name with an accent and a colour bring the line-up.
  await page.keyboard.type('Zoé');
  await page.keyboard.press('Enter');
  await waitForText(page, 'What colour is your bean?');
  await page.keyboard.type('red');
  await page.keyboard.press('Enter');
  await waitForText(page, 'Randomly Generated Hitpoints/Superpowers');
  assert.match(await screenText(page), /Zoé has \d+ hit points\./);

  await page.close();
  assert.ok(await serverSaid(/game 1 ended .*: the page went away/, 10), 'closing the tab ended the game');
});

test('a key that starts the game is not lost, and the end is said', { timeout: 60000 }, async () => {
  const page = await browser.newPage({ viewport: { width: 360, height: 640 } });
  await page.goto(address);
  await page.focus('#keys');
  await page.keyboard.type('Q');
  await waitForText(page, "What is your bean's name? Q");
  await page.keyboard.type('UIT');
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
