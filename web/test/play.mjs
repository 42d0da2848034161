// Plays the browser build in headless Chromium with emulated touches, at two phone sizes:
// title -> stage select -> stage 1 (its solution replayed as real touches) -> the clear window ->
// the next stage; then reloads the page and opens stage 2 from stage select, which only a saved
// clear allows. Each step's screenshot goes to build/web-test/ and is compared with the desktop
// headless frame of the same state. Any console error fails the run.
//
// Usage: node web/test/play.mjs ROOT   (scripts/web --test runs it)
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';

// playwright-core lives outside the clone (scripts/web installs it into its cache).
const modules = process.env.TS_NODE_MODULES;
if (!modules) throw new Error('TS_NODE_MODULES must name the folder holding playwright-core');
const {chromium} = createRequire(path.join(modules, 'noop.js'))('playwright-core');

const root = path.resolve(process.argv[2] || '.');
const site = path.join(root, 'build/web');
const shots = path.join(root, 'build/web-test');
const desktop = path.join(root, 'build/ci/tumblestack');
const content = path.join(root, 'build/ci/content');
const design = {w: 720, h: 1280};
const sizes = [{w: 360, h: 640}, {w: 412, h: 915}];
// Screenshots match when the mean difference per channel and the share of clearly different
// pixels stay under these (animations and float rounding differ a little between the two), and
// when no region of a grid over the screen has much more or less detail (pixels clearly unlike a
// neighbour) in one than in the other: a missing text line is a small share of the whole screen
// but most of its region's detail, while moving confetti or a finger drawn a little aside keep
// their region's detail.
const tolerance = {mean: 3, share: 0.05, detail: 0.03};
const detailGrid = {columns: 4, rows: 8};
const stepTimeoutMs = 60000;

fs.rmSync(shots, {recursive: true, force: true});
fs.mkdirSync(shots, {recursive: true});
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'tumblestack-web-'));

// ---- the desktop build: reference frames and object positions ----

function runDesktop(args) {
  execFileSync(desktop, ['--headless', '--content', content, ...args], {stdio: 'pipe'});
}

function findObject(dump, name) {
  for (const scene of dump.scenes) {
    const stack = [...scene.objects];
    while (stack.length) {
      const o = stack.pop();
      if (o.name === name) return o;
      stack.push(...(o.children || []));
    }
  }
  throw new Error(`no ${name} in the dump`);
}

// Screen position (design pixels) of a named object in a scene after some frames.
function positionOf(sceneArgs, frames, name) {
  const file = path.join(tmp, `dump-${name}.json`);
  const data = fs.mkdtempSync(path.join(tmp, 'data-'));
  runDesktop([...sceneArgs, '--data-dir', data, '--frames', String(frames), '--dump', `last:${file}`]);
  const o = findObject(JSON.parse(fs.readFileSync(file, 'utf8')), name);
  return {x: o.screen[0], y: o.screen[1]};
}

function reference(size, name, args, dataDir) {
  const file = path.join(shots, `${size.w}x${size.h}-${name}-desktop.png`);
  const data = dataDir || fs.mkdtempSync(path.join(tmp, 'data-'));
  runDesktop(['--size', `${size.w}x${size.h}`, '--data-dir', data, ...args,
              '--screenshot', `last:${file}`]);
  return file;
}

const solution = JSON.parse(fs.readFileSync(path.join(root, 'content/solutions/Stage_01.json')));
// A finger's page lifts the aim 1.7 world units above the touch (docs/play.md), 170 design
// pixels at 100 a unit; the solution was recorded on the desktop, where the aim sits at the
// pointer. So the page's touches land that much lower, and the preview and the drops fall where
// the solution's do.
const aimLift = 170;
const aimedEvents = solution.events.map((e) => (e.y === undefined ? e : {...e, y: e.y + aimLift}));
// The desktop reference plays the same lowered touches as a phone, which lifts the aim alike.
const asPhone = ['--platform', 'android'];

