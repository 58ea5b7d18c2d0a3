// Checks of recorded screens: the program's searches, written plainly after
// its rules, run on the window captures and must find what the ground truth
// says. The recordings come from $REPLICA_RECORDING (test.sh records the
// small set there) or from the committed fixtures.
import { test, describe } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import { loadRecording, windowPic, crop, locate, countColour, checksum, outline } from './lib.mjs';
import { KEYPAD, KEY_GRID } from '../src/layout.js';
import { TEMPLATE_PLACES, TEMPLATE_SIZES, CUBE_WHOLE, CUBE_LEFT_HALF, CUBE_RIGHT_HALF, CUBE_RIGHT_HALF_OWN } from '../src/templates.js';
import { REGION } from '../src/layout.js';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const DIR = process.env.REPLICA_RECORDING || path.join(HERE, '..', '..', 'tests', 'fixtures');
const REC = fs.existsSync(DIR) ? loadRecording(DIR) : {};
const names = Object.keys(REC).sort();

// --------------------------------------------------------------- templates
const TPL = {};
for (const t of TEMPLATE_PLACES) {
  const r = REC[t.fixture];
  if (!r) continue;
  const anchor = t.from === 'pageMarker' ? r.gt.pageMarker : r.gt.origin.window;
  const rect = [anchor[0] + t.rect[0], anchor[1] + t.rect[1], anchor[0] + t.rect[2], anchor[1] + t.rect[3]];
  TPL[t.id] = { ...t, place: rect, pic: crop(windowPic(r), ...rect) };
}
const centre = (rc) => [rc[0] + ((rc[2] - rc[0] + 1) >> 1), rc[1] + ((rc[3] - rc[1] + 1) >> 1)];

const MARKERS = [[994, 1], [217, 2], [216, 3], [214, 4], [211, 5], [210, 6], [205, 7], [209, 7], [203, 8], [183, 9], [176, 10], [157, 11], [180, 12], [171, 13], [173, 14], [174, 14]];

/** The locate pass over the whole window: page marker, results test, markers. */
function locatePass(pic) {
  const w = pic.w;
  const out = { pageMarker: null, code: 0, origin: null };
  if (TPL[988]) out.pageMarker = locate(pic, TPL[988].pic, [w - 55, 70, w, 375], 25, 15);
  const whole = [0, 0, pic.w - 1, pic.h - 1];
  for (const id of [998, 997, 996]) {
    if (!TPL[id]) continue;
    const H = locate(pic, TPL[id].pic, whole, 35);
    if (!H) continue;
    const text = countColour(pic, [H[0] + 35, H[1] - 8, H[0] + 140, H[1] + 10], [33, 33, 33], 5) >= 50 || countColour(pic, [H[0] + 35, H[1] - 8, H[0] + 140, H[1] + 10], [0, 0, 0], 5) >= 50;
    const orange = countColour(pic, [H[0] + 20, H[1] + 12, H[0] + 30, H[1] + 28], [255, 150, 0], 35) >= 10 || countColour(pic, [H[0] + 20, H[1] - 23, H[0] + 30, H[1] - 7], [255, 150, 0], 35) >= 10;
    if (text && orange) return { ...out, code: 12, origin: H, strip: id };
    break;
  }
  for (const [id, code] of MARKERS) {
    if (!TPL[id]) continue;
    const m = locate(pic, TPL[id].pic, whole, TPL[id].tol);
    if (m) return { ...out, code, origin: id === 209 ? [m[0] + 67, m[1] - 13] : m, marker: id };
  }
  return out;
}

describe('template pictures', () => {
  test('every id of the program has a place and the listed size', () => {
    for (const [id, [w, h]] of Object.entries(TEMPLATE_SIZES)) {
      const t = TEMPLATE_PLACES.find((p) => p.id === Number(id));
      assert.ok(t, `no place for ${id}`);
      assert.deepEqual([t.rect[2] - t.rect[0] + 1, t.rect[3] - t.rect[1] + 1], [w, h], `size of ${id}`);
    }
  });

  const locating = TEMPLATE_PLACES.filter((t) => ['locate', 'results'].includes(t.search));
  for (const t of locating) {
    test(`${t.id} is found only on its own screen`, (ctx) => {
      if (!TPL[t.id]) return ctx.skip('fixture not recorded');
      const own = REC[t.fixture].gt.code;
      for (const n of names) {
        const pic = windowPic(REC[n]);
        const m = locate(pic, TPL[t.id].pic, [0, 0, pic.w - 1, pic.h - 1], t.tol);
        if (n === t.fixture) assert.deepEqual(m, centre(TPL[t.id].place), `${t.id} at its place in ${n}`);
        else if (REC[n].gt.code !== own) assert.equal(m, null, `${t.id} found in ${n} at ${m}`);
      }
    });
  }
});

