'use strict';
// Figures of the game in Debian's chromium: the static site (the game in the
// page) beside the page a server sends. The last first visit of the static
// site goes on into the superpower gallery, for the pictures that go with
// tones. Prints, for each: click to first
// picture and to the name prompt (the median of several first visits), the
// tab's processor time while the fanfare animates and while it waits at the
// prompt, the tab's memory at the prompt; for the static site also how late
// the game's waits wake (what the local lead must cover), and how far each
// picture drawn at a tone is from that tone, the picture on the page's clock
// and the tone on the audio clock's own samples.
//
// Environment: GOURD_SITE (http address of the static site), GOURD_SERVED
// (http address of gourd-feud --serve), GOURD_RUNS (first visits, 5).
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const RUNS = Number(process.env.GOURD_RUNS || 5);
const IDLE_SECONDS = 5;
const GALLERY_SECONDS = 30;
const CLOCK_TICKS = 100; // of /proc/PID/stat, on Linux

function chromiumOnPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

// What the page does, kept where the figures can read it.
function watch() {
  const rate = 48000;
  window.figures = { draws: [], tones: [], wakes: [], firstPicture: null, prompt: null, click: null };
  const f = window.figures;
  document.addEventListener('mousedown', () => { if (f.click === null) f.click = performance.now(); }, true);
  const Context = window.AudioContext;
  window.AudioContext = class extends Context {
    constructor(...args) {
      super(...args);
      f.context = this;
    }
  };
  // The moment on the audio clock being heard now.
  const heard = () => {
    const stamp = f.context && f.context.getOutputTimestamp();
    return stamp ? stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000 : null;
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  // The first picture is the first with anything on it (the page clears
  // the canvas to black when the game says hello).
  const blank = (image) => {
    const pixels = new Uint32Array(image.data.buffer);
    for (let i = 0; i < pixels.length; ++i) if ((pixels[i] & 0xffffff) !== 0) return false;
    return true;
  };
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (f.firstPicture === null && !blank(args[0])) f.firstPicture = performance.now();
    f.draws.push(heard());
    return put.apply(this, args);
  };
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (message, ...rest) {
    if (message && message.type === 'tone' && message.voice === 'game') f.tones.push(message.start / rate);
    return post.call(this, message, ...rest);
  };
  const timeout = window.setTimeout;
  window.setTimeout = (fn, ms, ...rest) => {
    const due = performance.now() + (ms || 0);
    return timeout(() => {
      f.wakes.push(performance.now() - due);
      fn(...rest);
    }, ms);
  };
  document.addEventListener('DOMContentLoaded', () => {
    const text = document.getElementById('text');
    new MutationObserver(() => {
      if (f.prompt === null && text.textContent.includes("What is your bean's name?")) f.prompt = performance.now();
    }).observe(text, { childList: true, characterData: true, subtree: true });
  });
}

// Processor seconds (user and system) and resident memory of the browser's
// renderer processes.
function renderers(browserPid) {
  const found = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (!cmdline.includes('--type=renderer')) continue;
      const status = fs.readFileSync(`/proc/${entry}/status`, 'utf8');
      const ppid = Number(status.match(/PPid:\s+(\d+)/)[1]);
      if (ppid !== browserPid && !isDescendant(ppid, browserPid)) continue;
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ');
      found.push({ cpu: (Number(stat[11]) + Number(stat[12])) / CLOCK_TICKS, rss: Number(status.match(/VmRSS:\s+(\d+)/)[1]) });
    } catch (e) {
      // A process that ended meanwhile.
    }
  }
  return found;
}

function isDescendant(pid, ancestor) {
  for (let p = pid; p > 1;) {
    if (p === ancestor) return true;
    try {
      p = Number(fs.readFileSync(`/proc/${p}/status`, 'utf8').match(/PPid:\s+(\d+)/)[1]);
    } catch (e) {
      return false;
    }
  }
  return false;
}

// The browser this program started: its child running chromium.
function browserProcess() {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const status = fs.readFileSync(`/proc/${entry}/status`, 'utf8');
      if (Number(status.match(/PPid:\s+(\d+)/)[1]) !== process.pid) continue;
      if (fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8').includes('chrom')) return Number(entry);
    } catch (e) {
      // A process that ended meanwhile.
    }
  }
  throw new Error('no browser process');
}

const total = (list, key) => list.reduce((sum, r) => sum + r[key], 0);
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const percentile = (list, p) => [...list].sort((a, b) => a - b)[Math.min(list.length - 1, Math.floor(list.length * p))];

