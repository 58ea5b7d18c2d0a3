// Drawing helpers for the board canvas.
export const FONT = '"DejaVu Sans", "ReplicaSans", sans-serif';
// The puzzle text's font: ?puzzleFont=<family> draws it in another installed font (to
// see how the program reads a browser whose font differs), DejaVu Sans when absent.
const puzzleFamily = typeof location === 'undefined' ? null : new URLSearchParams(location.search).get('puzzleFont');
export const PUZZLE_FAMILY = puzzleFamily ? `"${puzzleFamily.replace(/["\\]/g, '')}", ${FONT}` : FONT;

export function put(g, spr, x, y) {
  g.putImageData(new ImageData(new Uint8ClampedArray(spr.data), spr.w, spr.h), x, y);
}

export function rgb(c) { return `rgb(${c[0]},${c[1]},${c[2]})`; }

export function fillRect(g, colour, x1, y1, x2, y2) {
  g.fillStyle = rgb(colour);
  g.fillRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

/** Outline of an inclusive rectangle, `t` pixels thick, inside it. */
export function frameRect(g, colour, x1, y1, x2, y2, t = 1) {
  fillRect(g, colour, x1, y1, x2, y1 + t - 1);
  fillRect(g, colour, x1, y2 - t + 1, x2, y2);
  fillRect(g, colour, x1, y1, x1 + t - 1, y2);
  fillRect(g, colour, x2 - t + 1, y1, x2, y2);
}

// The game's puzzle font: DejaVu Sans Bold for digits, brackets, times,
// divided-by and plus; its own minus and equals (plain bars, thicker and,
// for equals, wider apart than the font's) and the blank box of the
// missing-operator round. Sizes in em; bars snap to whole rows as a
// vertically hinted font does, horizontally everything stays sub-pixel.
export const PUZZLE_FONT = {
  minus: { advance: 0.52, width: 0.30, thick: 0.065, minThick: 3 },
  equals: { advance: 0.74, width: 0.53, thick: 0.065, gap: 0.195, minThick: 3 },
  box: { advance: 0.86, side: 0.66, stroke: 0.075 },
  axis: 0.32, // height of the bars' middle above the baseline
};

const barRows = (em, size) => Math.max(em.minThick, Math.round(em.thick * size));

/** Lays out a puzzle text ('x' times, 'd' divided by, 'b' the blank box)
 *  at a size: pieces with their pen positions and the ink extents relative
 *  to the pen start on the baseline (y up is negative). */
export function layoutPuzzleText(g, text, size) {
  g.font = `bold ${size}px ${PUZZLE_FAMILY}`;
  g.textAlign = 'left';
  const pieces = [];
  let pen = 0, left = Infinity, right = -Infinity, top = Infinity, bottom = -Infinity;
  const ink = (l, r, t, b) => { left = Math.min(left, l); right = Math.max(right, r); top = Math.min(top, t); bottom = Math.max(bottom, b); };
  const F = PUZZLE_FONT;
  let run = '';
  const flush = () => {
    if (!run) return;
    const shownRun = [...run].map((c) => ({ x: '\u00d7', d: '\u00f7' }[c] || c)).join('');
    const m = g.measureText(shownRun);
    pieces.push({ kind: 'font', text: shownRun, x: pen });
    ink(pen - m.actualBoundingBoxLeft, pen + m.actualBoundingBoxRight, -m.actualBoundingBoxAscent, m.actualBoundingBoxDescent);
    pen += m.width; run = '';
  };
  for (const c of text) {
    if (c === '-' || c === '=' || c === 'b') {
      flush();
      if (c === '-') {
        const w = F.minus.width * size, t = barRows(F.minus, size), x = pen + (F.minus.advance * size - w) / 2;
        pieces.push({ kind: 'bars', x, w, rows: [[0, t]] });
        ink(x, x + w, -(F.axis * size + t / 2), 0);
        pen += F.minus.advance * size;
      } else if (c === '=') {
        const w = F.equals.width * size, t = barRows(F.equals, size), gap = Math.round(F.equals.gap * size);
        const x = pen + (F.equals.advance * size - w) / 2;
        pieces.push({ kind: 'bars', x, w, rows: [[0, t], [t + gap, t]] });
        ink(x, x + w, -(F.axis * size + t + gap / 2), 0);
        pen += F.equals.advance * size;
      } else {
        const s = F.box.side * size, x = pen + (F.box.advance * size - s) / 2;
        pieces.push({ kind: 'box', x, side: s, stroke: Math.max(2, F.box.stroke * size) });
        ink(x, x + s, -s, 0);
        pen += F.box.advance * size;
      }
    } else run += c;
  }
  flush();
  return { pieces, left, right, top, bottom, width: right - left, height: bottom - top };
}

/**
 * Draws a puzzle text in a box (inclusive rectangle) the way the game sizes
 * it: the largest size from `sizes` (largest first) whose ink fits the box
 * with `margin` blank pixels all round, centred, shifted by the sub-pixel
 * `jitter` [dx, dy] (each 0..1); no glyph taller than `maxInkHeight`. Throws when even the smallest size does
 * not fit: a game never draws across its box. Returns the size used.
 */
export function puzzleText(g, text, box, colour, { sizes, margin = 4, jitter = [0, 0], maxInkHeight = Infinity }) {
  const [x1, y1, x2, y2] = box;
  const bw = x2 - x1 + 1 - 2 * margin - 1, bh = y2 - y1 + 1 - 2 * margin - 1;
  let lay = null, size = 0;
  for (const s of sizes) {
    const l = layoutPuzzleText(g, text, s);
    if (l.width <= bw && l.height <= Math.min(bh, maxInkHeight)) { lay = l; size = s; break; }
  }
  if (!lay) throw new Error(`the text "${text}" does not fit its ${x2 - x1 + 1} x ${y2 - y1 + 1} box even at ${sizes[sizes.length - 1]} px`);
  const ox = x1 + margin + (bw - lay.width) / 2 - lay.left + jitter[0];
  const base = Math.round(y1 + margin + (bh - lay.height) / 2 - lay.top) + jitter[1];
  g.font = `bold ${size}px ${PUZZLE_FAMILY}`;
  g.fillStyle = rgb(colour);
  g.textBaseline = 'alphabetic';
  g.textAlign = 'left';
  for (const p of lay.pieces) {
    if (p.kind === 'font') g.fillText(p.text, ox + p.x, base);
    else if (p.kind === 'bars') {
      // whole rows: the bars' top row from the axis, as a hinted font snaps them
      const total = p.rows[p.rows.length - 1][0] + p.rows[p.rows.length - 1][1];
      const top0 = Math.round(base - PUZZLE_FONT.axis * size - total / 2);
      for (const [dy, t] of p.rows) g.fillRect(ox + p.x, top0 + dy, p.w, t);
    } else {
      const s = p.side, k = p.stroke;
      const bx = ox + p.x, by = Math.round(base - s);
      g.fillRect(bx, by, s, k); g.fillRect(bx, by + s - k, s, k);
      g.fillRect(bx, by, k, s); g.fillRect(bx + s - k, by, k, s);
    }
  }
  return size;
}

/** Sizes from `largest` down to `smallest` in half pixels. */
export function sizeSteps(largest, smallest) {
  const out = [];
  for (let s = largest; s >= smallest; s -= 0.5) out.push(s);
  return out;
}

export function plainText(g, text, x, baseline, size, colour, { bold = false, align = 'left' } = {}) {
  g.font = `${bold ? 'bold ' : ''}${size}px ${FONT}`;
  g.fillStyle = rgb(colour);
  g.textBaseline = 'alphabetic';
  g.textAlign = align;
  g.fillText(text, x, baseline);
}
