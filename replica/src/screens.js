// The screens of the game. Each render function draws one screen on the
// board and returns its description: game-type code, origin, the text
// shown, the expected answer and every clickable target (board
// coordinates; rectangles inclusive).
import * as S from './sprites.js';
import { itemCanvas } from './items.js';
import { ITEM_KINDS, CUBE_SCHEMES } from './sprites.js';
import { put, fillRect, frameRect, plainText, rgb, puzzleText, sizeSteps, FONT } from './draw.js';
import { ORIGIN, KEYPAD, KEY_GRID, REGION, READ, SCALE, CARD, BOARD, ZERO_STRIP_CHECKSUM } from './layout.js';
import { solveChecksum } from './checksum.js';
import { PILE_AREA, pileCubes, pileOwners, paintOrder, cubeFaceAt, cubeBounds, countablePile } from './pile.js';

const WHITE = [255, 255, 255], BLACK = [0, 0, 0];
// Puzzle text sizes (px), largest first: the arithmetic box is 67 rows high,
// the equation box 101; no glyph is drawn taller than 84 rows.
const PUZZLE_SIZES = sizeSteps(80, 20);
const EQUATION_SIZES = sizeSteps(112, 20);
const at = (o, d) => [o.x + d[0], o.y + d[1], o.x + d[2], o.y + d[3]];

// The dark bar at the top of a round (the page marker sits at its right end).
function hud(g, st) {
  fillRect(g, [28, 64, 84], 0, 0, BOARD.width - 1, 47);
  plainText(g, `Score ${st.score}`, 14, 30, 16, [240, 240, 240], { bold: true });
  plainText(g, `Time ${st.timeText}`, BOARD.width - 50, 30, 16, [240, 240, 240], { bold: true, align: 'right' });
}

// Colour drift of a screen (a browser's colour handling, a game's own
// variations): `design.tint`, one factor -1..1 per channel, moves every
// channel of a template's picture by up to its search tolerance less 2.
const TOLERANCE = {
  217: 10, 216: 10, 214: 10, 211: 10, 210: 10, 205: 10, 209: 10, 183: 10,
  203: 25, 176: 25, 157: 25, 180: 25, 171: 25, 994: 25, 173: 25, 174: 25, 181: 25, 182: 25, 995: 25, 177: 25, 178: 25, strip: 35,
};
let tint = [0, 0, 0];
const shift = (tol) => tint.map((t) => Math.round(t * (tol - 2)));
/** A colour moved by the screen's drift for a picture searched with `tol`. */
const drift = (c, tol) => { const d = shift(tol); return c.map((v, k) => Math.max(0, Math.min(255, v + d[k]))); };
/** A sprite moved by the screen's drift. */
function drifted(spr, tol) {
  const d = shift(tol);
  if (!d[0] && !d[1] && !d[2]) return spr;
  const data = new Uint8ClampedArray(spr.data);
  for (let i = 0; i < data.length; i += 4) for (let k = 0; k < 3; k++) data[i + k] += d[k];
  return { w: spr.w, h: spr.h, data };
}

function markerAt(g, id, x, y) {
  const m = drifted(S.MARKERS[id], TOLERANCE[id]);
  put(g, m, x - (m.w >> 1), y - (m.h >> 1));
}

/** A keypad as the game draws it: a regular grid of keys (KEY_GRID); each
 *  key's value is the key the program's table names at that place. */
function keypad(g, code, o, labels) {
  const kg = KEY_GRID[code];
  const targets = [];
  for (const [key, [col, row]] of Object.entries(kg.keys)) {
    const cx = o.x + kg.x + col * kg.dx, cy = o.y + kg.y + row * kg.dy;
    const rect = [Math.round(cx - kg.w / 2), Math.round(cy - kg.h / 2), Math.round(cx - kg.w / 2) + kg.w - 1, Math.round(cy - kg.h / 2) + kg.h - 1];
    fillRect(g, [92, 104, 122], ...rect);
    fillRect(g, [226, 231, 238], rect[0] + 2, rect[1] + 2, rect[2] - 2, rect[3] - 3);
    plainText(g, labels ? labels[key] : key, (rect[0] + rect[2] + 1) / 2, rect[1] + kg.h / 2 + 9, 26, [30, 36, 48], { bold: true, align: 'center' });
    targets.push({ name: `key ${key}`, value: key, rect, point: [Math.round(cx), Math.round(cy)] });
  }
  return targets;
}

const keyPoints = (targets, answer) =>
  [...answer].map((c) => targets.find((t) => t.value === c)).filter(Boolean).map((t) => t.point);