// The solution's touches (design pixels) as an input script for a desktop run at this size.
function scaledScript(size, events, name) {
  const file = path.join(tmp, `${size.w}x${size.h}-${name}.json`);
  const scaled = events.map((e) => (e.x === undefined ? e : {...e, x: Math.round(toPage(size, e).x), y: Math.round(toPage(size, e).y)}));
  fs.writeFileSync(file, JSON.stringify({events: scaled}));
  return file;
}
// Frames of a headless run of the solution until the clear window's buttons are up again after
// the (headless, self-closing) advert.
const clearFrames = 1100;

// ---- the page ----

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream', '.png': 'image/png'};
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site) || !fs.existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const url = `http://127.0.0.1:${server.address().port}/?arg=--trace&arg=/tmp/trace.jsonl`;

const chromiumPath = process.env.CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'])
    .toString().trim();
const browserArgs = ['--disable-background-networking', '--disable-component-update',
                     '--disable-sync', '--no-first-run', '--disable-quic', '--mute-audio'];
if (process.getuid?.() === 0) browserArgs.push('--no-sandbox');
const browser = await chromium.launch({executablePath: chromiumPath, headless: true,
                                        args: browserArgs});

const failures = [];
const report = [];

async function until(page, what, test) {
  const start = Date.now();
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() - start > stepTimeoutMs) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

async function trace(page) {
  const text = await page.evaluate(() => {
    try {
      return FS.readFile('/tmp/trace.jsonl', {encoding: 'utf8'});
    } catch (e) {
      return '';
    }
  });
  return text.split('\n').filter(Boolean).map((l) => JSON.parse(l));
}

async function currentFrame(page) {
  return page.evaluate(() => window.tumblestack.frames);
}

async function sceneLoaded(page, name) {
  return until(page, `scene ${name}`, async () =>
    (await trace(page)).find((e) => e.event === 'scene.load' && e.name === name));
}

async function framesAfter(page, frame, count) {
  await until(page, `frame ${frame + count}`, async () => (await currentFrame(page)) >= frame + count);
}

// Design pixels to page pixels: the game letterboxes its design area in the viewport.
function toPage(size, p) {
  const s = Math.min(size.w / design.w, size.h / design.h);
  return {x: (size.w - design.w * s) / 2 + p.x * s, y: (size.h - design.h * s) / 2 + p.y * s};
}

async function touch(cdp, size, type, p) {
  const q = toPage(size, p);
  const touchPoints = type === 'touchEnd' ? [] : [{x: q.x, y: q.y, id: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
}

// The advert's close button is anchored to the screen's corner, not to the design area: its
// centre from the anchors of templates/Ads/Interstitial.json (UI y grows upwards).
function adCloseButton(size) {
  const ad = JSON.parse(fs.readFileSync(path.join(content, 'templates/Ads/Interstitial.json')));
  const rect = findObject({scenes: [{objects: [ad]}]}, 'CloseButton').components
    .find((c) => c.type === 'RectTransform');
  return {x: size.w * (rect.anchorMin[0] + rect.anchorMax[0]) / 2,
          y: size.h * (1 - (rect.anchorMin[1] + rect.anchorMax[1]) / 2)};
}

async function tapPage(cdp, q) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{...q, id: 1}]});
  await new Promise((r) => setTimeout(r, 80));
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function tap(cdp, size, p) {
  await touch(cdp, size, 'touchStart', p);
  await new Promise((r) => setTimeout(r, 80));
  await touch(cdp, size, 'touchEnd', p);
}

