// Scales items as pixel blocks (see ITEM_KINDS in sprites.js).
import { sprite, ITEM_KINDS } from './sprites.js';
import { solveChecksum } from './checksum.js';

function shapeInk(name, x, y, w, h, cx, cy) {
  const dx = x - cx, dy = y - cy;
  switch (name) {
    case 'apple': return dx * dx + (dy + 1) * (dy + 1) <= 30 && !(dx * dx + (dy + 1) ** 2 <= 8);
    case 'fish': return (dx * dx) / 40 + (dy * dy) / 12 <= 1 || (dx >= 6 && Math.abs(dy) <= dx - 5);
    case 'leaf': return Math.abs(dx - dy) <= 2 && Math.abs(dx) <= 8;
    case 'moon': return dx * dx + dy * dy <= 49 && (dx - 3) ** 2 + (dy - 1) ** 2 > 25;
    case 'bell': return dy >= -7 && dy <= 6 && Math.abs(dx) <= (dy + 9) / 2;
    case 'kite': return Math.abs(dx) + Math.abs(dy + 1) <= 7 && !(Math.abs(dx) + Math.abs(dy + 1) <= 3);
    case 'boot': return (dx >= -5 && dx <= -1 && dy >= -8 && dy <= 6) || (dx >= -5 && dx <= 7 && dy >= 2 && dy <= 6);
    case 'drum': return Math.abs(dx) <= 8 && Math.abs(dy) <= 7 && (dy + 8) % 4 < 2;
    default: return false;
  }
}

function build(kind) {
  const { name, base, ink, w, h, cx, cy } = kind;
  const dark = base.map((v) => Math.max(0, v - 70));
  const s = sprite(w, h, (x, y) => {
    if (x === 0 || y === 0 || x === w - 1 || y === h - 1) return dark;
    if (shapeInk(name, x, y, w, h, cx, cy)) return ink;
    // a gentle diagonal shading so that a mirrored item differs from itself
    const t = ((x * 3 + y * 5) % 16) - 8;
    return [base[0] + t, base[1] + t, base[2] + t];
  });
  if (kind.checksum !== undefined) {
    // The 11 x 11 picture around the nominal click point (visual centre
    // minus corr) gets its fixed checksum: solve on a copy of that patch,
    // then write it back.
    const px = cx - kind.corr[0], py = cy - kind.corr[1];
    const patch = new Uint8ClampedArray(11 * 11 * 4);
    for (let y = 0; y < 11; y++) for (let x = 0; x < 11; x++) {
      const si = ((py - 5 + y) * w + (px - 5 + x)) * 4, di = (y * 11 + x) * 4;
      for (let k = 0; k < 4; k++) patch[di + k] = s.data[si + k];
    }
    const cand = [];
    for (let i = 0; i < 11; i++) for (let ch = 0; ch < 3; ch++) for (const bit of [0, 1]) cand.push([i, (i * 7 + 3) % 11, ch, bit]);
    solveChecksum(patch, 11, 11, kind.checksum, cand);
    for (let y = 0; y < 11; y++) for (let x = 0; x < 11; x++) {
      const si = ((py - 5 + y) * w + (px - 5 + x)) * 4, di = (y * 11 + x) * 4;
      for (let k = 0; k < 4; k++) s.data[si + k] = patch[di + k];
    }
  }
  return s;
}

export const ITEM_SPRITES = ITEM_KINDS.map(build);

/** The sprite mirrored left-right about its visual centre column: pixel
 *  cx + d takes the colour of cx - d. Returned with its new visual centre. */
export function mirrored(index) {
  const k = ITEM_KINDS[index], s = ITEM_SPRITES[index];
  const w = s.w, data = new Uint8ClampedArray(s.data.length);
  for (let y = 0; y < s.h; y++) for (let x = 0; x < w; x++) {
    const sx = w - 1 - x;
    for (let c = 0; c < 4; c++) data[(y * w + x) * 4 + c] = s.data[(y * w + sx) * 4 + c];
  }
  return { sprite: { w, h: s.h, data }, cx: w - 1 - k.cx, cy: k.cy };
}
