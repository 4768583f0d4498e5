// Opens the web pages in headless Chromium, replays input scripts in them
// (handed to the page as text), and compares every screenshot the scripts
// take with the one the native program takes replaying the same script
// headless: the files must be identical (same screen bytes, same colours).
//
// usage: node compare.mjs WEB_DIR NATIVE_GAME NATIVE_STUDIO [CHROMIUM]
// Prints the download size of each page and the time to its first frame.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const [webDir, nativeGame, nativeStudio, chromiumArg] =
  process.argv.slice(2).map((a) => a && path.resolve(a));
if (!webDir || !nativeGame || !nativeStudio) {
  console.error('usage: node compare.mjs WEB_DIR NATIVE_GAME NATIVE_STUDIO [CHROMIUM]');
  process.exit(2);
}
const chromium = process.argv[5] || '/usr/bin/chromium';

// The cases: a page, an input script, and the shots it takes.
const cases = [
  {page: 'kestrevance', script: 'game.txt', native: nativeGame},
  {page: 'luminar-studio', script: 'studio.txt', native: nativeStudio},
];

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.css': 'text/css', '.data': 'application/octet-stream'};

// A static server for the pages on a free port of the loopback interface.
function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const name = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(root) + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) return res.writeHead(404).end();
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function shotNames(script) {
  return [...script.matchAll(/^\s*at\s+\S+\s+shot\s+(\S+)\s*$/gm)].map((m) => m[1]);
}

function runNative(c, script, dir) {
  const r = spawnSync(c.native, ['--headless', '--script', path.join(here, 'scripts', c.script)],
                      {cwd: dir, encoding: 'utf8', timeout: 120000});
  if (r.status !== 0)
    throw new Error(`${c.native} failed (${r.status ?? r.error}): ${r.stderr}`);
  return Object.fromEntries(shotNames(script).map((n) => [n, fs.readFileSync(path.join(dir, n))]));
}

// The first pixel (x, y) where two 320 x 200 PCX files' pictures differ, as text.
function firstDifference(a, b) {
  if (a.length !== b.length) return `sizes ${a.length} and ${b.length}`;
  for (let i = 0; i < a.length; ++i)
    if (a[i] !== b[i]) return `byte ${i} (${a[i]} against ${b[i]})`;
  return null;
}

function downloadSize(page) {
  let total = 0;
  for (const ext of ['.js', '.wasm', '.data']) {
    const f = path.join(webDir, page + ext);
    if (fs.existsSync(f)) total += fs.statSync(f).size;
  }
  return total;
}

const server = await serve(webDir);
const base = `http://127.0.0.1:${server.address().port}`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'luminar-chromium-'));
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
let failures = 0;
try {
  for (const c of cases) {
    const script = fs.readFileSync(path.join(here, 'scripts', c.script), 'utf8');
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'luminar-native-'));
    const expected = runNative(c, script, dir);
    fs.rmSync(dir, {recursive: true, force: true});

    const page = await browser.newPage();
    await page.setViewport({width: 800, height: 640});
    const t0 = Date.now();
    await page.goto(`${base}/${c.page}.html?inject`, {waitUntil: 'load'});
    await page.waitForFunction(() => typeof window.luminarRun === 'function');
    await page.evaluate((s) => { window.luminarRun({script: s, fast: true, mute: true}); }, script);
    await page.waitForFunction(() => window.luminarState.exited, {timeout: 240000, polling: 200});
    const state = await page.evaluate(() => window.luminarState);
    const seconds = ((Date.now() - t0) / 1000).toFixed(1);
    if (state.code !== 0) {
      console.log(`FAIL ${c.page}: ended with status ${state.code}: ${state.errors.join(' | ')}`);
      ++failures;
    }
    for (const [name, want] of Object.entries(expected)) {
      const got = await page.evaluate((n) => {
        try { return Array.from(FS.readFile(n)); } catch (e) { return null; }
      }, name);
      if (!got) {
        console.log(`FAIL ${c.page}: the page wrote no ${name}`);
        ++failures;
        continue;
      }
      const diff = firstDifference(Buffer.from(got), want);
      if (diff) {
        console.log(`FAIL ${c.page}: ${name} differs from the headless one at ${diff}`);
        ++failures;
      } else {
        console.log(`ok   ${c.page}: ${name} identical`);
      }
    }
    console.log(`     ${c.page}: download ${downloadSize(c.page)} bytes, first frame after ` +
                `${state.firstFrameMs == null ? '?' : state.firstFrameMs.toFixed(0)} ms, ` +
                `replay ${seconds} s`);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
process.exit(failures ? 1 : 0);