describe('locate pass on every recorded screen', () => {
  for (const n of names) {
    test(n, () => {
      const r = REC[n], pic = windowPic(r);
      assert.deepEqual([pic.w, pic.h], [r.gt.window.width, r.gt.window.height]);
      const res = locatePass(pic);
      // the fuzzy search (15 % of the pixels may differ) takes the first
      // acceptable place, up to a few rows above the marker's centre
      assert.ok(res.pageMarker, 'page marker in the right-edge band');
      assert.ok(Math.abs(res.pageMarker[0] - r.gt.pageMarker[0]) <= 3 && Math.abs(res.pageMarker[1] - r.gt.pageMarker[1]) <= 3, `page marker at ${res.pageMarker}`);
      assert.equal(res.code, r.gt.code, 'game-type code');
      assert.deepEqual(res.origin, r.gt.origin.window, 'origin');
    });
  }
});

describe('controls the program presses', () => {
  const inside = (pt, rc) => pt[0] >= rc[0] && pt[0] <= rc[2] && pt[1] >= rc[1] && pt[1] <= rc[3];
  const rectInside = (a, b) => inside([a[0], a[1]], b) && inside([a[2], a[3]], b);
  const DET = { 13: [0, [172, 175], 25], 1: [1, [995], 25], 10: [2, [177, 178], 95], 14: [3, [173, 174], 25] };
  for (const n of names) {
    const code = REC[n]?.gt.code;
    if (![1, 10, 12, 13, 14].includes(code)) continue;
    test(n, () => {
      const { gt } = REC[n], pic = windowPic(REC[n]);
      const [X, Y] = gt.origin.window;
      const reg = (i) => [X + REGION[i][0], Y + REGION[i][1], X + REGION[i][2], Y + REGION[i][3]];
      let click;
      if (code === 12) {
        const star = [181, 182].map((id) => TPL[id] && locate(pic, TPL[id].pic, reg(4), 25)).find(Boolean);
        if (star) click = reg(4);
        else {
          const wide = [X - 82, Y - 66, X + 216, Y + 86];
          const C = [998, 997, 996].map((id) => TPL[id] && locate(pic, TPL[id].pic, wide, 35)).find(Boolean);
          assert.ok(C, 'play-again strip');
          click = [C[0] + 30, C[1] - 12, C[0] + 152, C[1] + 15];
        }
      } else {
        const [i, ids, tol] = DET[code];
        const C = ids.map((id) => TPL[id] && locate(pic, TPL[id].pic, reg(i), tol)).find(Boolean);
        assert.ok(C, `control of index ${i}`);
        click = code === 1 ? [C[0] - 20, C[1] - 13, C[0] + 101, C[1] + 12] : code === 14 ? [C[0] - 5, C[1] - 9, C[0] + 78, C[1] + 11] : reg(i);
      }
      const hit = gt.targets.find((t) => rectInside(click, t.rect) && ['continue', 'again'].includes(t.value));
      assert.ok(hit, `every point of ${click} presses the control`);
    });
  }
});

describe('fixed checksums', () => {
  test('double-zero ribbon has 0xF5A7AD4D and ink in the box; an ordinary ribbon does not', (ctx) => {
    const zero = REC['code08-arith-zero'], plain = REC['code08-arith-a'];
    if (!zero || !plain) return ctx.skip('fixtures not recorded');
    for (const [r, want] of [[zero, true], [plain, false]]) {
      const [X, Y] = r.gt.origin.window, pic = windowPic(r);
      const sum = checksum(pic, [X - 121, Y + 132, X - 26, Y + 144]);
      assert.equal(sum === 0xF5A7AD4D, want, `strip checksum ${sum.toString(16)} in ${r.gt.name}`);
      if (want) assert.ok(countColour(pic, [X - 96, Y + 69, X - 26, Y + 114], [0, 0, 0], 20) > 5);
    }
  });

  const CORR = { 0xF0DA2785: [8, 0], 0xF762718B: [0, -5], 0x9CE262FE: [11, 0], 0xD24FE032: [-5, 0] };
  for (const n of names.filter((x) => REC[x].gt.code === 7)) {
    test(`candidate click points of ${n}`, () => {
      const { gt } = REC[n], pic = windowPic(REC[n]);
      const [X, Y] = gt.origin.window;
      const B = crop(pic, X - 451, Y + 343, X + 234, Y + 436);
      const points = [], seen = new Set();
      for (;;) {
        const m = locate(B, TPL[207].pic, [0, 0, B.w - 1, B.h - 1], 0);
        if (!m) break;
        outline(B, m[0] - 1, m[1] - 1, m[0] + 1, m[1] + 1);
        const p = [m[0] + X - 451 + 38, m[1] + Y + 343 + 5];
        const sum = checksum(pic, [p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5]);
        if (CORR[sum]) { seen.add(sum); p[0] += CORR[sum][0]; p[1] += CORR[sum][1]; }
        points.push(p);
      }
      assert.deepEqual(points, gt.targets.map((t) => t.point));
      if (n === 'code07-scales-special') assert.equal(seen.size, 4, 'all four fixed item pictures');
    });
  }
});

