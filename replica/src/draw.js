// Drawing helpers for the board canvas.
export const FONT = '"DejaVu Sans", "ReplicaSans", sans-serif';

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

const BRACKET_STRETCH = 2;

/** Draws text one character at a time, leaving `gap` blank columns between
 *  the ink of neighbouring characters, so every glyph stands alone. Returns
 *  the ink extent [left, right]. */
export function spacedText(g, text, x, baseline, size, colour, { bold = true, gap = 4, measureOnly = false } = {}) {
  g.font = `${bold ? 'bold ' : ''}${size}px ${FONT}`;
  g.fillStyle = rgb(colour);
  g.textBaseline = 'alphabetic';
  g.textAlign = 'left';
  let cursor = x;
  for (const ch of text) {
    // The game draws its brackets wide: a bracket's curve must travel far enough
    // that "(" and ")" differ by more than the recogniser's run tolerance.
    const stretch = ch === '(' || ch === ')' ? BRACKET_STRETCH : 1;
    const m = g.measureText(ch);
    const left = Math.ceil(m.actualBoundingBoxLeft * stretch);
    const right = Math.ceil(m.actualBoundingBoxRight * stretch);
    const drawX = cursor + left + 1;
    if (!measureOnly) {
      g.save();
      g.translate(drawX, baseline);
      g.scale(stretch, 1);
      g.fillText(ch, 0, 0);
      g.restore();
    }
    cursor = drawX + right + 1 + gap;
  }
  return [x, cursor - gap];
}

export function plainText(g, text, x, baseline, size, colour, { bold = false, align = 'left' } = {}) {
  g.font = `${bold ? 'bold ' : ''}${size}px ${FONT}`;
  g.fillStyle = rgb(colour);
  g.textBaseline = 'alphabetic';
  g.textAlign = align;
  g.fillText(text, x, baseline);
}
