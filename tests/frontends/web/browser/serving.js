'use strict';
// What the browser tests share: the browser Debian installs, and a
// `gourd-feud --serve` of their own with the lines it logs.
const fs = require('node:fs');
const path = require('node:path');
const { spawn } = require('node:child_process');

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

// `program --serve ...arguments`, once it says where it serves: its lines
// so far (and to come), its port and its exit status once it has one.
async function startServer(program, args) {
  const server = { lines: [], port: 0, status: null };
  server.child = spawn(program, ['--serve', ...args], { stdio: ['ignore', 'pipe', 'inherit'] });
  server.exited = new Promise((resolve) => server.child.on('exit', (code) => { server.status = code; resolve(code); }));
  let buffered = '';
  server.child.stdout.on('data', (chunk) => {
    buffered += chunk.toString();
    const lines = buffered.split('\n');
    buffered = lines.pop();
    server.lines.push(...lines);
  });
  const serving = () => server.lines.find((l) => /serving games at/.test(l));
  if (!(await serverSaid(serving, 30))) throw new Error('the server did not start');
  server.address = serving().match(/http:\/\/[^/ ]+\//)[0];
  server.port = Number(server.address.match(/:(\d+)\/$/)[1]);
  return server;
}

// SIGTERM, and its end awaited.
async function stopServer(server) {
  if (server.status === null && server.child.exitCode === null) server.child.kill('SIGTERM');
  await server.exited;
}

module.exports = { chromiumOnPath, serverSaid, startServer, stopServer };
