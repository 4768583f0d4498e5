// Opens the web pages in headless Chromium, replays input scripts in them
// (handed to the page as text), and compares every screenshot the scripts
// take with the one the native program takes replaying the same script
// headless: the files must be identical (same screen bytes, same colours).
// Then plays a studio session with the page's own mouse and keyboard (see
// personCase) and compares it with a headless run of the same steps, and
// checks that a save the browser's storage refuses is not taken for one and
// that unsaved work outlives a reload of the page.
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
const [webDir, nativeGame, nativeStudio] =
  process.argv.slice(2, 5).map((a) => a && path.resolve(a));
if (!webDir || !nativeGame || !nativeStudio) {
  console.error('usage: node compare.mjs WEB_DIR NATIVE_GAME NATIVE_STUDIO [CHROMIUM]');
  process.exit(2);
}
const chromium = process.argv[5] || '/usr/bin/chromium';

// The cases: a page, an input script, and the shots it takes.
const cases = [
  {page: 'kestrevance', script: 'game.txt', native: nativeGame},
  {page: 'luminar-studio', script: 'studio.txt', native: nativeStudio},
  // Ends right after writes to the browser's storage, with no wait between.
  {page: 'luminar-studio', script: 'save_then_end.txt', native: nativeStudio},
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

// Where two files first differ, as text; null when they are the same.
function firstDifference(a, b) {
  if (a.length !== b.length) return `sizes ${a.length} and ${b.length}`;
  for (let i = 0; i < a.length; ++i)
    if (a[i] !== b[i]) return `byte ${i} (${a[i]} against ${b[i]})`;
  return null;
}

// Keeps both files of a failed comparison for a look; returns where.
function keep(name, got, want) {
  const dir = path.join(os.tmpdir(), 'luminar-web-failures');
  fs.mkdirSync(dir, {recursive: true});
  if (got) fs.writeFileSync(path.join(dir, `${name}-page.pcx`), Buffer.from(got));
  fs.writeFileSync(path.join(dir, `${name}-headless.pcx`), want);
  return ` (both kept in ${dir})`;
}

function downloadSize(page) {
  let total = 0;
  for (const ext of ['.js', '.wasm', '.data']) {
    const f = path.join(webDir, page + ext);
    if (fs.existsSync(f)) total += fs.statSync(f).size;
  }
  return total;
}


// A studio session played on the page as a person plays it: the page's own
// mouse (through the letterbox of a page that is not 4:3) and keyboard, in
// real time. The same steps, as an input script, drive the headless
// studio; the saved file and the F12 screenshot must be the same, and the
// picture the page shows must be that screen through that palette.
// The studio's mouse tools tell clicks, double clicks and held buttons
// apart by a window of 6 clock ticks after a press, so every gesture keeps
// well inside or well outside it, in the script (ticks) as on the page
// (milliseconds, a tick being 55 ms): a click is released after 1 tick
// (120 ms), a drag after 10 ticks (600 ms), and 12 ticks (700 ms) of rest
// follow each gesture.
const person = [
  ['key', '8'], ['key', 'r'], ['drag', 20, 20, 120, 90, 2], ['click', 120, 90, 1], ['chord', 0, 0],
  ['key', '1'], ['key', '4'], ['key', 'r'], ['drag', 150, 20, 230, 90, 2], ['click', 230, 90, 1],
  ['chord', 0, 0], ['key', '6'], ['key', 'l'], ['click', 190, 55, 1],
  ['key', '9'], ['key', 'p'], ['click', 30, 120, 1], ['click', 110, 120, 1], ['click', 70, 180, 2],
  ['key', 't'], ['click', 240, 100, 1], ['type', 'Hi'], ['key', 'esc'], ['click', 0, 0, 2],
  ['key', 'f2'], ['type', 'pic'], ['key', 'enter'], ['move', 100, 150], ['shot'],
];
const pageKeys = {f2: 'F2', enter: 'Enter', esc: 'Escape'};

// The steps as an input script.
function personScript() {
  let t = 10, x = 0, y = 0, b = 0;
  const lines = [];
  const at = (what, ticks = 2) => { lines.push(`at ${t} ${what}`); t += ticks; };
  const mouse = (ticks) => at(`mouse ${x} ${y} ${b}`, ticks);
  for (const [op, ...a] of person) {
    if (op === 'key') at(`key ${a[0]}`);
    else if (op === 'type') at(`type ${a[0]}`);
    else if (op === 'move') { [x, y] = a; mouse(); }
    else if (op === 'click' || op === 'chord') {
      [x, y] = a;
      mouse();
      b = op === 'chord' ? 3 : a[2];
      mouse(1);
      b = 0;
      mouse(12);
    } else if (op === 'drag') {
      [x, y] = a;
      mouse();
      b = a[4];
      mouse(5);
      [x, y] = [a[2], a[3]];
      mouse(5);
      b = 0;
      mouse(12);
    } else if (op === 'shot') at('shot person.pcx');
  }
  at('quit');
  return lines.join('\n') + '\n';
}

async function playPerson(page, steps = person) {
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {x: r.left, y: r.top, w: r.width, h: r.height};
  });
  // The middle of screen pixel (x, y) on the page.
  const spot = (x, y) => [box.x + (x + 0.5) * box.w / 320, box.y + (y + 0.5) * box.h / 200];
  const name = {1: 'left', 2: 'right'};
  // Both buttons at once: the two presses (or releases) in one task of the
  // page, as a chord arrives from a real mouse.
  const chord = (type, [cx, cy]) => page.evaluate((type, cx, cy) => {
    const target = type === 'mousedown' ? document.getElementById('stage') : document;
    for (const button of [0, 2])
      target.dispatchEvent(new MouseEvent(type, {bubbles: true, clientX: cx, clientY: cy, button,
                                                 buttons: type === 'mousedown' ? 3 : 0}));
  }, type, cx, cy);
  for (const [op, ...a] of steps) {
    if (op === 'key') await page.keyboard.press(pageKeys[a[0]] || a[0]);
    else if (op === 'type') await page.keyboard.type(a[0]);
    else if (op === 'move') await page.mouse.move(...spot(a[0], a[1]));
    else if (op === 'click' || op === 'chord') {
      await page.mouse.move(...spot(a[0], a[1]));
      await sleep(120);
      if (op === 'chord') await chord('mousedown', spot(a[0], a[1]));
      else await page.mouse.down({button: name[a[2]]});
      await sleep(120);
      if (op === 'chord') await chord('mouseup', spot(a[0], a[1]));
      else await page.mouse.up({button: name[a[2]]});
      await sleep(700);
    } else if (op === 'drag') {
      await page.mouse.move(...spot(a[0], a[1]));
      await sleep(120);
      await page.mouse.down({button: name[a[4]]});
      await sleep(300);
      await page.mouse.move(...spot(a[2], a[3]), {steps: 4});
      await sleep(300);
      await page.mouse.up({button: name[a[4]]});
      await sleep(700);
    } else if (op === 'shot') await page.keyboard.press('F12');
    await sleep(120);
  }
  await sleep(500);
}