// ------------------------------------------------------------------ code 8
export function arithmetic(g, design, st) {
  const o = ORIGIN.arithmetic;
  fillRect(g, [232, 240, 248], 0, 0, BOARD.width - 1, BOARD.height - 1);
  hud(g, st);
  plainText(g, 'Solve it!', 60, 70, 22, [40, 60, 90], { bold: true });
  const [tx1, ty1, tx2, ty2] = at(o, READ.arithmeticText);
  fillRect(g, WHITE, tx1, ty1, tx2, ty2);
  frameRect(g, [160, 176, 200], tx1 - 2, ty1 - 2, tx2 + 2, ty2 + 2, 2);
  // the expression as one string, as large as its box allows
  const size = puzzleText(g, design.text, [tx1, ty1, tx2, ty2], BLACK, { sizes: PUZZLE_SIZES, jitter: design.jitter || [0, 0] });
  // answer box right of the expression, and the strip under it
  const [bx1, by1, bx2, by2] = at(o, READ.arithmeticZeroBox);
  fillRect(g, [92, 104, 122], bx1 - 6, by1 - 6, bx2 + 6, by2 + 6);
  fillRect(g, WHITE, bx1 - 3, by1 - 3, bx2 + 3, by2 + 3);
  const zero = design.variant === 'zero';
  const boxText = zero ? '00' : st.typed;
  if (boxText) plainText(g, boxText, bx1 + 6.5, by2 - 8.5, 30, zero ? BLACK : [30, 60, 160], { bold: true });
  const strip = at(o, READ.arithmeticZeroStrip);
  drawStrip(g, strip, zero);
  const targets = keypad(g, 8, o, null);
  markerAt(g, 203, o.x, o.y);
  const answer = zero ? '00' : design.answer;
  return {
    code: 8, kind: 'arithmetic', variant: zero ? 'zero' : 'plain', marker: 203, origin: o, textSize: size,
    text: design.text, expected: answer, accepted: [answer], answerPoints: keyPoints(targets, answer), targets,
    rects: { text: at(o, READ.arithmeticText), zeroStrip: strip, zeroBox: at(o, READ.arithmeticZeroBox), hint: at(o, READ.arithmeticHint) },
  };
}

/** The ribbon under the answer box: plain blue for an ordinary round; for a
 *  double-zero round a striped ribbon whose region checksum is the fixed
 *  value the program knows (a few low colour bits are set to reach it). */
function drawStrip(g, [x1, y1, x2, y2], zero) {
  const w = x2 - x1 + 1, h = y2 - y1 + 1;
  const data = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
    const i = (y * w + x) * 4;
    const c = zero ? (((x + y) >> 2) & 1 ? [250, 120, 30] : [255, 250, 235]) : [120, 150, 200];
    data[i] = c[0]; data[i + 1] = c[1]; data[i + 2] = c[2]; data[i + 3] = 255;
  }
  if (zero) {
    const cand = [];
    for (let k = 0; k < 24; k++) for (let ch = 0; ch < 3; ch++) cand.push([(k * 4 + 1) % w, (k * 5) % h, ch, 0]);
    solveChecksum(data, w, h, ZERO_STRIP_CHECKSUM, cand);
  }
  g.putImageData(new ImageData(data, w, h), x1, y1);
}

// ------------------------------------------------------------------ code 6
export function missingOperator(g, design, st) {
  const o = ORIGIN.missingOperator;
  fillRect(g, [242, 236, 250], 0, 0, BOARD.width - 1, BOARD.height - 1);
  hud(g, st);
  plainText(g, 'Which sign is missing?', 60, 70, 22, [70, 50, 110], { bold: true });
  const [tx1, ty1, tx2, ty2] = at(o, READ.missingOperatorText);
  fillRect(g, WHITE, tx1, ty1, tx2, ty2);
  frameRect(g, [190, 176, 214], tx1 - 2, ty1 - 2, tx2 + 2, ty2 + 2, 2);
  const size = puzzleText(g, design.text, [tx1, ty1, tx2, ty2], BLACK, { sizes: EQUATION_SIZES, jitter: design.jitter || [0, 0], maxInkHeight: 84 });
  const targets = keypad(g, 6, o, { 0: '\u2212', 1: '+', 2: '\u00d7', 3: '\u00f7' });
  markerAt(g, 210, o.x, o.y);
  return {
    code: 6, kind: 'missingOperator', variant: design.text.split('b').length > 2 ? 'blanks' : 'plain', marker: 210, origin: o, textSize: size,
    text: design.text, expected: design.answer, accepted: design.accepted || [design.answer], answerPoints: keyPoints(targets, design.answer), targets,
    rects: { text: at(o, READ.missingOperatorText), hint: at(o, READ.missingOperatorHint) },
  };
}

