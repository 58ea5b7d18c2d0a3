// Recorder: renders screens of the replica in headless Chromium and writes,
// per screen, the page picture (PNG), the window capture (PNG: the page in a
// browser-like frame) and the ground truth (JSON, window coordinates).
//
//   node record.mjs --set fixtures --out ../tests/fixtures --no-page
//   node record.mjs --set small --out /tmp/rec
//   node record.mjs --seed 7 --count 12 --out /tmp/rec [--layout maximised]
//   node record.mjs --script puzzles.json --out /tmp/rec
//   node record.mjs --seed 7 --count 12 --out /tmp/rec --browser firefox   (the page drawn by Firefox ESR)
//   node record.mjs --seed 7 --count 12 --out /tmp/rec --scale 150         (a display scaled to 150 %)
//   node record.mjs --set small --out /tmp/rec --scale 150 --unzoomed      (the page at the display's scale)
//   node record.mjs --script puzzles.json --out /tmp/rec --puzzle-font "Liberation Sans"  (puzzle text in another font)
//
// On a scaled display the browser draws its frame at the scale, and the page at one
// screen pixel per page pixel once its zoom meets the scale (80 % at 125 %): the page
// is drawn by a Chromium at that device scale and zoom, and put into the frame.
// --unzoomed keeps the page as the browser draws it before that zoom, at the display's
// scale like its frame; its ground truth keeps the page's own points (pageDrawnAt).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { startServer } from './server.mjs';
import { SETS } from './sets.mjs';
import { WINDOW_LAYOUTS } from './src/window.js';
import { PNG } from 'pngjs';
import { FirefoxSession, pastePage } from './firefox.mjs';

/** Puts a page picture into a window picture file at the layout's page offset. */
function pasteInto(windowFile, pagePng, layout) {
  const win = PNG.sync.read(fs.readFileSync(windowFile));
  pastePage(win, pagePng, layout.page.x, layout.page.y, layout.page.width, layout.page.height);
  fs.writeFileSync(windowFile, PNG.sync.write(win));
}

export const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--force-color-profile=srgb', '--force-device-scale-factor=1', '--test-type',
  '--font-render-hinting=none',
];

function args(argv) {
  const a = {};
  for (let i = 0; i < argv.length; i++) if (argv[i].startsWith('--')) a[argv[i].slice(2)] = argv[i + 1] && !argv[i + 1].startsWith('--') ? argv[++i] : true;
  return a;
}

/** Ground truth of one screen in window coordinates. pageRatio: screen pixels per page
 *  pixel where the zoom leaves the page enlarged (the page's points land on the pixel
 *  nearest, its rectangles keep the pixels wholly inside). */
export function groundTruth(name, layoutName, s, design, scale = 1, pageRatio = 1) {
  const L = scaledLayout(WINDOW_LAYOUTS[layoutName], scale);
  const o = { x: L.page.x, y: L.page.y };
  const k = pageRatio;
  const move = (p, at) => [at.x + Math.round(p[0] * k), at.y + Math.round(p[1] * k)];
  const moveRect = (r, at) => [at.x + Math.ceil(r[0] * k - 1e-9), at.y + Math.ceil(r[1] * k - 1e-9),
    at.x + Math.floor((r[2] + 1) * k + 1e-9) - 1, at.y + Math.floor((r[3] + 1) * k + 1e-9) - 1];
  const sc = s.screen;
  const rects = {};
  for (const [k, v] of Object.entries(sc.rects)) rects[k] = moveRect(v, o);
  return {
    schema: 1,
    name,
    layout: layoutName,
    window: { width: L.width, height: L.height },
    ...(scale !== 1 ? { displayScale: Math.round(scale * 100) } : {}),
    ...(pageRatio !== 1 ? { pageRatio } : {}),
    pageOffset: o,
    pageSize: { width: L.page.width, height: L.page.height },
    boardOffset: { x: s.page.board.x, y: s.page.board.y },
    pageMarker: move([s.pageMarker.x, s.pageMarker.y], o),
    code: sc.code, kind: sc.kind, variant: sc.variant, marker: sc.marker,
    origin: { window: move(sc.origin, o), page: sc.origin },
    text: sc.text,
    expected: sc.expected,
    accepted: sc.accepted,
    ...(sc.textSize ? { textSize: sc.textSize } : {}),
    ...(sc.lower ? { lower: sc.lower } : {}),
    ...(sc.cubes ? { cubes: sc.cubes } : {}),
    answerPoints: sc.answerPoints.map((p) => move(p, o)),
    targets: sc.targets.map((t) => ({ ...t, rect: moveRect(t.rect, o), point: move(t.point, o), ...(t.nominal ? { nominal: move(t.nominal, o) } : {}) })),
    rects,
    ...(sc.cubeTops ? { cubeTops: sc.cubeTops.map((m) => ({ ...m, point: move(m.point, o) })) } : {}),
    ...(sc.items ? { items: sc.items.map((it) => ({ ...it, centre: move(it.centre, o) })) } : {}),
    ...(sc.score !== undefined ? { score: sc.score, tokens: sc.tokens } : {}),
    design,
    files: { window: `${name}.window.png`, page: `${name}.page.png` },
  };
}