async function measure(browser, address) {
  const starts = [];
  const prompts = [];
  let cpuAnimating = 0;
  let cpuIdle = 0;
  let rss = 0;
  let last;
  for (let run = 0; run < RUNS; ++run) {
    const context = await browser.newContext({ viewport: { width: 800, height: 640 } });
    const page = await context.newPage();
    await page.addInitScript(watch);
    await page.goto(address);
    await page.waitForTimeout(500); // the page and its module loaded, as a player's would be
    const pid = browserProcess();
    const before = total(renderers(pid), 'cpu');
    const clicked = Date.now();
    await page.click('#frame');
    await page.waitForFunction(() => window.figures.prompt !== null, null, { timeout: 30000 });
    const animating = (Date.now() - clicked) / 1000;
    const atPrompt = total(renderers(pid), 'cpu');
    await page.waitForTimeout(IDLE_SECONDS * 1000);
    const after = renderers(pid);
    const f = await page.evaluate(() => window.figures);
    starts.push(f.firstPicture - f.click);
    prompts.push(f.prompt - f.click);
    cpuAnimating += (atPrompt - before) / animating / RUNS;
    cpuIdle += (total(after, 'cpu') - atPrompt) / IDLE_SECONDS / RUNS;
    rss += total(after, 'rss') / RUNS;
    if (run === RUNS - 1) {
      // The superpower gallery (the hidden name code), for the pictures
      // that go with tones: it plays every animation without a key.
      for (const keys of ['VOLTZ\n', 'red\n']) {
        await page.keyboard.type(keys);
        await page.waitForTimeout(1000);
      }
      await page.waitForTimeout(GALLERY_SECONDS * 1000);
    }
    last = await page.evaluate(() => window.figures);
    await context.close();
  }
  return { start: median(starts), prompt: median(prompts), cpuAnimating, cpuIdle, rss, last };
}

// Each picture drawn within 20 ms of a tone's start (the pictures that go
// with tones): how long after the tone's first sample it was drawn (before
// it, below 0), on the audio clock as heard.
function alignment(f) {
  const gaps = [];
  for (const drawn of f.draws) {
    if (drawn === null) continue;
    let best = null;
    for (const tone of f.tones) if (best === null || Math.abs(drawn - tone) < Math.abs(best)) best = drawn - tone;
    if (best !== null && Math.abs(best) < 0.02) gaps.push(best * 1000);
  }
  return gaps;
}

(async () => {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await chromium.launch({ executablePath: chromiumOnPath(), args });
  const ms = (x) => `${x.toFixed(0)} ms`;
  const percent = (x) => `${(x * 100).toFixed(1)} %`;
  for (const [name, address] of [['static site', process.env.GOURD_SITE], ['served page', process.env.GOURD_SERVED]]) {
    if (!address) continue;
    console.error(`measuring the ${name} at ${address}`);
    const m = await measure(browser, address);
    console.log(`${name}: click to first picture ${ms(m.start)}, to the name prompt ${ms(m.prompt)} ` +
      `(median of ${RUNS} first visits)`);
    console.log(`${name}: tab processor ${percent(m.cpuAnimating)} animating the fanfare, ` +
      `${percent(m.cpuIdle)} at the name prompt; tab memory ${(m.rss / 1024).toFixed(0)} MB at the prompt`);
    if (name !== 'static site') continue;
    const wakes = m.last.wakes;
    if (wakes.length > 0) {
      console.log(`${name}: the game's timed waits woke late by ${percentile(wakes, 0.5).toFixed(1)} ms (median), ` +
        `${percentile(wakes, 0.99).toFixed(1)} ms (99th percentile), ${Math.max(...wakes).toFixed(1)} ms at most ` +
        `(${wakes.length} waits)`);
    }
    const gaps = alignment(m.last);
    if (gaps.length > 0) {
      const off = gaps.map(Math.abs);
      console.log(`${name}: pictures drawn at a tone came ${percentile(gaps, 0.5).toFixed(1)} ms after it (median; ` +
        `${Math.min(...gaps).toFixed(1)} to ${Math.max(...gaps).toFixed(1)} ms), ${off.filter((g) => g <= 5).length} ` +
        `of ${gaps.length} within 5 ms, 90 % within ${percentile(off, 0.9).toFixed(1)} ms, on the audio clock`);
    }
  }
  await browser.close();
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