// ------------------------------------------------------------------ code 9
const BG1 = [252, 242, 241], BG2 = [250, 229, 225];

export function cubes(g, design, st) {
  const o = ORIGIN.cubes;
  fillRect(g, [236, 234, 242], 0, 0, BOARD.width - 1, BOARD.height - 1);
  hud(g, st);
  plainText(g, 'How many cubes?', 470, 70, 22, [90, 60, 70], { bold: true });
  // the pile's ground: two background shades (wall above row 300, floor below)
  const [X1, Y1, X2, Y2] = PILE_AREA, w = X2 - X1 + 1, h = Y2 - Y1 + 1;
  const data = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
    const c = y + Y1 < 300 ? BG1 : BG2, i = (y * w + x) * 4;
    data[i] = c[0]; data[i + 1] = c[1]; data[i + 2] = c[2]; data[i + 3] = 255;
  }
  const { cubes: all, stacks } = pileCubes(design.groups);
  const look = { shaded: design.faces !== 'plain', drift: design.drift || [0, 0, 0] };
  for (const c of paintOrder(all)) rasterCube(data, w, X1, Y1, c, look);
  g.putImageData(new ImageData(data, w, h), X1, Y1);
  // what shows of each cube and of each stack's top (for the ground truth)
  const { owner, shown } = pileOwners(all);
  // the corner picture a top shows intact: the whole corner (13 x 5 around
  // it), else its left or right half (13 x 11, 10 columns beside it), else none
  const owns = (id, x1, y1, x2, y2) => {
    for (let y = y1; y <= y2; y++) for (let x = x1; x <= x2; x++) if (owner[(y - Y1) * w + (x - X1)] !== id) return false;
    return true;
  };
  const cubeTops = stacks.map(({ top: id }) => {
    const t = all[id];
    const half = owns(id, t.vx - 6, t.vy - 2, t.vx + 6, t.vy + 2) ? 'whole'
      : owns(id, t.vx - 17, t.vy - 5, t.vx - 4, t.vy + 5) ? 'left'
        : owns(id, t.vx + 3, t.vy - 5, t.vx + 16, t.vy + 5) ? 'right' : 'hidden';
    return { x: t.vx, y: t.vy, scheme: t.scheme, half };
  });
  const { countable } = countablePile(design.groups);
  const visible = shown.filter((n) => n > 0).length;
  const tallest = Math.max(...design.groups.flatMap((gr) => gr.stacks.map((s) => s.h)));
  // answer display over the keypad
  fillRect(g, [92, 104, 122], 470, 78, 620, 110);
  fillRect(g, WHITE, 472, 80, 618, 108);
  if (st.typed) plainText(g, st.typed, 545, 102, 22, [30, 60, 160], { bold: true, align: 'center' });
  const targets = keypad(g, 9, o, null);
  markerAt(g, 183, o.x, o.y);
  return {
    code: 9, kind: 'cubes', variant: design.groups.map((x) => x.family).join('+'), marker: 183, origin: o,
    text: design.answer, expected: design.answer, accepted: [design.answer], answerPoints: keyPoints(targets, design.answer), targets,
    cubeTops, cubes: { count: all.length, visible, countable, tallest, faces: design.faces || 'shaded' },
    rects: { checksum: at(o, READ.cubesChecksum), work: at(o, READ.cubesWork), hint: at(o, READ.cubesHint) },
  };
}

/** One cube with its top face's front vertex at (vx, vy): the top face a
 *  rhombus, the left and right faces below it; painted over what is there.
 *  The game's cubes are shaded as if lit from the
 *  left (a level a column across each face, and lighter upwards); plain faces are flat.
 *  `drift` moves every channel of the faces. */
function rasterCube(data, w, X1, Y1, c, { shaded, drift }) {
  const sch = CUBE_SCHEMES[c.scheme];
  const h = data.length / 4 / w;
  const [bx1, by1, bx2, by2] = cubeBounds(c);
  for (let py = by1; py <= by2; py++) {
    for (let px = bx1; px <= bx2; px++) {
      const face = cubeFaceAt(c, px, py);
      if (!face) continue;
      const col = sch[face];
      const x = px - X1, y = py - Y1;
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      const shade = shaded ? c.vx - px + Math.round((c.vy - py) / 2) : 0;
      const i = (y * w + x) * 4;
      for (let k = 0; k < 3; k++) data[i + k] = col[k] + shade + drift[k];
    }
  }
}