/** A window layout in screen pixels on a display of the scale (1 = 100 %). */
export function scaledLayout(L, scale) {
  if (scale === 1) return L;
  const r = (v) => Math.round(v * scale);
  return { ...L, width: r(L.width), height: r(L.height), page: { x: r(L.page.x), y: r(L.page.y), width: r(L.page.width), height: r(L.page.height) } };
}

// Chromium's zoom levels below 100 %: a display scale is met where one of them is its
// inverse.
const CHROMIUM_ZOOM_OUT = [0.25, 1 / 3, 0.5, 2 / 3, 0.75, 0.8, 0.9];
// Firefox's zoom levels below 100 % (toolkit.zoomManager.zoomValues), and its layout
// units: 60 a CSS pixel, rounded to a whole number a screen pixel for the display's
// scale and again for the zoom.
const FIREFOX_ZOOM_OUT = [0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9];
const firefoxRatio = (scale, zoom) => 60 / Math.round(Math.round(60 / scale) / zoom);

/**
 * The zoom a browser is stepped to at a display scale and the screen pixels it then
 * draws a page pixel with: the level that meets the scale, else the one that enlarges
 * the page least (by at most a half), whose board Zandrel samples back to page pixels.
 */
export function zoomFor(browser, scale) {
  const ratioOf = browser === 'firefox' ? (z) => firefoxRatio(scale, z) : (z) => z * scale;
  const levels = browser === 'firefox' ? FIREFOX_ZOOM_OUT : CHROMIUM_ZOOM_OUT;
  const exact = levels.find((z) => Math.abs(ratioOf(z) - 1) < 1e-9);
  if (exact) return { zoom: exact, ratio: 1 };
  const fits = levels.filter((z) => ratioOf(z) >= 1.01 && ratioOf(z) <= 1.5).sort((a, b) => ratioOf(a) - ratioOf(b));
  if (!fits.length) throw new Error(`${browser} has no zoom level that leaves the page readable at ${Math.round(scale * 100)} %`);
  return { zoom: fits[0], ratio: ratioOf(fits[0]) };
}

/**
 * A Chromium whose pages are drawn at the display scale with the browser's zoom at the
 * level chosen for it, as a player's browser draws them once the program has stepped
 * the zoom: a profile whose default zoom is that level (the zoom keys' levels are the
 * profile's zoom levels). For Firefox's pixels, a Chromium that lays the page out as
 * Firefox does at that zoom (the same CSS pixels), for the ground truth.
 */
