'use strict';
// The static site (tools/web-site.sh) in a real browser, served by a plain
// static file server on 127.0.0.1: the game runs in the page. The canvas
// after the fanfare is the rasteriser's title pixel for pixel, the
// fanfare's tones reach the worklet on their frames and its synthesiser
// makes the very samples of the WAV export; a typed name and
// colour bring the line-up; a recording saved from the page replays
// natively to the same screens, and a recording of the native game opened
// in the page plays to the same screens, marked as a recording; a bad one
// is refused naming its line, one too large unread, and the page stays
// usable; a second visit with
// the server stopped still plays, and a site that changed is taken up; a
// module that does not load is said so.
//
// Environment: GOURD_FEUD and GOURD_REPLAY (the native programs),
// GOURD_SITE (the site's folder), GOURD_EXPECTED (as for browser.test.js).
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const {
  assertTheTitleAndItsFanfare, chromiumOnPath, playToTheLineUp, recordWorkletMessages, startServer, startStaticServer,
  stopServer, waitForText,
} = require('./serving.js');

const expected = process.env.GOURD_EXPECTED;
const site = process.env.GOURD_SITE;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'gourd-site-'));

let server;
let browser;

before(async () => {
  server = await startStaticServer(site);
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  browser = await chromium.launch({ executablePath: chromiumOnPath(), args });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await stopServer(server);
  fs.rmSync(scratch, { recursive: true, force: true });
});

// Every text the page's screen shows, in turn, kept for the test.
function recordScreens() {
  window.shownScreens = [];
  document.addEventListener('DOMContentLoaded', () => {
    const text = document.getElementById('text');
    new MutationObserver(() => window.shownScreens.push(text.textContent))
      .observe(text, { childList: true, characterData: true, subtree: true });
  });
}

async function sitePage(context = browser) {
  const page = await context.newPage({ viewport: { width: 800, height: 640 } });
  await page.addInitScript(recordScreens);
  await page.addInitScript(recordWorkletMessages);
  return page;
}

// The screens at each key wait and line input of the native replay of a
// recording, as the page writes its text.
function replayedScreens(recording) {
  let out;
  try {
    const options = { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] };
    out = execFileSync(process.env.GOURD_REPLAY, ['--recording', recording], options);
  } catch (e) {
    out = e.stdout; // a recording saved while its game went on was cut off there
  }
  return out.split('\n').filter((line) => line).map((line) => JSON.parse(line))
    .filter((r) => r.event === 'screen' && (r.at === 'waitKey' || r.at === 'readLine'))
    .map((r) => r.text.map((row) => `${row.replace(/\0/g, ' ')}\n`).join(''));
}

// Every screen the replay waited at was shown by the page, in that order.
function assertShownInOrder(shown, screens, what) {
  assert.ok(screens.length >= 4, `${what}: the replay waited at ${screens.length} screens`);
  let at = 0;
  for (let i = 0; i < screens.length; ++i) {
    while (at < shown.length && shown[at] !== screens[i]) ++at;
    assert.ok(at < shown.length, `${what}: the replay's screen ${i} was not shown in the page:\n${screens[i]}`);
  }
}

// The opening of a game and its first throw, each key after the screen
// that asks for it.
async function playOpening(page) {
  await waitForText(page, "What is your bean's name?");
  await playToTheLineUp(page, 'Blob');
  await page.keyboard.press(' ');
  await waitForText(page, 'Press Any Key To Continue');
  await page.keyboard.press(' ');
  await waitForText(page, "What'll it be?");
  await page.keyboard.type('s');
  await page.keyboard.press('Enter');
  await page.waitForTimeout(3000);
}

test('the game in the page: title, fanfare, line-up, and a saved recording replayed natively',
  { timeout: 120000 }, async () => {
    const page = await sitePage();
    const failed = [];
    page.on('response', (response) => { if (response.status() >= 400) failed.push(response.url()); });
    await page.goto(server.address);
    await page.click('#frame');
    await waitForText(page, "What is your bean's name?");
    await assertTheTitleAndItsFanfare(page, expected);
    assert.deepStrictEqual(failed, [], 'every file the page asked for was there');
    await playToTheLineUp(page);
    await page.close();

    const played = await sitePage();
    await played.goto(server.address);
    await played.click('#frame');
    await playOpening(played);
    const [download] = await Promise.all([played.waitForEvent('download'), played.click('#save-recording')]);
    assert.match(download.suggestedFilename(), /^gourd-feud-[-0-9]+\.rec$/);
    const saved = path.join(scratch, 'saved.rec');
    await download.saveAs(saved);
    assert.match(fs.readFileSync(saved, 'utf8'), /^gourd-feud recording 1\ngame [^\n]+\nstart \d+\.\d\d\n/);
    assertShownInOrder(await played.evaluate(() => window.shownScreens), replayedScreens(saved), 'saved');
    await played.close();
  });