// ------------------------------------------------------------------ code 7
const PAN_BG = [245, 201, 194];
const DARK = [49, 46, 47];
const BEAM = [150, 112, 96];

export function scales(g, design, st) {
  const o = ORIGIN.scales;
  fillRect(g, [250, 226, 220], 0, 0, BOARD.width - 1, BOARD.height - 1);
  hud(g, st);
  const A = at(o, READ.scalesArea);
  fillRect(g, PAN_BG, A[0], A[1], A[2], A[3]);
  plainText(g, 'Which is the heaviest?', 40, 70, 22, [120, 50, 50], { bold: true });
  const n = design.scales.length;
  const bases = n === 1 ? [SCALE.baseX[1]] : n === 2 ? [SCALE.baseX[0] + 60, SCALE.baseX[2] - 60] : SCALE.baseX;
  const placed = [];
  const lower = [];
  design.scales.forEach((sc, si) => {
    const P = { x: bases[si], y: SCALE.baseY };
    const pan = (side) => (sc.tilt === 'balanced' ? 'level' : sc.tilt === side ? 'heavy' : 'light');
    const Q = { left: { x: P.x + SCALE.leftBarX + 21, y: P.y + SCALE.panY[pan('left')] }, right: { x: P.x + SCALE.rightBarX + 21, y: P.y + SCALE.panY[pan('right')] } };
    lower.push(sc.tilt === 'balanced' ? 'balanced' : sc.tilt);
    // post and beam, below the pans' bars
    fillRect(g, BEAM, P.x - 2, Math.min(Q.left.y, Q.right.y) + 20, P.x + 1, P.y - 10);
    g.strokeStyle = rgb(BEAM); g.lineWidth = 3;
    g.beginPath(); g.moveTo(Q.left.x + 7.5, Q.left.y + 20); g.lineTo(Q.right.x + 7.5, Q.right.y + 20); g.stroke();
    for (const side of ['left', 'right']) {
      const q = Q[side];
      fillRect(g, BEAM, q.x + 6, q.y + 2, q.x + 9, q.y + 20);
      fillRect(g, DARK, q.x - 21, q.y - 2, q.x - 21 + SCALE.barWidth - 1, q.y + 1);
      const sd = sc[side];
      const spots = sd.layout === 'single' ? [[SCALE.singleDx, SCALE.lowerDy]]
        : [[SCALE.pairDx[0], SCALE.lowerDy], [SCALE.pairDx[1], SCALE.lowerDy], [SCALE.singleDx, SCALE.upperDy]];
      sd.items.forEach((cand, k) => {
        const [dx, dy] = spots[k];
        const cx = Math.floor(q.x + dx), cy = q.y + dy;
        drawItem(g, design.kinds[cand], cx, cy, sd.mirror[k], sd.scale ? sd.scale[k] : 1);
        placed.push({ scale: si, side, slot: k, candidate: cand, centre: [cx, cy] });
      });
    }
    fillRect(g, DARK, P.x - 8, P.y - 9, P.x + 7, P.y + 9); // base, 16 x 19
  });
  // candidate row
  const B = at(o, READ.scalesCandidates);
  fillRect(g, [236, 226, 224], B[0], B[1], B[2], B[3]);
  const targets = [];
  design.kinds.forEach((kind, c) => {
    const x0 = CARD.x0[c], top = CARD.top;
    fillRect(g, [200, 190, 190], x0 - 1, top - 8, x0 + CARD.width, top + 52);
    fillRect(g, WHITE, x0, top - 7, x0 + CARD.width - 1, top + 51);
    fillRect(g, [57, 56, 56], x0, top, x0 + 5, top + 43);
    const p = [x0 + 43, top + 27];
    const corr = ITEM_KINDS[kind].corr || [0, 0];
    const centre = [p[0] + corr[0], p[1] + corr[1]];
    drawItem(g, kind, centre[0], centre[1], false, 1);
    targets.push({ name: `candidate ${c}`, value: String(c), rect: [x0 - 1, top - 8, x0 + CARD.width, top + 52], point: centre, nominal: p });
  });
  const sprite = design.marker === 209 ? 209 : 205;
  if (sprite === 205) markerAt(g, 205, o.x, o.y); else markerAt(g, 209, o.x - 67, o.y + 13);
  return {
    code: 7, kind: 'scales', variant: `marker${sprite}`, marker: sprite, origin: o,
    text: design.kinds.map((k) => ITEM_KINDS[k].name).join(','), expected: design.answer, accepted: [design.answer],
    answerPoints: [targets[Number(design.answer)].point], targets, items: placed, lower,
    rects: { area: A, candidates: B, checksum: at(o, READ.scalesChecksum) },
  };
}

