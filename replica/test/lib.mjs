// Picture helpers for the checks: PNG loading and the program's searches
// (template search with tolerance and mismatch budget, colour counts,
// region checksum), written plainly after the program's rules.
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { regionChecksum } from '../src/checksum.js';

export function loadPng(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  return { w: png.width, h: png.height, data: png.data };
}

export function crop(pic, x1, y1, x2, y2) {
  const w = x2 - x1 + 1, h = y2 - y1 + 1, data = new Uint8Array(w * h * 4);
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
    const sx = x1 + x, sy = y1 + y, di = (y * w + x) * 4;
    if (sx < 0 || sy < 0 || sx >= pic.w || sy >= pic.h) { data[di + 3] = 255; continue; }
    const si = (sy * pic.w + sx) * 4;
    data[di] = pic.data[si]; data[di + 1] = pic.data[si + 1]; data[di + 2] = pic.data[si + 2]; data[di + 3] = 255;
  }
  return { w, h, data };
}

/** First match (rows from the top, columns from the left) of template t in
 *  picture p, every channel within tol, at most `budget` pixels off; the
 *  match point is (left + w/2, top + h/2). Returns null when not found. */
export function findTemplate(p, t, tol = 0, percent = 0) {
  const budget = Math.trunc(Math.fround((percent / 100) * (t.w * t.h)));
  for (let y = 0; y + t.h <= p.h; y++) {
    for (let x = 0; x + t.w <= p.w; x++) {
      let miss = 0, ok = true;
      for (let r = 0; r < t.h && ok; r++) {
        for (let i = 0; i < t.w; i++) {
          const pi = ((y + r) * p.w + x + i) * 4, ti = (r * t.w + i) * 4;
          if (Math.abs(p.data[pi] - t.data[ti]) > tol || Math.abs(p.data[pi + 1] - t.data[ti + 1]) > tol || Math.abs(p.data[pi + 2] - t.data[ti + 2]) > tol) {
            if (++miss > budget) { ok = false; break; }
          }
        }
      }
      if (ok) return [x + (t.w >> 1), y + (t.h >> 1)];
    }
  }
  return null;
}

/** Template search in an inclusive rectangle of the picture; point in the picture's coordinates. */
export function locate(p, t, rect, tol = 0, percent = 0) {
  const [x1, y1, x2, y2] = rect;
  const c = crop(p, x1, y1, x2, y2);
  const m = findTemplate(c, t, tol, percent);
  return m ? [m[0] + x1, m[1] + y1] : null;
}

export function countColour(p, rect, rgb, tol) {
  const [x1, y1, x2, y2] = rect;
  let n = 0;
  for (let y = Math.max(0, y1); y <= Math.min(p.h - 1, y2); y++) for (let x = Math.max(0, x1); x <= Math.min(p.w - 1, x2); x++) {
    const i = (y * p.w + x) * 4;
    if (Math.abs(p.data[i] - rgb[0]) <= tol && Math.abs(p.data[i + 1] - rgb[1]) <= tol && Math.abs(p.data[i + 2] - rgb[2]) <= tol) n++;
  }
  return n;
}

export function checksum(p, rect) { return regionChecksum(p.data, p.w, ...rect); }

/** Draws the 1-pixel green outline of an inclusive rectangle into p. */
export function outline(p, x1, y1, x2, y2) {
  const set = (x, y) => { if (x < 0 || y < 0 || x >= p.w || y >= p.h) return; const i = (y * p.w + x) * 4; p.data[i] = 0; p.data[i + 1] = 255; p.data[i + 2] = 0; };
  for (let x = x1; x <= x2; x++) { set(x, y1); set(x, y2); }
  for (let y = y1; y <= y2; y++) { set(x1, y); set(x2, y); }
}

export function loadRecording(dir) {
  const out = {};
  for (const f of fs.readdirSync(dir)) {
    if (!f.endsWith('.json') || f === 'templates.json') continue;
    const gt = JSON.parse(fs.readFileSync(path.join(dir, f), 'utf8'));
    if (gt.schema !== 1 || !gt.files) continue;
    out[gt.name] = { gt, file: path.join(dir, gt.files.window) };
  }
  return out;
}

const cache = new Map();
export function windowPic(rec) {
  if (!cache.has(rec.file)) cache.set(rec.file, loadPng(rec.file));
  return cache.get(rec.file);
}
