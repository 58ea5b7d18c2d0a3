// A cube pile's geometry: where each cube stands on the board, which pixels
// each face covers, and what of each cube the front ones leave showing. The
// drawing and the puzzle generator share it.
import { CUBE } from './sprites.js';
import { CUBES } from './layout.js';

/** The pile's rectangle on the board [x1, y1, x2, y2]: wall and floor. */
export const PILE_AREA = [40, 50, 440, 450];

/** A player counts a cube only when enough of it shows to be seen as one: a
 *  few anti-aliased pixels of a corner are no cube. */
export const SHOWN_PIXELS = 30;

/** Every cube of the groups, bottom to top per stack:
 *  {stack, k, depth, vx, vy, scheme}, (vx, vy) the front vertex of its top
 *  face; and per stack the index of its top cube. */
export function pileCubes(groups) {
  const cubes = [];
  const stacks = [];
  for (const grp of groups) {
    const gx = CUBES.groupX[grp.slot], gy = CUBES.groundY;
    for (const s of grp.stacks) {
      const vx = gx + CUBE.a * (s.i - s.j), vy0 = gy + CUBE.b * (s.i + s.j);
      const first = cubes.length;
      for (let k = 0; k < s.h; k++)
        cubes.push({ stack: stacks.length, k, depth: s.i + s.j, vx, vy: vy0 - CUBE.H * (k + 1), scheme: s.schemes ? s.schemes[k] : 0 });
      stacks.push({ first, top: cubes.length - 1 });
    }
  }
  return { cubes, stacks };
}

/** The face of cube c at pixel (px, py): 'top', 'left', 'right' or null. */
export function cubeFaceAt(c, px, py) {
  const { a, b, H } = CUBE;
  const dx = px + 0.5 - c.vx, dy = py + 0.5 - c.vy;
  if (Math.abs(dx) / a + Math.abs(dy + b) / b <= 1) return 'top';
  if (dx < 0 && dx >= -a) { const up = (dx * b) / a; if (dy >= up && dy <= up + H) return 'left'; }
  if (dx > 0 && dx <= a) { const up = (-dx * b) / a; if (dy >= up && dy <= up + H) return 'right'; }
  return null;
}

/** The pixels a cube may cover: [x1, y1, x2, y2]. */
export function cubeBounds(c) {
  const { a, b, H } = CUBE;
  return [c.vx - a - 1, c.vy - 2 * b - 1, c.vx + a + 1, c.vy + H + 1];
}

/** Cubes in painting order: back to front, bottom to top. */
export const paintOrder = (cubes) =>
  cubes.map((c, id) => ({ ...c, id })).sort((p, q) => p.depth - q.depth || p.k - q.k);

/** Which cube owns each pixel of the pile's area once all are painted (-1:
 *  background), and how many pixels each cube shows. */
export function pileOwners(cubes) {
  const [X1, Y1, X2, Y2] = PILE_AREA, w = X2 - X1 + 1, h = Y2 - Y1 + 1;
  const owner = new Int16Array(w * h).fill(-1);
  for (const c of paintOrder(cubes)) {
    const [bx1, by1, bx2, by2] = cubeBounds(c);
    for (let py = by1; py <= by2; py++) for (let px = bx1; px <= bx2; px++) {
      const x = px - X1, y = py - Y1;
      if (x < 0 || y < 0 || x >= w || y >= h || !cubeFaceAt(c, px, py)) continue;
      owner[y * w + x] = c.id;
    }
  }
  const shown = new Array(cubes.length).fill(0);
  for (const id of owner) if (id >= 0) shown[id]++;
  return { owner, shown, width: w };
}

/** The count a player can make from the picture: stacks stand on the floor,
 *  so a cube that shows proves the cubes under it; cubes above the highest
 *  one that shows in a stack cannot be known. */
export function countablePile(groups) {
  const { cubes, stacks } = pileCubes(groups);
  const { shown } = pileOwners(cubes);
  let countable = 0;
  for (const s of stacks)
    for (let id = s.top; id >= s.first; id--)
      if (shown[id] >= SHOWN_PIXELS) { countable += id - s.first + 1; break; }
  return { count: cubes.length, countable };
}