async function zoomedContext(scale, pageBrowser) {
  const { zoom: chosen, ratio } = zoomFor(pageBrowser, scale);
  const firefoxOnly = pageBrowser === 'firefox' && ratio !== 1;
  const zoom = firefoxOnly ? 1 : chosen;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zandrel-zoomed-'));
  fs.mkdirSync(path.join(dir, 'Default'));
  fs.writeFileSync(path.join(dir, 'Default', 'Preferences'),
    JSON.stringify({ partition: { default_zoom_level: { x: Math.log(zoom) / Math.log(1.2) } } }));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: CHROMIUM_ARGS.filter((a) => !a.startsWith('--force-device-scale-factor')),
    deviceScaleFactor: firefoxOnly ? ratio : scale, viewport: { width: 850, height: 681 },
  });
  context.ratio = ratio;
  context.viewportFor = (page) => (firefoxOnly ? { width: Math.round(page.width * scale / ratio), height: Math.round(page.height * scale / ratio) } : page);
  context.closeAll = async () => { await context.close(); fs.rmSync(dir, { recursive: true, force: true }); };
  return context;
}

async function loadScript(frame) {
  await frame.waitForFunction(() => document.body.dataset.ready === '1' || document.body.dataset.error, null, { timeout: 20000 });
  const err = await frame.evaluate(() => document.body.dataset.error);
  if (err) throw new Error(`replica failed: ${err}`);
}

async function firefoxReady(firefox) {
  for (let waited = 0; ; waited += 100) {
    const [ready, error] = await firefox.evaluate('return [document.body && document.body.dataset.ready, document.body && document.body.dataset.error]');
    if (error) throw new Error(`replica failed in Firefox: ${error}`);
    if (ready === '1') return;
    if (waited > 20000) throw new Error('the replica did not get ready in Firefox');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const SCRIPT_BATCH = 25;

export async function record(entries, outDir, { log = () => {}, pagePng = true, browser: pageBrowser = 'chromium', scale = 1, unzoomed = false, puzzleFont = '' } = {}) {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await startServer(0);
  const base = `http://127.0.0.1:${server.address().port}`;
  // Playwright starts the browser with a fresh temporary profile directory.
  const chromeProc = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS });
  const browser = await chromeProc.newContext({ deviceScaleFactor: scale, viewport: { width: 850, height: 681 } });
  // The page at one screen pixel per page pixel after the zoom, when the frame is drawn at a scale.
  const zoomedBrowser = scale === 1 || unzoomed ? null : await zoomedContext(scale, pageBrowser);
  const pageRatio = zoomedBrowser ? zoomedBrowser.ratio : 1;
  const written = [];
  let firefox = null;
  try {
    // A page for each layout and batch of screens: the script travels in the page's
    // address, whose length is limited.
    const byLayout = {}, batches = [];
    for (const e of entries) (byLayout[e.layout || 'normal'] ||= []).push(e);
    for (const [layoutName, all] of Object.entries(byLayout))
      for (let b = 0; b < all.length; b += SCRIPT_BATCH) batches.push([layoutName, all.slice(b, b + SCRIPT_BATCH)]);
    for (const [layoutName, list] of batches) {
      const L = WINDOW_LAYOUTS[layoutName];
      const page = await browser.newPage();
      await page.setViewportSize({ width: L.width, height: L.height });
      const script = list.map((e) => e.design);
      const src = `index.html?clock=frozen${puzzleFont ? `&puzzleFont=${encodeURIComponent(puzzleFont)}` : ''}&script=${encodeURIComponent(JSON.stringify(script))}`;
      await page.goto(`${base}/frame.html?layout=${layoutName}&src=${encodeURIComponent(src)}`);
      const frame = await (await page.waitForSelector('#page')).contentFrame();
      await loadScript(frame);
      const S = scaledLayout(L, scale);
      let zoomedPage = null;
      if (zoomedBrowser) {
        zoomedPage = await zoomedBrowser.newPage();
        await zoomedPage.setViewportSize(zoomedBrowser.viewportFor({ width: L.page.width, height: L.page.height }));
        await zoomedPage.goto(`${base}/${src}`);
        await loadScript(zoomedPage);
      }
      // Firefox draws the same list of screens on a page of its own, one screen at a time.
      if (pageBrowser === 'firefox') {
        firefox = await FirefoxSession.start(Math.round(S.page.width / pageRatio), Math.round(S.page.height / pageRatio), pageRatio);
        await firefox.navigate(`${base}/${src}`);
        await firefoxReady(firefox);
      }
      for (let i = 0; i < list.length; i++) {
        const e = list[i];
        // Where the zoomed page is pasted into the frame, the frame's own page is not
        // shown: only the zoomed page draws the screen.
        const s = await (zoomedPage || frame).evaluate((k) => window.replica.goto(k), i);
        if (firefox) {
          const f = await firefox.evaluate('return window.replica.goto(arguments[0])', [i]);
          if (!f.fontsOk) throw new Error('DejaVu Sans is not available to Firefox');
        }
        if (!s.fontsOk) throw new Error('DejaVu Sans is not available to the browser');
        const windowFile = path.join(outDir, `${e.name}.window.png`), pageFile = path.join(outDir, `${e.name}.page.png`);
        fs.writeFileSync(windowFile, await page.screenshot({ type: 'png' }));
        const zoomedShot = zoomedPage && pageBrowser !== 'firefox' ? await zoomedPage.screenshot({ type: 'png' }) : null;
        if (pagePng && !firefox) fs.writeFileSync(pageFile, zoomedShot || await page.screenshot({ type: 'png', clip: { x: L.page.x, y: L.page.y, width: L.page.width, height: L.page.height } }));
        if (firefox) {
          const drawn = await firefox.screenshot();
          pasteInto(windowFile, drawn, S);
          if (pagePng) fs.writeFileSync(pageFile, PNG.sync.write(drawn));
        }
        else if (zoomedShot) pasteInto(windowFile, PNG.sync.read(zoomedShot), S);
        const gt = groundTruth(e.name, layoutName, s, e.design, unzoomed ? 1 : scale, pageRatio);
        if (unzoomed) gt.pageDrawnAt = Math.round(scale * 100);
        gt.browser = pageBrowser;
        if (!pagePng) delete gt.files.page;
        fs.writeFileSync(path.join(outDir, `${e.name}.json`), `${JSON.stringify(gt, null, 1)}\n`);
        written.push(gt);
        log(`${e.name}: code ${gt.code} origin ${gt.origin.window} expected ${gt.expected}`);
      }
      await page.close();
      if (zoomedPage) await zoomedPage.close();
      if (firefox) { await firefox.close(); firefox = null; }
    }
  } finally {
    if (firefox) await firefox.close();
    if (zoomedBrowser) await zoomedBrowser.closeAll();
    await browser.close();
    await chromeProc.close();
    server.close();
  }
  return written;
}