test('a recording of the native game plays in the page to the same screens; a bad or too large one is refused',
  { timeout: 120000 }, async () => {
    const folder = path.join(scratch, 'served');
    fs.mkdirSync(folder);
    // A server left running would keep the test going after a failure.
    const native = await startServer(process.env.GOURD_FEUD, ['127.0.0.1:0', '--record-dir', folder]);
    try {
      const served = await browser.newPage({ viewport: { width: 800, height: 640 } });
      await served.goto(native.address);
      await served.click('#frame');
      await playOpening(served);
      await served.close();
    } finally {
      await stopServer(native);
    }
    const recording = path.join(folder, 'game-1.rec');
    assert.ok(fs.existsSync(recording), 'the server wrote the game down');

    const page = await sitePage();
    await page.goto(server.address);
    await page.waitForSelector('#open-recording:not([hidden])');
    await page.setInputFiles('#recording-file', recording);
    await page.waitForSelector('#playing:not([hidden])', { timeout: 10000 });
    assert.match(await page.textContent('#playing'), /game-1\.rec.*Esc/);
    await page.waitForSelector('#new-game:not([hidden])', { timeout: 60000 });
    assert.match(await page.textContent('#notice-text'), /recording has ended/);
    assert.ok(await page.isHidden('#playing'), 'the mark goes with the recording');
    assertShownInOrder(await page.evaluate(() => window.shownScreens), replayedScreens(recording), 'native');

    const bad = path.join(scratch, 'bad.rec');
    fs.writeFileSync(bad, 'gourd-feud recording 1\ngame 1.0.0\nstart 43200.00\nkey 1.000 {Nope}\n');
    await page.setInputFiles('#recording-file', bad);
    await page.waitForFunction(() => /^bad\.rec, line 4: .+\.$/.test(document.getElementById('notice-text').textContent),
      null, { timeout: 10000 });
    // One byte past the largest recording the game reads is refused unread.
    const largest = await page.evaluate(() => GOURD.largestRecording);
    await page.setInputFiles('#recording-file',
      { name: 'huge.rec', mimeType: 'text/plain', buffer: Buffer.alloc(largest + 1, 'x') });
    await page.waitForFunction(
      () => document.getElementById('notice-text').textContent === 'huge.rec is too large to be a recording.',
      null, { timeout: 10000 });
    await page.click('#new-game');
    await waitForText(page, "What is your bean's name?");
    await page.close();
  });

test('a second visit plays with the site\'s server stopped, and a changed site is taken up', { timeout: 90000 },
  async () => {
    const copy = path.join(scratch, 'offline');
    fs.cpSync(site, copy, { recursive: true });
    const context = await browser.newContext();
    let own = await startStaticServer(copy);
    try {
      const first = await sitePage(context);
      await first.goto(own.address);
      await first.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
      await first.close();
    } finally {
      await stopServer(own);
    }
    const again = await sitePage(context);
    await again.goto(own.address);
    await again.click('#frame');
    await waitForText(again, "What is your bean's name?");
    await again.close();

    // The site changes as tools/web-site.sh changes it: a file, and the
    // worker's digest of the files. The same address serves it again.
    fs.appendFileSync(path.join(copy, 'page.css'), '/* changed */\n');
    const worker = path.join(copy, 'offline.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/version: '[^']*'/, "version: 'changed'"));
    const port = new URL(own.address).port;
    own = await startStaticServer(copy, port);
    try {
      const taken = async () => {
        const page = await sitePage(context);
        await page.goto(own.address);
        const css = await page.evaluate(() => fetch('page.css').then((r) => r.text()));
        await page.close();
        return css.includes('/* changed */');
      };
      let changed = false;
      for (let visit = 0; visit < 20 && !changed; ++visit) changed = await taken();
      assert.ok(changed, 'a visit after the site changed gets the changed files');
    } finally {
      await stopServer(own);
      await context.close();
    }
  });

test('a module that does not load is said so in one sentence', { timeout: 60000 }, async () => {
  const broken = path.join(scratch, 'broken');
  fs.cpSync(site, broken, { recursive: true });
  fs.writeFileSync(path.join(broken, 'game.wasm'), 'not a module');
  const own = await startStaticServer(broken);
  try {
    const page = await sitePage();
    await page.goto(own.address);
    await page.click('#frame');
    await page.waitForSelector('#new-game:not([hidden])', { timeout: 20000 });
    assert.match(await page.textContent('#notice-text'), /^The game could not be started: [^.]+\.$/);
    await page.close();
  } finally {
    await stopServer(own);
  }
});