/** An item with its visual centre at (cx, cy): 1:1 on a card; mirrored and
 *  rescaled (smoothed, as a browser scales a sprite) on a pan. */
function drawItem(g, kind, cx, cy, mirror, scale) {
  const k = ITEM_KINDS[kind], c = itemCanvas(kind);
  g.save();
  if (!mirror && scale === 1) {
    g.drawImage(c, cx - k.cx, cy - k.cy);
  } else {
    g.imageSmoothingEnabled = true;
    g.translate(cx + 0.5, cy + 0.5);
    g.scale(mirror ? -scale : scale, scale);
    g.drawImage(c, -k.cx - 0.5, -k.cy - 0.5);
  }
  g.restore();
}

// ----------------------------------------------------------------- code 12
const STRIPS = {
  998: { edge: [238, 145, 12], body: [252, 220, 10], edgeCols: 2, rows: 23, text: [33, 33, 33] },
  997: { edge: [255, 150, 0], body: [242, 225, 78], edgeCols: 3, rows: 25, text: [0, 0, 0] },
  996: { edge: [255, 150, 0], body: [254, 226, 2], edgeCols: 1, rows: 25, text: [33, 33, 33] },
};
const ORANGE = [255, 150, 0];

/** A counter of the results card: the number as one string in the card's
 *  regular face, ink (1, 1, 1), left in its box (the first column and the
 *  bottom rows stay blank). The card's digits are drawn without smoothing:
 *  every pixel is ink or card, as a small font without anti-aliasing
 *  shows it (a 7 x 9 "7" has one-pixel strokes). */
