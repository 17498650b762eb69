'use strict';
// The host's set-up of doc/web-serving.md, tried: Debian's nginx with TLS (a
// certificate made here by openssl) in front of two servers on 127.0.0.1,
// with the nginx configuration taken from the doc, and chromium playing
// through it over https. The page is a secure context whose tones reach the
// AudioWorklet, games are spread over both servers, the health check answers
// through the proxy, and a server sent SIGTERM tells its pages while new
// games go to the other. Loopback only; every process is ended at the end.
//
// Environment: GOURD_FEUD (the program).
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { chromiumOnPath, serverSaid, startServer, stopServer } = require('./serving.js');

const DOC = path.join(__dirname, '../../../../doc/web-serving.md');
const PAGES_AT_FIRST = 4;
// Generous: a loaded machine is slow to start a browser's page.
const WAIT_SECONDS = 60;

let scratch;
let backends = [];
let nginx;
let browser;
let context;
let origin;

// A port nobody listens on now, for nginx (which cannot be asked for port 0).
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A certificate for 127.0.0.1, and the hash of its key that chromium is told
// to trust.
function makeCertificate(dir) {
  const key = path.join(dir, 'key.pem');
  const cert = path.join(dir, 'cert.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', key, '-out', cert, '-days', '2', '-subj', '/CN=127.0.0.1',
    '-addext', 'subjectAltName=IP:127.0.0.1'], { stdio: 'ignore' });
  const spki = execFileSync('openssl', ['x509', '-in', cert, '-pubkey', '-noout']);
  const der = execFileSync('openssl', ['pkey', '-pubin', '-outform', 'der'], { input: spki });
  const hash = require('node:crypto').createHash('sha256').update(der).digest('base64');
  return { key, cert, hash };
}

// The doc's nginx configuration with the test's addresses and certificate,
// inside what a private nginx needs to run from a scratch folder.
function nginxConfig(dir, port, backendPorts, certificate) {
  const doc = fs.readFileSync(DOC, 'utf8');
  const block = doc.match(/```nginx\n([\s\S]*?)```/);
  assert.ok(block, 'the doc has an nginx configuration');
  let site = block[1];
  const servers = [...site.matchAll(/server 127\.0\.0\.1:\d+;/g)];
  assert.strictEqual(servers.length, backendPorts.length, 'one upstream server a backend');
  servers.forEach((s, i) => { site = site.replace(s[0], `server 127.0.0.1:${backendPorts[i]};`); });
  site = site.replace(/listen 443 ssl;/, `listen 127.0.0.1:${port} ssl;`)
    .replace(/ssl_certificate .*;/, `ssl_certificate ${certificate.cert};`)
    .replace(/ssl_certificate_key .*;/, `ssl_certificate_key ${certificate.key};`);
  assert.ok(site.includes(`listen 127.0.0.1:${port} ssl;`) && site.includes(certificate.key), site);
  const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
    .map((t) => `${t}_temp_path ${path.join(dir, t)};`).join('\n');
  return `daemon off;
master_process off;
pid ${path.join(dir, 'nginx.pid')};
error_log ${path.join(dir, 'error.log')} warn;
events { worker_connections 256; }
http {
access_log ${path.join(dir, 'access.log')};
${temp}
${site}
}
`;
}

function startNginx(dir, config) {
  const file = path.join(dir, 'nginx.conf');
  fs.writeFileSync(file, config);
  const child = spawn('nginx', ['-p', dir, '-e', path.join(dir, 'error.log'), '-c', file],
    { stdio: ['ignore', 'ignore', 'inherit'] });
  return child;
}

async function listening(port, seconds) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const up = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.destroy(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (up) return true;
    await new Promise((r) => setTimeout(r, 100));
  }
  return false;
}

const started = (backend) => backend.lines.filter((l) => / game \d+ from .* started/.test(l)).length;

