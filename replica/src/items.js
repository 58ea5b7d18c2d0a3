// Scales items as shapes on a transparent background (see ITEM_KINDS in
// sprites.js): a silhouette in the item's colour with darker details; the
// card or the pan shows through around it.
import { sprite, ITEM_KINDS } from './sprites.js';
import { solveChecksum } from './checksum.js';

/** Whether (x, y) lies inside the item's silhouette. */
function silhouette(name, x, y, cx, cy) {
  const dx = x - cx, dy = y - cy;
  switch (name) {
    case 'apple': return dx * dx + (dy + 0.5) ** 2 <= 110 || (Math.abs(dx - 1) <= 1 && dy >= -12 && dy <= -9);
    case 'fish': return (dx * dx) / 110 + (dy * dy) / 64 <= 1 || (dx >= 7 && Math.abs(dy) <= dx - 4 && dx <= 11);
    case 'leaf': return Math.abs(dx) + Math.abs(dy) <= 11.5;
    case 'moon': return dx * dx + dy * dy <= 121;
    case 'bell': return dy >= -10 && dy <= 9 && Math.abs(dx) <= 4 + (dy + 10) * 0.45;
    case 'kite': return Math.abs(dx) / 10 + Math.abs(dy) / 11.5 <= 1;
    case 'boot': return (dx >= -14 && dx <= -1 && dy >= -10 && dy <= 10) || (dx >= -14 && dx <= 11 && dy >= 1 && dy <= 10);
    case 'drum': return Math.abs(dx) <= 10 && Math.abs(dy) <= 9;
    default: return false;
  }
}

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
  const inside = (x, y) => silhouette(name, x, y, cx, cy);
  const s = sprite(w, h, (x, y) => {
    if (!inside(x, y)) return [0, 0, 0, 0];
    if (!inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1)) return dark;
    if (shapeInk(name, x, y, w, h, cx, cy)) return ink;
    // a gentle diagonal shading so that a mirrored item differs from itself
    const t = ((x * 3 + y * 5) % 16) - 8;
    return [base[0] + t, base[1] + t, base[2] + t];
  });
  if (kind.checksum !== undefined) {
    // The 11 x 11 picture around the nominal click point (visual centre
    // minus corr) gets its fixed checksum as the card shows it (the item on
    // white): solve on that patch with bits of opaque pixels only, then
    // write those pixels back.
    const px = cx - kind.corr[0], py = cy - kind.corr[1];
    const patch = new Uint8ClampedArray(11 * 11 * 4);
    const cand = [];
    for (let y = 0; y < 11; y++) for (let x = 0; x < 11; x++) {
      const sx = px - 5 + x, sy = py - 5 + y, di = (y * 11 + x) * 4;
      const opaque = sx >= 0 && sy >= 0 && sx < w && sy < h && s.data[(sy * w + sx) * 4 + 3] === 255;
      for (let k = 0; k < 3; k++) patch[di + k] = opaque ? s.data[(sy * w + sx) * 4 + k] : 255;
      patch[di + 3] = 255;
      if (opaque && (x * 7 + y * 3) % 4 === 0) for (let ch = 0; ch < 3; ch++) cand.push([x, y, ch, 0]);
    }
    solveChecksum(patch, 11, 11, kind.checksum, cand);
    for (const [x, y] of cand) {
      const si = ((py - 5 + y) * w + (px - 5 + x)) * 4, di = (y * 11 + x) * 4;
      for (let k = 0; k < 3; k++) s.data[si + k] = patch[di + k];
    }
  }
  return s;
}

export const ITEM_SPRITES = ITEM_KINDS.map(build);

/** The item as a canvas (browser only), for drawImage: a sprite composited
 *  over what is beneath, mirrored or rescaled like a game's sprite. */
const canvases = new Map();
export function itemCanvas(index) {
  if (!canvases.has(index)) {
    const s = ITEM_SPRITES[index];
    const c = document.createElement('canvas');
    c.width = s.w; c.height = s.h;
    c.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(s.data), s.w, s.h), 0, 0);
    canvases.set(index, c);
  }
  return canvases.get(index);
}