// Compares two PNGs in the browser itself (no image library needed).
async function compare(page, browserFile, desktopFile) {
  const a = fs.readFileSync(browserFile).toString('base64');
  const b = fs.readFileSync(desktopFile).toString('base64');
  const judge = await browser.newPage();
  const result = await judge.evaluate(async ([a, b, grid]) => {
    const load = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      return img;
    };
    const [ia, ib] = [await load(a), await load(b)];
    if (ia.width !== ib.width || ia.height !== ib.height)
      return {error: `sizes differ: ${ia.width}x${ia.height} and ${ib.width}x${ib.height}`};
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const [pa, pb] = [pixels(ia), pixels(ib)];
    const clearlyDifferent = (p, i, j) => Math.max(Math.abs(p[i] - p[j]), Math.abs(p[i + 1] - p[j + 1]),
                                                 Math.abs(p[i + 2] - p[j + 2])) > 48;
    const w = ia.width;
    const h = ia.height;
    // Detail in a region: its pixels clearly unlike their right or lower neighbour.
    const detail = (p, x0, y0, x1, y1) => {
      let n = 0;
      for (let y = y0; y < y1 && y < h - 1; y++)
        for (let x = x0; x < x1 && x < w - 1; x++) {
          const i = 4 * (y * w + x);
          if (clearlyDifferent(p, i, i + 4) || clearlyDifferent(p, i, i + 4 * w)) n++;
        }
      return n;
    };
    let region = {change: 0};
    for (let r = 0; r < grid.rows; r++)
      for (let c = 0; c < grid.columns; c++) {
        const x0 = Math.floor((c * w) / grid.columns), x1 = Math.floor(((c + 1) * w) / grid.columns);
        const y0 = Math.floor((r * h) / grid.rows), y1 = Math.floor(((r + 1) * h) / grid.rows);
        const change = Math.abs(detail(pa, x0, y0, x1, y1) - detail(pb, x0, y0, x1, y1)) /
          ((x1 - x0) * (y1 - y0));
        if (change > region.change) region = {change, x: x0, y: y0, w: x1 - x0, h: y1 - y0};
      }
    let sum = 0;
    let different = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const d = Math.abs(pa[i + k] - pb[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) different++;
    }
    const n = pa.length / 4;
    return {mean: sum / (n * 3), share: different / n, region};
  }, [a, b, detailGrid]);
  await judge.close();
  return result;
}

async function step(page, size, name, desktopFile) {
  const file = path.join(shots, `${size.w}x${size.h}-${name}.png`);
  await page.screenshot({path: file});
  const r = await compare(page, file, desktopFile);
  const ok = !r.error && r.mean <= tolerance.mean && r.share <= tolerance.share &&
    r.region.change <= tolerance.detail;
  const g = r.region;
  const text = r.error ||
    `mean difference ${r.mean.toFixed(2)}, ${(100 * r.share).toFixed(2)} % of pixels differ, ` +
    `detail differs by ${(100 * g.change).toFixed(2)} % of the pixels at most` +
    (g.change > 0 ? ` (the ${g.w}x${g.h} region at ${g.x},${g.y})` : '');
  console.log(`  ${name}: ${ok ? 'matches' : 'DIFFERS'} the desktop frame (${text})`);
  if (!ok) failures.push(`${size.w}x${size.h} ${name}: ${text}`);
  return file;
}

const stageButton1 = positionOf(['--scene', 'StageSelect'], 2, 'StageButton01');
const stageButton2 = positionOf(['--scene', 'StageSelect'], 2, 'StageButton02');