// Decodes a 320 x 200 PCX file into RGBA as the screen shows it (6-bit
// colour components widened to 8 bits).
function pcxToRgba(buf) {
  const pix = [];
  let at = 128;
  while (pix.length < 64000 && at < buf.length - 769) {
    const v = buf[at++];
    if (v >= 0xc0) { const c = buf[at++]; for (let i = 0; i < (v & 0x3f); ++i) pix.push(c); }
    else pix.push(v);
  }
  const pal = buf.subarray(buf.length - 768);
  const up = (c) => (((c >> 2) & 63) << 2) | (((c >> 2) & 63) >> 4);
  const out = new Uint8Array(64000 * 4);
  for (let i = 0; i < 64000; ++i) {
    const p = pix[i];
    out.set([up(pal[p * 3]), up(pal[p * 3 + 1]), up(pal[p * 3 + 2]), 255], i * 4);
  }
  return out;
}

async function personCase(browser, base) {
  let failed = 0;
  const script = personScript();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'luminar-native-'));
  fs.writeFileSync(path.join(dir, 'person.txt'), script);
  const r = spawnSync(nativeStudio, ['--headless', '--script', 'person.txt'],
                      {cwd: dir, timeout: 120000});
  if (r.status !== 0) throw new Error(`${nativeStudio} failed on the person script`);
  const want = {saved: fs.readFileSync(path.join(dir, 'pic.PCX')),
                shot: fs.readFileSync(path.join(dir, 'person.pcx'))};
  fs.rmSync(dir, {recursive: true, force: true});

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1000, height: 600}); // wider than 4:3: bars left and right
  await page.goto(`${base}/luminar-studio.html?mute`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.luminarState.firstFrameMs != null);
  await playPerson(page);
  const got = await page.evaluate(() => {
    const read = (n) => { try { return Array.from(FS.readFile(n)); } catch (e) { return null; } };
    const shown = LW.srcCtx.getImageData(0, 0, 320, 200).data;
    return {saved: read('/studio/pic.PCX'), shot: read('/studio/shot0000.pcx'),
            shown: Array.from(shown), errors: window.luminarState.errors};
  });
  await context.close();
  for (const k of ['saved', 'shot']) {
    const diff = got[k] ? firstDifference(Buffer.from(got[k]), want[k]) : 'no file';
    if (diff) {
      console.log(`FAIL studio by hand: the ${k} file differs from the headless one: ${diff}` +
                  keep(`person-${k}`, got[k], want[k]));
      ++failed;
    } else {
      console.log(`ok   studio by hand: the ${k} file is identical`);
    }
  }
  // The page shows the screen through the palette; only the mouse cursor
  // (a 16 x 16 box at the pointer, which rests at (100, 150)) is drawn over it.
  const expect = pcxToRgba(want.shot);
  let bad = 0;
  for (let y = 0; y < 200; ++y)
    for (let x = 0; x < 320; ++x) {
      if (x >= 84 && x < 117 && y >= 134 && y < 167) continue;
      const i = (y * 320 + x) * 4;
      if (got.shown[i] !== expect[i] || got.shown[i + 1] !== expect[i + 1] ||
          got.shown[i + 2] !== expect[i + 2]) ++bad;
    }
  if (bad) {
    console.log(`FAIL studio by hand: ${bad} pixels on the page differ from the screen`);
    ++failed;
  } else {
    console.log('ok   studio by hand: the page shows the screen through its palette');
  }
  return failed;
}