async function cli() {
  const a = args(process.argv.slice(2));
  const out = a.out || 'recordings';
  let entries;
  if (a.set) {
    entries = SETS[a.set];
    if (!entries) throw new Error(`unknown set ${a.set}; sets: ${Object.keys(SETS).join(', ')}`);
  } else if (a.script) {
    entries = JSON.parse(fs.readFileSync(a.script, 'utf8')).map((design, i) => ({ name: `script-${String(i).padStart(3, '0')}`, design, layout: a.layout || 'normal' }));
  } else {
    const { seededGame } = await import('./src/game.js');
    const seed = Number(a.seed || 1), count = Number(a.count || 12);
    entries = seededGame(seed).slice(0, count).map((design, i) => ({ name: `seed${seed}-${String(i).padStart(3, '0')}-${design.kind}`, design, layout: a.layout || 'normal' }));
  }
  if (a.only) entries = entries.filter((e) => e.name.includes(a.only));
  const scale = Number(a.scale || 100) / 100;
  if (!(scale >= 0.5 && scale <= 5)) throw new Error('--scale is a display scale in percent, 50 to 500');
  if (a.unzoomed && a.browser === 'firefox') throw new Error('--unzoomed records Chromium only');
  await record(entries, out, { log: (m) => console.log(m), pagePng: !a['no-page'], browser: a.browser || 'chromium', scale, unzoomed: !!a.unzoomed, puzzleFont: a['puzzle-font'] || '' });
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  cli().catch((e) => { console.error(e); process.exit(1); });
}