async function openGame() {
  const page = await context.newPage({ viewport: { width: 800, height: 640 } });
  await page.addInitScript(() => {
    window.workletMessages = [];
    const post = MessagePort.prototype.postMessage;
    MessagePort.prototype.postMessage = function (message, ...rest) {
      window.workletMessages.push(message);
      return post.call(this, message, ...rest);
    };
  });
  await page.goto(origin + '/');
  await page.click('#frame');
  await page.waitForFunction(() => document.getElementById('text').textContent.includes("What is your bean's name?"),
    null, { timeout: WAIT_SECONDS * 1000 });
  return page;
}

before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'gourd-proxy-'));
  const certificate = makeCertificate(scratch);
  const port = await freePort();
  origin = `https://127.0.0.1:${port}`;
  for (let i = 0; i < 2; ++i)
    backends.push(await startServer(process.env.GOURD_FEUD, ['127.0.0.1:0', '--allow-origin', origin]));
  nginx = startNginx(scratch, nginxConfig(scratch, port, backends.map((b) => b.port), certificate));
  assert.ok(await listening(port, WAIT_SECONDS), 'nginx listens');
  const args = [`--ignore-certificate-errors-spki-list=${certificate.hash}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: chromiumOnPath(), args });
  context = await browser.newContext();
});

after(async () => {
  if (browser) await browser.close();
  for (const backend of backends) await stopServer(backend);
  if (nginx && nginx.exitCode === null) {
    const exited = new Promise((resolve) => nginx.on('exit', resolve));
    nginx.kill('SIGQUIT');
    await exited;
  }
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

test('games through nginx over https spread over two servers, and one taken out', { timeout: 600000 }, async () => {
  const pages = [];
  for (let i = 0; i < PAGES_AT_FIRST; ++i) pages.push(await openGame());

  // A secure context: the tones go to the AudioWorklet, as on a public host.
  assert.strictEqual(await pages[0].evaluate(() => window.isSecureContext), true);
  assert.ok((await pages[0].evaluate(() => window.workletMessages.length)) > 0, 'tones reached the worklet');

  // One game played on to the line-up through the proxy.
  await pages[0].keyboard.type('Zoé');
  await pages[0].keyboard.press('Enter');
  await pages[0].keyboard.type('red');
  await pages[0].keyboard.press('Enter');
  await pages[0].waitForFunction(() => /Zoé has \d+ hit points\./.test(document.getElementById('text').textContent),
    null, { timeout: WAIT_SECONDS * 1000 });

  const health = await pages[0].evaluate(async () => (await fetch('/healthz')).json());
  assert.strictEqual(health.capacity, 64);

  const [first, second] = backends;
  const everyGame = () => started(first) + started(second) === PAGES_AT_FIRST;
  assert.ok(await serverSaid(everyGame, WAIT_SECONDS), 'every game started');
  assert.ok(started(first) > 0 && started(second) > 0,
    `games on both servers: ${started(first)} and ${started(second)}`);

  // The first server taken out: its pages are told, the others play on.
  const onFirst = started(first);
  await stopServer(first);
  assert.strictEqual(first.status, 0, 'SIGTERM ends the server with status 0');
  const noticesShown = async () => {
    const shown = [];
    for (const page of pages) {
      const hidden = await page.evaluate(() => document.getElementById('notice').hidden);
      if (!hidden) shown.push(await page.textContent('#notice-text'));
    }
    return shown;
  };
  let told = [];
  const deadline = Date.now() + WAIT_SECONDS * 1000;
  while ((told = await noticesShown()).length < onFirst && Date.now() < deadline)
    await new Promise((r) => setTimeout(r, 100));
  assert.strictEqual(told.length, onFirst, `pages told: ${JSON.stringify(told)}`);
  for (const text of told) assert.match(text, /The server is shutting down\./);

  // New games go to the other.
  const onSecond = started(second);
  for (let i = 0; i < 2; ++i) pages.push(await openGame());
  const onTheOther = () => started(second) === onSecond + 2;
  assert.ok(await serverSaid(onTheOther, WAIT_SECONDS), 'new games went to the other server');
  for (const page of pages) await page.close();
});