// Unsaved work outlives a reload: while the picture has unsaved changes the
// tab's title says so and the browser asks before the page goes; after the
// reload the studio offers the recovery copy, which brings the picture back.
async function recoveryCase(browser, base) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 800, height: 640});
  const problems = [];
  const started = async () => {
    await page.waitForFunction(() => window.luminarState && window.luminarState.firstFrameMs != null);
  };
  // The colours along a row across the rectangle drawn below (a 100 x 70
  // box in a vertical gradient, placed at (120, 90)).
  const row = () => page.evaluate(() => Array.from(LW.srcCtx.getImageData(125, 120, 90, 1).data));
  await page.goto(`${base}/luminar-studio.html?mute`, {waitUntil: 'load'});
  await started();
  const before = await row();
  await playPerson(page, person.slice(0, 5)); // a filled rectangle
  const drawn = await row();
  if (String(drawn) === String(before)) problems.push('nothing was drawn');
  const title = await page.title();
  if (title !== 'untitled* - LUMINAR Studio') problems.push(`the title was "${title}"`);
  // The copy is written at the first change; the page stores it within a second or two.
  await page.waitForFunction(() => {
    try { return FS.stat('/home/web_user/.local/state/luminar-studio/recovery.lsr').size > 0; }
    catch (e) { return false; }
  }, {timeout: 20000}).catch(() => problems.push('no recovery copy was written'));
  await page.evaluate(() => new Promise((resolve) => FS.syncfs(false, resolve)));
  let asked = null;
  page.once('dialog', (d) => { asked = d.type(); d.accept(); });
  await page.reload({waitUntil: 'load'});
  if (asked !== 'beforeunload') problems.push('the browser did not ask before the page went');
  await started();
  await new Promise((r) => setTimeout(r, 1000));
  await page.keyboard.press('y');
  await page.waitForFunction(() => document.title === 'untitled* - LUMINAR Studio',
                             {timeout: 10000})
    .catch(() => problems.push('the recovered picture is not marked unsaved'));
  await new Promise((r) => setTimeout(r, 500));
  if (String(await row()) !== String(drawn)) problems.push('the picture did not come back');
  await context.close();
  console.log(problems.length ? `FAIL unsaved work and a reload: ${problems.join('; ')}`
                              : 'ok   unsaved work and a reload: asked, then recovered');
  return problems.length ? 1 : 0;
}