async function playAt(size) {
  console.log(`${size.w}x${size.h}:`);
  const context = await browser.newContext({
    viewport: {width: size.w, height: size.h}, deviceScaleFactor: 1, hasTouch: true,
    isMobile: true});
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);

  await page.goto(url);
  const firstFrameMs = await until(page, 'the first frame',
    () => page.evaluate(() => window.tumblestack.firstFrameMs));

  // Title.
  await sceneLoaded(page, 'NewTitle');
  await framesAfter(page, 0, 90);
  let frame = await currentFrame(page);
  await step(page, size, '1-title', reference(size, '1-title', ['--frames', String(frame)]));

  // Stage select.
  await tap(cdp, size, {x: design.w / 2, y: design.h / 2});
  const select = await sceneLoaded(page, 'StageSelect');
  await framesAfter(page, select.frame, 90);
  await step(page, size, '2-stage-select',
             reference(size, '2-stage-select', ['--scene', 'StageSelect', '--frames', '90']));

  // Stage 1: the solution's touches, lowered by the aim's lift, at their frames after the stage's
  // load; the first press is held for a screenshot of the preview above the finger.
  const holdFrames = 6;
  // The held press's desktop frames are made first, so that making them delays no touch.
  const firstDown = aimedEvents.find((e) => e.type === 'down');
  const held = ['--stage', '1', '--input', scaledScript(size, [firstDown], 'held'),
                '--frames', String(firstDown.frame + holdFrames)];
  const heldLifted = reference(size, '3-stage1-preview', [...asPhone, ...held]);
  const heldAtFinger = reference(size, '3-stage1-preview-at-finger', held);
  await tap(cdp, size, stageButton1);
  const stage = await sceneLoaded(page, 'Stage_01');
  const stageWallStart = Date.now();
  const stageStart = await currentFrame(page);
  let shotTaken = false;
  for (const e of aimedEvents) {
    await framesAfter(page, stage.frame, e.frame);
    const type = {down: 'touchStart', move: 'touchMove', up: 'touchEnd'}[e.type];
    if (!type) continue;
    await touch(cdp, size, type, {x: e.x, y: e.y});
    if (!shotTaken && e.type === 'down') {
      shotTaken = true;
      await framesAfter(page, stage.frame, e.frame + holdFrames);
      const file = await step(page, size, '3-stage1-preview', heldLifted);
      // A faint block is a small share of the screen, so the match alone might pass an unlifted
      // preview: the page must also be nearer the lifted frame than a frame with it at the finger.
      const lifted = await compare(page, file, heldLifted);
      const atFinger = await compare(page, file, heldAtFinger);
      const nearer = !lifted.error && !atFinger.error && lifted.mean < atFinger.mean;
      console.log(`  preview: ${nearer ? 'above' : 'NOT above'} the finger (mean difference ` +
                  `${lifted.mean?.toFixed(2)} to the lifted frame, ` +
                  `${atFinger.mean?.toFixed(2)} at the finger)`);
      if (!nearer) failures.push(`${size.w}x${size.h}: the preview is not lifted above the finger`);
    }
  }

  // The clear window, once its buttons are up: after the jingle comes the advert, whose overlay
  // in a window run waits for its close button (top right).
  const clearData = fs.mkdtempSync(path.join(tmp, 'data-'));
  const shown = await until(page, 'the advert', async () => (await trace(page)).find(
    (e) => e.event === 'ads' && e.call === 'OnInterstitialDisplayed'));
  const stageTrace = (await trace(page)).filter((e) => e.frame > stage.frame && e.frame < shown.frame);
  // The frames' own work from the stage's start to the advert, and the wall time they took.
  const work = await page.evaluate(([a, b]) => window.tumblestack.frameWork.slice(a, b),
                                   [stageStart, shown.frame]);
  const wall = Date.now() - stageWallStart;
  if (!stageTrace.some((e) => e.event === 'analytics' && e.name === 'StageClear'))
    failures.push(`${size.w}x${size.h}: stage 1 was not cleared`);
  await framesAfter(page, shown.frame, 30);
  await tapPage(cdp, adCloseButton(size));
  frame = await currentFrame(page);
  await framesAfter(page, frame, 150);
  await step(page, size, '4-clear-window',
             reference(size, '4-clear-window', [...asPhone, '--stage', '1', '--input',
                                                scaledScript(size, aimedEvents, 'solution'),
                                                '--frames', String(clearFrames)],
                       clearData));

  // Next stage.
  const next = positionOf(['--stage', '1', '--input', path.join(content, 'solutions/Stage_01.json')],
                          clearFrames, 'NextButton');
  await tap(cdp, size, next);
  const second = await sceneLoaded(page, 'Stage_02');
  await framesAfter(page, second.frame, 30);

  // A hidden tab is an app in the background: the game stops its audio and its frames slow to a
  // trickle; shown again, the audio comes back and the frames run at the display's pace.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible',
                                                        configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const audioAfter = async (type, frame) => (await trace(page)).find(
    (e) => e.event === type && e.frame > frame);
  let before = await currentFrame(page);
  await setHidden(true);
  await until(page, 'the audio to stop in the background', () => audioAfter('audio.stop', before));
  const hiddenFrom = await currentFrame(page);
  await page.waitForTimeout(1000);
  const hiddenFrames = (await currentFrame(page)) - hiddenFrom;
  if (hiddenFrames > 10) failures.push(`${size.w}x${size.h}: ${hiddenFrames} frames in 1 s hidden`);
  before = await currentFrame(page);
  await setHidden(false);
  await until(page, 'the audio to come back', () => audioAfter('audio.play', before));
  console.log(`  hidden tab: audio stopped, ${hiddenFrames} frames in a second; shown: audio back`);

  // The clear was saved: after a reload stage 2 opens from stage select.
  await until(page, 'the save to reach the storage', () => page.evaluate(() => {
    const s = window.tumblestack.storage;
    return s.written > 0 && s.stored === s.written;
  }));
  await page.reload();
  await until(page, 'the first frame after the reload',
              () => page.evaluate(() => window.tumblestack.firstFrameMs));
  await framesAfter(page, 0, 30);
  await tap(cdp, size, {x: design.w / 2, y: design.h / 2});
  const again = await sceneLoaded(page, 'StageSelect');
  await framesAfter(page, again.frame, 90);
  await step(page, size, '5-stage-select-after-reload',
             reference(size, '5-stage-select-after-reload',
                       ['--scene', 'StageSelect', '--frames', '90'], clearData));
  await tap(cdp, size, stageButton2);
  await sceneLoaded(page, 'Stage_02');

  const mean = (a) => a.reduce((s, v) => s + v, 0) / Math.max(1, a.length);
  const p95 = (a) => [...a].sort((x, y) => x - y)[Math.floor(0.95 * (a.length - 1))] || 0;
  const line = `${size.w}x${size.h}: first frame ${firstFrameMs.toFixed(0)} ms after the page ` +
    `started loading; over stage 1 the frame's own work ${mean(work).toFixed(2)} ms on average ` +
    `(95th percentile ${p95(work).toFixed(2)} ms, most ${Math.max(...work).toFixed(2)} ms), ` +
    `${(wall / Math.max(1, work.length)).toFixed(1)} ms between frames`;
  console.log('  ' + line);
  report.push(line);
  for (const e of errors) failures.push(`${size.w}x${size.h} console error: ${e}`);
  await context.close();
}