function counter(g, text, [x1, y1, x2, y2], size, [jx, jy]) {
  g.font = `${size}px ${FONT}`;
  g.textAlign = 'left';
  const m = g.measureText(text);
  const w = x2 - x1 + 1, h = y2 - y1 + 1;
  const c = document.createElement('canvas');
  c.width = w; c.height = h;
  const t = c.getContext('2d', { willReadFrequently: true });
  t.fillStyle = 'white'; t.fillRect(0, 0, w, h);
  t.font = g.font; t.fillStyle = 'black'; t.textBaseline = 'alphabetic';
  t.fillText(text, 2 + m.actualBoundingBoxLeft + jx, Math.floor(h - 3 - m.actualBoundingBoxDescent) + jy * 0.5 - 0.5);
  const img = t.getImageData(0, 0, w, h);
  let left = w, right = -1, top = h, bottom = -1;
  for (let i = 0; i < img.data.length; i += 4) {
    const ink = img.data[i] < 128;
    const v = ink ? 1 : 255;
    img.data[i] = v; img.data[i + 1] = v; img.data[i + 2] = v;
    if (ink) {
      const x = (i / 4) % w, y = Math.floor(i / 4 / w);
      left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
  }
  // The fit is judged on the ink drawn, not on the font's metrics: those are
  // rounded differently at each device scale, the digits' pixels are not.
  if (right - left + 1 > w - 5 || bottom - top + 1 > h - 5) {
    throw new Error(`the number ${text} does not fit its ${w} x ${h} box at ${size} px`);
  }
  g.putImageData(img, x1, y1);
}

export function results(g, design, st) {
  const panel = design.panel || 'right';
  const o = panel === 'right' ? ORIGIN.resultsRight : ORIGIN.resultsLeft;
  fillRect(g, [58, 92, 124], 0, 0, BOARD.width - 1, BOARD.height - 1);
  // score card: white, numbers in ink (1, 1, 1)
  const sc = at(o, READ.resultScore), tk = at(o, READ.resultTokens);
  fillRect(g, WHITE, o.x - 30, sc[1] - 40, sc[2] + 40, tk[3] + 30);
  plainText(g, 'Game over', o.x - 10, sc[1] - 12, 20, [40, 60, 90], { bold: true });
  plainText(g, 'Final score', sc[0] - 14, sc[3] - 5, 16, [90, 100, 120], { align: 'right' });
  plainText(g, 'Tokens won', tk[0] - 14, tk[3] - 4, 16, [90, 100, 120], { align: 'right' });
  counter(g, String(design.score), sc, design.counterSize || 14, design.jitter || [0, 0]);
  counter(g, String(design.tokens), tk, design.counterSize || 14, design.jitter || [0, 0]);
  const targets = [];
  let marker;
  if (design.strip) {
    const s = STRIPS[design.strip];
    const top = o.y - (s.rows >> 1), bottom = top + s.rows - 1; // strip rows
    const left = o.x - 3, right = o.x + 155;
    const above = design.orange === 'above';
    // a highlight row on one side of the face, the orange edge on the other
    fillRect(g, [255, 244, 170], left, above ? bottom + 1 : top - 1, right, above ? bottom + 1 : top - 1);
    fillRect(g, drift(s.body, 35), left, top, right, bottom);
    fillRect(g, drift(s.edge, 35), left, top, left + s.edgeCols - 1, bottom);
    if (above) fillRect(g, drift(ORANGE, 35), left, top - 5, right, top - 1);
    else fillRect(g, drift(ORANGE, 35), left, bottom + 1, right, bottom + 4);
    plainText(g, 'Play Again', o.x + 88, o.y + 6, 17, s.text, { bold: true, align: 'center' });
    targets.push({ name: 'play again', value: 'again', rect: [left, top - 5, right, bottom + 4], point: [o.x + 91, o.y + 1] });
    marker = design.strip;
  } else {
    markerAt(g, 180, o.x, o.y);
    plainText(g, 'Ranked game', o.x + 16, o.y + 6, 16, [230, 230, 230], { bold: true });
    marker = 180;
  }
  if (design.stars) {
    const r4 = at(o, REGION[4]);
    const ground = design.stars === 182 ? [24, 24, 34] : [38, 40, 52];
    fillRect(g, ground, r4[0] - 2, r4[1] - 2, r4[2] + 2, r4[3] + 2);
    const star = design.stars === 182 ? S.STAR182 : S.STAR181;
    for (let k = 0; k < 3; k++) put(g, drifted(star, 25), r4[0] + 8 + k * 19, r4[1] + 12);
    plainText(g, 'Play Again', r4[0] + 68, r4[1] + 26, 16, [240, 240, 240], { bold: true });
    targets.push({ name: 'play again (stars)', value: 'again', rect: [r4[0] - 2, r4[1] - 2, r4[2] + 2, r4[3] + 2], point: [o.x + 574, o.y + 67] });
  }
  // the control the program presses: the starred button when there are
  // stars, else the yellow button (clicked right of its strip)
  const press = targets[targets.length - 1];
  return {
    code: 12, kind: 'results', variant: `${design.strip || 'marker180'}${design.stars ? `+stars${design.stars}` : ''}+${panel}${design.orange === 'above' ? '+orangeAbove' : ''}`,
    marker, origin: o, text: `${design.score}/${design.tokens}`, expected: 'again',
    answerPoints: press ? [press.point] : [], targets, score: design.score, tokens: design.tokens,
    rects: { score: sc, tokens: tk, region4: at(o, REGION[4]) },
  };
}

// ------------------------------------------------- codes 1, 10, 13, 14
export function start(g, design, st) {
  const o = ORIGIN.start;
  fillRect(g, [214, 228, 242], 0, 0, BOARD.width - 1, BOARD.height - 1);
  const x0 = o.x - 11, y0 = o.y - 11, x1 = x0 + 470, y1 = y0 + 230;
  fillRect(g, WHITE, x0, y0, x1, y1);
  frameRect(g, [55, 140, 230], x0, y0, x1, y1, 6);
  frameRect(g, [89, 161, 255], x0 + 6, y0 + 6, x1 - 6, y1 - 6, 3);
  put(g, drifted(S.M994, 25), x0, y0);
  plainText(g, 'Brain Trainer', o.x + 224, o.y + 60, 30, [40, 80, 140], { bold: true, align: 'center' });
  plainText(g, 'Ten rounds against the clock', o.x + 224, o.y + 100, 16, [80, 90, 110], { align: 'center' });
  const C = { x: o.x + 130, y: o.y + 160 };
  const rect = [C.x - 20, C.y - 14, C.x + 104, C.y + 13];
  for (let y = rect[1]; y <= rect[3]; y++) {
    const r = y - rect[1];
    // yellow (253, 224, 1) face shading downwards, orange (255, 149, 0) upper and lower edges
    const col = drift(r < 3 || r > 24 ? [255, 149, 0] : [253, Math.round(232 - (r - 3) * 0.8), 1], 25);
    fillRect(g, col, rect[0], y, rect[2], y);
  }
  // rounded, darker left end: the button picture 995 fits only at C - 16
  fillRect(g, [236, 120, 0], rect[0], rect[1] + 2, rect[0] + 3, rect[3] - 2);
  fillRect(g, WHITE, rect[0], rect[1], rect[0], rect[1] + 1);
  fillRect(g, WHITE, rect[0], rect[3] - 1, rect[0], rect[3]);
  plainText(g, 'Play', C.x + 58, C.y + 7, 18, [70, 40, 0], { bold: true, align: 'center' });
  return {
    code: 1, kind: 'start', variant: 'plain', marker: 994, origin: o, text: 'Play', expected: 'continue',
    answerPoints: [[C.x + 40, C.y]], targets: [{ name: 'play', value: 'continue', rect, point: [C.x + 40, C.y] }],
    rects: { region1: at(o, REGION[1]) },
  };
}

export function ready(g, design, st) {
  const o = ORIGIN.ready;
  fillRect(g, [238, 240, 234], 0, 0, BOARD.width - 1, BOARD.height - 1);
  hud(g, st);
  markerAt(g, 171, o.x, o.y);
  plainText(g, 'Get ready for the next round', o.x + 20, o.y + 6, 20, [60, 70, 60], { bold: true });
  const r0 = at(o, REGION[0]);
  fillRect(g, [0, 133, 70], ...r0);
  fillRect(g, WHITE, r0[0] + 2, r0[1] + 2, r0[2] - 2, r0[3] - 2);
  const lg = [110, 224, 135], dg = [0, 133, 70];
  if (design.variant === 'bar') {
    // a wide light-green bar with a dark-green left edge (picture 175 at its top-left)
    const bx = r0[0] + 12, by = r0[1] + 19;
    fillRect(g, lg, bx, by, bx + 39, by + 8);
    fillRect(g, dg, bx, by, bx + 1, by + 8);
  } else {
    // a small outlined pill on white (picture 172 around it)
    const bx = r0[0] + 12, by = r0[1] + 19;
    frameRect(g, dg, bx + 1, by + 1, bx + 18, by + 5, 1);
    fillRect(g, lg, bx + 2, by + 2, bx + 17, by + 4);
  }
  plainText(g, 'Go', r0[0] + 76, r0[1] + 30, 18, [0, 100, 50], { bold: true, align: 'center' });
  return {
    code: 13, kind: 'ready', variant: design.variant || 'pill', marker: 171, origin: o, text: 'Go', expected: 'continue',
    answerPoints: [[r0[0] + 51, r0[1] + 23]], targets: [{ name: 'go', value: 'continue', rect: r0, point: [r0[0] + 51, r0[1] + 23] }],
    rects: { region0: r0 },
  };
}

export function confirm(g, design, st) {
  const o = ORIGIN.confirm;
  fillRect(g, [226, 232, 236], 0, 0, BOARD.width - 1, BOARD.height - 1);
  hud(g, st);
  markerAt(g, 176, o.x, o.y);
  plainText(g, 'Round complete', o.x + 20, o.y + 6, 20, [50, 60, 70], { bold: true });
  const r2 = at(o, REGION[2]);
  const light = design.variant === 'light';
  fillRect(g, light ? [99, 193, 109] : [61, 178, 74], r2[0] - 3, r2[1] - 3, r2[2] + 3, r2[3] + 3);
  const cx = Math.round((r2[0] + r2[2]) / 2), cy = Math.round((r2[1] + r2[3]) / 2);
  put(g, drifted(light ? S.CHECK178 : S.CHECK177, 25), cx - 10, cy - 10);
  const rect = [r2[0] - 3, r2[1] - 3, r2[2] + 3, r2[3] + 3];
  return {
    code: 10, kind: 'confirm', variant: light ? 'light' : 'plain', marker: 176, origin: o, text: 'check', expected: 'continue',
    answerPoints: [[cx, cy]], targets: [{ name: 'check', value: 'continue', rect, point: [cx, cy] }], rects: { region2: r2 },
  };
}

export function next(g, design, st) {
  const o = ORIGIN.next;
  fillRect(g, [232, 236, 244], 0, 0, BOARD.width - 1, BOARD.height - 1);
  hud(g, st);
  plainText(g, 'Well done! On to the next round', o.x - 150, o.y - 60, 20, [50, 60, 90], { bold: true });
  const flat = design.variant === 'flat';
  fillRect(g, [254, 226, 2], o.x + 6, o.y - 10, o.x + 80, o.y + 12);
  fillRect(g, [220, 170, 0], o.x + 6, o.y + 12, o.x + 80, o.y + 12);
  plainText(g, 'Next', o.x + 44, o.y + 7, 17, [60, 40, 0], { bold: true, align: 'center' });
  put(g, drifted(flat ? S.BAR174 : S.BAR173, 25), o.x - 6, o.y - 13);
  const rect = [o.x - 6, o.y - 13, o.x + 80, o.y + 13];
  return {
    code: 14, kind: 'next', variant: flat ? 'flat' : 'gradient', marker: flat ? 174 : 173, origin: o, text: 'Next', expected: 'continue',
    answerPoints: [[o.x + 36, o.y + 1]], targets: [{ name: 'next', value: 'continue', rect, point: [o.x + 36, o.y + 1] }],
    rects: { region3: at(o, REGION[3]) },
  };
}

// ------------------------------------------- codes 2, 3, 4, 5, 11
const UNPLAYED = {
  2: { marker: 217, title: 'Memory: which tile changed?', colour: [205, 221, 240] },
  3: { marker: 216, title: 'Count the dots', colour: [205, 226, 243] },
  4: { marker: 214, title: 'Follow the path', colour: [222, 240, 227] },
  5: { marker: 211, title: 'Find the odd shape', colour: [147, 206, 161] },
  11: { marker: 157, title: 'Catch the ladybird', colour: [250, 221, 44] },
};

export function unplayed(g, design, st) {
  const o = ORIGIN.unplayed;
  const u = UNPLAYED[design.code];
  fillRect(g, [244, 244, 246], 0, 0, BOARD.width - 1, BOARD.height - 1);
  hud(g, st);
  fillRect(g, [120, 130, 150], o.x - 12, o.y - 12, o.x + 620, o.y + 400);
  fillRect(g, [252, 252, 252], o.x - 10, o.y - 10, o.x + 618, o.y + 398);
  markerAt(g, u.marker, o.x, o.y);
  plainText(g, u.title, o.x + 20, o.y + 7, 20, [50, 60, 80], { bold: true });
  const targets = [];
  for (let k = 0; k < 4; k++) {
    const x = o.x + 40 + k * 140, y = o.y + 120;
    const rect = [x, y, x + 110, y + 110];
    fillRect(g, [90, 100, 120], ...rect);
    fillRect(g, k === design.answerIndex ? [250, 250, 250] : [236, 238, 242], x + 3, y + 3, x + 107, y + 107);
    g.fillStyle = rgb([60 + k * 40, 90, 160 - k * 30]);
    g.beginPath(); g.arc(x + 55, y + 55, 18 + 6 * ((k + design.answerIndex) % 3), 0, Math.PI * 2); g.fill();
    targets.push({ name: `choice ${k}`, value: String(k), rect, point: [x + 55, y + 55] });
  }
  return {
    code: design.code, kind: 'unplayed', variant: `code${design.code}`, marker: u.marker, origin: o, text: u.title,
    expected: String(design.answerIndex), answerPoints: [targets[design.answerIndex].point], targets, rects: {},
  };
}

const KINDS = { arithmetic, missingOperator, cubes, scales, results, start, ready, confirm, next, unplayed };
/** The screen drawers by kind, each with the design's colour drift. */
export const RENDER = Object.fromEntries(Object.entries(KINDS).map(([k, fn]) => [k, (g, design, st) => {
  tint = design.tint || [0, 0, 0];
  try {
    const sc = fn(g, design, st);
    if (design.noise) addNoise(g, design.noise, design.seed || 1);
    if (design.cover) cover(g, design.cover);
    return sc;
  } finally { tint = [0, 0, 0]; }
}]));

/** Stress: noise of up to `amp` levels per channel over the whole board
 *  (a poor capture, a video overlay). */
function addNoise(g, amp, seed) {
  const img = g.getImageData(0, 0, BOARD.width, BOARD.height);
  let a = seed >>> 0 || 1;
  for (let i = 0; i < img.data.length; i += 4) {
    for (let k = 0; k < 3; k++) {
      a = (Math.imul(a, 1664525) + 1013904223) >>> 0;
      img.data[i + k] += ((a >>> 24) % (2 * amp + 1)) - amp;
    }
  }
  g.putImageData(img, 0, 0);
}

/** Stress: another window over part of the board (board rectangle). */
function cover(g, [x1, y1, x2, y2]) {
  fillRect(g, [60, 60, 64], x1, y1, x2, y2);
  fillRect(g, [247, 248, 250], x1 + 1, y1 + 30, x2 - 1, y2 - 1);
  plainText(g, 'Notes', x1 + 12, y1 + 20, 14, [230, 230, 230]);
}