// The browser's storage refuses every write: a save must fail and say so,
// never leave a file that looks saved, and the program must still end.
async function storageFailureCase(browser, base) {
  const script = fs.readFileSync(path.join(here, 'scripts', 'save_then_end.txt'), 'utf8');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`${base}/luminar-studio.html?inject`, {waitUntil: 'load'});
  await page.waitForFunction(() => window.luminarState && window.luminarState.storageReady,
                             {timeout: 60000});
  await page.evaluate((s) => {
    const sync = IDBFS.syncfs;
    IDBFS.syncfs = (mount, populate, done) =>
      populate ? sync.call(IDBFS, mount, populate, done) : done(new Error('storage is full'));
    window.luminarRun({script: s, fast: true, mute: true});
  }, script);
  let ended = true;
  await page.waitForFunction(() => window.luminarState.exited, {timeout: 120000, polling: 200})
    .catch(() => { ended = false; });
  const files = await page.evaluate(() => FS.readdir('/studio').filter((n) => n[0] !== '.' ||
                                                                        n.endsWith('.tmp')));
  await context.close();
  const problems = [];
  if (!ended) problems.push('the page never reported its end');
  if (files.length) problems.push(`files were left as if written: ${files.join(', ')}`);
  console.log(problems.length ? `FAIL storage refuses writes: ${problems.join('; ')}`
                              : 'ok   storage refuses writes: no save claimed, the program ended');
  return problems.length ? 1 : 0;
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

    const context = await browser.createBrowserContext(); // storage of its own
    const page = await context.newPage();
    await page.setViewport({width: 800, height: 640});
    const t0 = Date.now();
    await page.goto(`${base}/${c.page}.html?inject`, {waitUntil: 'load'});
    await page.waitForFunction(() => typeof window.luminarRun === 'function');
    await page.evaluate((s) => { window.luminarRun({script: s, fast: true, mute: true}); }, script);
    try {
      await page.waitForFunction(() => window.luminarState.exited, {timeout: 120000, polling: 200});
    } catch (e) {
      // Reported below, with what the page did write.
    }
    const state = await page.evaluate(() => window.luminarState);
    if (!state.exited) {
      console.log(`FAIL ${c.page}: the page never reported its end`);
      ++failures;
    }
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
        console.log(`FAIL ${c.page}: ${name} differs from the headless one at ${diff}` +
                    keep(`${c.page}-${name}`, got, want));
        ++failures;
      } else {
        console.log(`ok   ${c.page}: ${name} identical`);
      }
    }
    console.log(`     ${c.page}: download ${downloadSize(c.page)} bytes, first frame after ` +
                `${state.firstFrameMs == null ? '?' : state.firstFrameMs.toFixed(0)} ms, ` +
                `replay ${seconds} s`);
    await context.close();
  }
  failures += await personCase(browser, base);
  failures += await storageFailureCase(browser, base);
  failures += await recoveryCase(browser, base);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
process.exit(failures ? 1 : 0);