describe('cube corners as the game draws them', () => {
  // Each visible top's corner picture (whole, or the half that shows) is
  // where the corner templates of its colour scheme find it; the game has
  // no right-half picture of the seventh scheme, Zandrel one of its own.
  const PICTURES = { whole: CUBE_WHOLE, left: CUBE_LEFT_HALF, right: CUBE_RIGHT_HALF.concat(CUBE_RIGHT_HALF_OWN[6]) };
  const OFFSET = { whole: 0, left: -10, right: 10 };
  for (const n of names.filter((x) => REC[x].gt.code === 9)) {
    test(n, () => {
      const { gt } = REC[n], pic = windowPic(REC[n]);
      for (const top of gt.cubeTops) {
        const id = PICTURES[top.half]?.[top.scheme];
        if (!id || !TPL[id]) continue;
        const c = [top.point[0] + OFFSET[top.half], top.point[1]];
        const m = locate(pic, TPL[id].pic, [c[0] - 8, c[1] - 6, c[0] + 8, c[1] + 6], 5);
        assert.ok(m, `${id} near the ${top.half} corner of a scheme ${top.scheme} top at ${top.point}`);
      }
      assert.ok(gt.cubes.visible <= gt.cubes.count && String(gt.cubes.count) === gt.expected);
    });
  }
});

describe('results numbers', () => {
  for (const n of names.filter((x) => REC[x].gt.code === 12)) {
    test(n, () => {
      const { gt } = REC[n], pic = windowPic(REC[n]);
      for (const key of ['score', 'tokens']) {
        const [x1, y1, x2, y2] = gt.rects[key];
        assert.ok(countColour(pic, [x1, y1, x2, y2], [1, 1, 1], 25) > 5, `${key} ink`);
        assert.equal(countColour(pic, [x1, y1, x1, y2], [1, 1, 1], 25), 0, `${key}: first column blank`);
        assert.equal(countColour(pic, [x1, y2, x2, y2], [1, 1, 1], 25), 0, `${key}: bottom row blank`);
        assert.equal(countColour(pic, [x1, y1, x2, y2], [255, 255, 255], 0) + countColour(pic, [x1, y1, x2, y2], [1, 1, 1], 254) >= (x2 - x1 + 1) * (y2 - y1 + 1), true);
      }
    });
  }
});

describe('keypads', () => {
  test('every click point of the program\'s keypad tables lies inside its key', () => {
    for (const code of [6, 8, 9]) {
      const kg = KEY_GRID[code];
      for (const [key, [dx, dy]] of Object.entries(KEYPAD[code])) {
        const [col, row] = kg.keys[key];
        const cx = kg.x + col * kg.dx, cy = kg.y + row * kg.dy;
        assert.ok(Math.abs(dx - cx) <= kg.w / 2 - 2 && Math.abs(dy - cy) <= kg.h / 2 - 2, `code ${code} key ${key}: (${dx}, ${dy}) vs key centre (${cx.toFixed(1)}, ${cy.toFixed(1)})`);
      }
    }
  });
  for (const n of names.filter((x) => [6, 8, 9].includes(REC[x].gt.code))) {
    test(`keys of ${n} form a regular grid`, () => {
      const keys = REC[n].gt.targets.filter((t) => t.name.startsWith('key '));
      const widths = new Set(keys.map((k) => k.rect[2] - k.rect[0]));
      assert.equal(widths.size, 1, 'one key width');
    });
  }
});

describe('puzzle text stays inside its box', () => {
  for (const n of names.filter((x) => [6, 8].includes(REC[x].gt.code) && REC[x].gt.kind !== 'arithmetic' || (REC[x].gt.code === 8 && REC[x].gt.variant !== 'zero'))) {
    test(n, () => {
      const { gt } = REC[n], pic = windowPic(REC[n]);
      const [x1, y1, x2, y2] = gt.rects.text;
      assert.ok(countColour(pic, [x1, y1, x2, y2], [0, 0, 0], 20) > 20, 'ink in the box');
      // a blank ring of two pixels inside the box: the reader finds a blank column before the first glyph
      for (const edge of [[x1, y1, x1 + 1, y2], [x2 - 1, y1, x2, y2], [x1, y1, x2, y1 + 1], [x1, y2 - 1, x2, y2]]) {
        assert.equal(countColour(pic, edge, [0, 0, 0], 120), 0, `ink at the edge ${edge}`);
      }
    });
  }
});