// Without the browser's storage (a private window may refuse it) the game still starts, with a
// warning and no error; saves then last for the visit.
async function withoutStorage(size) {
  const context = await browser.newContext({viewport: {width: size.w, height: size.h},
                                            hasTouch: true, isMobile: true});
  await context.addInitScript(() =>
    Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true}));
  const page = await context.newPage();
  const seen = {warnings: [], errors: []};
  page.on('console', (m) => {
    if (m.type() === 'error') seen.errors.push(m.text());
    if (m.type() === 'warning' && m.text().startsWith('warning: ')) seen.warnings.push(m.text());
  });
  page.on('pageerror', (e) => seen.errors.push(String(e)));
  await page.goto(url);
  await until(page, 'the first frame without storage',
              () => page.evaluate(() => window.tumblestack.firstFrameMs));
  await framesAfter(page, 0, 30);
  await tap(await context.newCDPSession(page), size, {x: design.w / 2, y: design.h / 2});
  await sceneLoaded(page, 'StageSelect');
  console.log(`without storage: ${seen.warnings.length ? seen.warnings[0] : 'NO WARNING'}`);
  if (!seen.warnings.length) failures.push('no warning when the browser storage is missing');
  for (const e of seen.errors) failures.push(`without storage, console error: ${e}`);
  await context.close();
}

let crashed = null;
try {
  for (const size of sizes) await playAt(size);
  await withoutStorage(sizes[0]);
} catch (e) {
  crashed = e;
}
await browser.close();
server.close();
fs.rmSync(tmp, {recursive: true, force: true});
if (crashed) failures.push(String(crashed.stack || crashed));
for (const line of report) console.log(line);
for (const f of failures) console.log('FAIL ' + f);
console.log(`${failures.length === 0 ? 1 : 0} passed, ${failures.length === 0 ? 0 : 1} failed`);
process.exit(failures.length === 0 ? 0 : 1);
