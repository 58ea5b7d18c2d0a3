// Puzzles of the rounds, made from a seed. Texts use the letters the
// program's reader delivers: 'x' times, 'd' divided by, 'b' the blank box.

import { countablePile } from './pile.js';

export function rng(seed) {
  let a = (seed >>> 0) || 1;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    int: (lo, hi) => lo + Math.floor(next() * (hi - lo + 1)),
    pick: (arr) => arr[Math.floor(next() * arr.length)],
  };
}

/** Value of an expression in ordinary arithmetic (brackets, then x and d
 *  left to right, then + and - left to right). Division must be exact. */
export function evaluate(text) {
  let i = 0;
  const peek = () => text[i];
  function primary() {
    if (peek() === '(') { i++; const v = sum(); if (text[i++] !== ')') throw new Error('missing )'); return v; }
    let s = '';
    while (i < text.length && /[0-9]/.test(text[i])) s += text[i++];
    if (!s) throw new Error(`number expected at ${i} in ${text}`);
    return Number(s);
  }
  function product() {
    let v = primary();
    while (peek() === 'x' || peek() === 'd') {
      const op = text[i++]; const r = primary();
      if (op === 'x') v *= r; else { if (r === 0 || v % r !== 0) throw new Error('inexact division'); v /= r; }
    }
    return v;
  }
  function sum() {
    let v = product();
    while (peek() === '+' || peek() === '-') { const op = text[i++]; const r = product(); v = op === '+' ? v + r : v - r; }
    return v;
  }
  const v = sum();
  if (i !== text.length) throw new Error(`trailing text in ${text}`);
  return v;
}

/** Value of a text, or null when it is no expression or divides inexactly. */
export function valueOrNull(text) {
  try { return evaluate(text); } catch { return null; }
}

const OPS = ['-', '+', 'x', 'd'];

/** An operand tree of the game's expressions: numbers, the four operators,
 *  brackets around any operation (nested too). Returns {text, value} with
 *  the value by ordinary arithmetic, or null when a division is inexact. */
function expressionOf(r, depth) {
  if (depth <= 0 || r.next() < 0.3) {
    const n = r.pick([r.int(1, 9), r.int(1, 9), r.int(2, 20), r.int(10, 99)]);
    return { text: String(n), value: n, atom: true };
  }
  const op = r.pick(OPS);
  let a = expressionOf(r, depth - 1), b = expressionOf(r, depth - 1);
  if (!a || !b) return null;
  if (op === 'd' && b.value !== 0 && a.value % b.value !== 0) {
    // a game divides exactly: make the left side a multiple of the right
    if (!a.atom || b.value === 0) return null;
    const m = r.int(1, 12) * b.value;
    if (m <= 0) return null;
    a = { text: String(m), value: m, atom: true };
  }
  const wrap = (e, right) => (!e.atom && (right || r.next() < 0.5) ? `(${e.text})` : e.text);
  const text = `${wrap(a, false)}${op}${wrap(b, true)}`;
  const value = valueOrNull(text);
  if (value === null) return null;
  return { text, value, atom: false };
}

/** Longest answer the answer field takes: three digits (the box is 70 px wide). */
export const ANSWER_DIGITS = 3;

/** Arithmetic round: any of the four operators, brackets (two groups,
 *  nested), "d" followed by "x", negative values on the way; the answer is
 *  never negative (the keypad has no minus key) and fits the answer field. */
export function arithmeticPuzzle(r) {
  for (;;) {
    const form = r.int(0, 19) >> 1;
    let text;
    if (form === 0 && r.next() < 0.5) { const b = r.int(2, 9); text = `${b * r.int(2, 9)}d${b}x${r.int(2, 9)}`; }
    else if (form === 1) { text = `${r.int(1, 9)}-${r.int(10, 30)}+${r.int(20, 60)}`; }
    else if (form === 2) { text = `(${r.int(1, 20)}${r.pick(OPS.slice(0, 3))}${r.int(1, 9)})x(${r.int(1, 20)}${r.pick(['-', '+'])}${r.int(1, 9)})`; }
    else if (form === 3) { text = `((${r.int(1, 9)}+${r.int(1, 9)})x${r.int(2, 5)}-${r.int(1, 9)})d${r.int(1, 3)}`; }
    else { const e = expressionOf(r, r.int(1, 3)); if (!e || e.atom) continue; text = e.text; }
    const v = valueOrNull(text);
    if (v === null || v < 0 || String(v).length > ANSWER_DIGITS || text.length > 17) continue;
    return { text, answer: String(v) };
  }
}

/** Operator keys (0 minus, 1 plus, 2 times, 3 divided by) that make a
 *  missing-operator equation true; every blank takes the same operator. */
export function fittingOperators(text) {
  const [lhs, rhs, extra] = text.split('=');
  if (extra !== undefined || rhs === undefined) return [];
  const target = valueOrNull(rhs.startsWith('-') ? `0${rhs}` : rhs);
  const out = [];
  for (let i = 0; i < 4; i++) {
    const v = valueOrNull(lhs.split('b').join(OPS[i]));
    if (v !== null && v === target) out.push(String(i));
  }
  return out;
}

/** Missing-operator round: one or more blanks (each takes the same sign),
 *  other operators and brackets around them. */
export function missingOperatorPuzzle(r) {
  for (;;) {
    const n = () => r.pick([r.int(1, 9), r.int(2, 20)]);
    const op = () => r.pick(OPS);
    const form = r.int(0, 6);
    let lhs;
    if (form <= 1) lhs = `${n()}b${n()}`;
    else if (form === 2) lhs = `${n()}b${n()}${op()}${n()}`;
    else if (form === 3) lhs = `${n()}${op()}${n()}b${n()}`;
    else if (form === 4) lhs = `(${n()}b${n()})${op()}${n()}`;
    else if (form === 5) lhs = `${n()}${op()}(${n()}b${n()})`;
    else lhs = `${n()}b${n()}b${n()}`;
    const key = r.int(0, 3);
    const v = valueOrNull(lhs.split('b').join(OPS[key]));
    if (v === null || v < 0 || v > 999) continue;
    const text = `${lhs}=${v}`;
    if (text.length > 14) continue;
    const accepted = fittingOperators(text);
    return { text, answer: accepted[0], accepted };
  }
}

/** First operator key that fits a missing-operator text, '' when none. */
export function missingOperatorAnswer(text) {
  return fittingOperators(text)[0] ?? '';
}

// ------------------------------------------------------------------ scales
/** Whether a set of linear constraints over positive weights can hold.
 *  Each constraint is {a: [coefficients], strict}: a.w > 0 (strict) or
 *  a.w >= 0. Exact (Fourier-Motzkin elimination over integers). */
export function feasible(constraints, n) {
  const gcd = (x, y) => (y ? gcd(y, x % y) : Math.abs(x));
  const norm = (c) => {
    const g = c.a.reduce((t, v) => gcd(t, v), 0) || 1;
    return { a: c.a.map((v) => v / g), strict: c.strict };
  };
  let list = [...constraints, ...Array.from({ length: n }, (_, i) => ({ a: Array.from({ length: n }, (_, k) => (k === i ? 1 : 0)), strict: true }))].map(norm);
  for (let k = 0; k < n; k++) {
    const pos = list.filter((c) => c.a[k] > 0), neg = list.filter((c) => c.a[k] < 0);
    const next = list.filter((c) => c.a[k] === 0);
    for (const p of pos) for (const q of neg) {
      next.push(norm({ a: p.a.map((v, i) => v * -q.a[k] + q.a[i] * p.a[k]), strict: p.strict || q.strict }));
    }
    const seen = new Map();
    for (const c of next) { const key = c.a.join(','); const old = seen.get(key); if (!old || (c.strict && !old.strict)) seen.set(key, c); }
    list = [...seen.values()];
  }
  return !list.some((c) => c.strict);
}

/** Constraints the scales shown put on the weights: a lower pan is
 *  heavier, a level scale balances. */
export function scaleConstraints(scales, n) {
  const out = [];
  for (const sc of scales) {
    const a = new Array(n).fill(0);
    for (const c of sc.left.items) a[c] += 1;
    for (const c of sc.right.items) a[c] -= 1;
    if (sc.tilt === 'left') out.push({ a, strict: true });
    else if (sc.tilt === 'right') out.push({ a: a.map((v) => -v), strict: true });
    else { out.push({ a, strict: false }); out.push({ a: a.map((v) => -v), strict: false }); }
  }
  return out;
}

/** The item that the scales show to be the heaviest whatever the (positive)
 *  weights, or -1 when the scales leave it open. */
export function determinedHeaviest(scales, n) {
  const base = scaleConstraints(scales, n);
  for (let x = 0; x < n; x++) {
    let all = true;
    for (let y = 0; y < n && all; y++) {
      if (y === x) continue;
      const a = new Array(n).fill(0); a[y] = 1; a[x] = -1; // w_y >= w_x still possible?
      if (feasible([...base, { a, strict: false }], n)) all = false;
    }
    if (all) return x;
  }
  return -1;
}

/** Scales: one to three scales with items of different weights (balanced
 *  scales too); the question is the heaviest item, and only puzzles whose
 *  scales decide it are asked. */
export function scalesPuzzle(r) {
  for (let attempt = 0; attempt < 20000; attempt++) {
    const nCand = r.int(3, 4);
    const kinds = [];
    while (kinds.length < nCand) { const k = r.int(0, 7); if (!kinds.includes(k)) kinds.push(k); }
    const weights = kinds.map(() => r.int(1, 9));
    const top = Math.max(...weights);
    if (weights.filter((w) => w === top).length !== 1) continue;
    const nScales = r.int(1, 3);
    const scales = [];
    const sideOf = (lay) => {
      const cnt = lay === 'single' ? 1 : lay === 'pair' ? 2 : 3;
      const items = Array.from({ length: cnt }, () => r.int(0, nCand - 1));
      return { layout: lay, items, mirror: items.map(() => r.next() < 0.3), scale: items.map(() => Math.round((0.9 + r.next() * 0.2) * 100) / 100) };
    };
    const layout = () => r.pick(['single', 'single', 'pair', 'pairUpper']);
    for (let s = 0; s < nScales; s++) {
      const left = sideOf(layout()), right = sideOf(layout());
      const wl = left.items.reduce((t, c) => t + weights[c], 0);
      const wr = right.items.reduce((t, c) => t + weights[c], 0);
      scales.push({ left, right, tilt: wl > wr ? 'left' : wl < wr ? 'right' : 'balanced' });
    }
    const answer = determinedHeaviest(scales, nCand);
    if (answer < 0) continue;
    return { kinds, weights, scales, answer: String(answer) };
  }
  throw new Error('no scales puzzle');
}

/** Observations of items on the pans as the program makes them: heights
 *  above the base and the pan's single / pair class, per slot and side. */
export function observations(scales) {
  const obs = [];
  for (const sc of scales) {
    const sides = [['left', sc.left], ['right', sc.right]];
    const pan = (name) => (sc.tilt === 'balanced' ? 'level' : sc.tilt === name ? 'heavy' : 'light');
    for (const slot of [0, 1, 2]) {
      for (const [name, side] of sides) {
        const lay = side.layout;
        const item = slot === 2 ? (lay === 'pairUpper' ? side.items[2] : undefined)
          : lay === 'single' ? (slot === 0 ? side.items[0] : undefined) : side.items[slot];
        if (item === undefined) continue;
        const q = { heavy: -16, level: -42, light: -68 }[pan(name)];
        const h = -q + (slot === 2 ? 67 : 37);
        obs.push({ cand: item, alone: lay === 'single', inPair: lay === 'pair', atLow: h < 66, atHigh: h > 90, h });
      }
    }
  }
  return obs;
}

/** The choice rule of the program's scales round over the observations of
 *  the scales shown (for comparing figures): low beats alone beats pair;
 *  among low the candidate seen high least often, among alone/pair the
 *  candidate seen least often; ties keep the first. Returns the candidate
 *  index or -1. */
export function choiceRule(scales) {
  const list = [];
  scales.forEach((sc) => {
    const obs = observations([sc]);
    const cands = [...new Set(obs.map((o) => o.cand))].sort((a, b) => a - b);
    for (const c of cands) for (const o of obs) if (o.cand === c) list.push(o);
  });
  const cls = (o) => (o.atLow ? 3 : o.alone ? 2 : o.inPair ? 1 : 0);
  const highCount = (c) => list.filter((o) => o.cand === c && o.atHigh).length;
  const count = (c) => list.filter((o) => o.cand === c).length;
  let best = null, bestScore = 0, result = -1;
  for (const o of list) {
    const c = cls(o);
    if (c === 0) continue;
    const score = c === 3 ? highCount(o.cand) : count(o.cand);
    if (!best || c > cls(best) || (c === cls(best) && score < bestScore)) { best = o; bestScore = score; result = o.cand; }
  }
  return result;
}

// ------------------------------------------------------------------- cubes
/** Cube pile: groups of stacks {i, j, h, schemes} (schemes bottom to top;
 *  i, j <= 0 are places behind the group's front place). Lone stacks up to
 *  eight high (past the reader's six), stacks along the view diagonal,
 *  steps (a stack beside a taller one, which hides half of the lower top)
 *  on either side, and random piles on a 3 x 3 ground where cubes hide
 *  behind and under others. A game asks only what a player can count: a pile
 *  with a cube that neither shows nor stands under one that shows is drawn
 *  again. */
export function cubePuzzle(r) {
  for (;;) {
    const design = cubeDesign(r);
    const { count, countable } = countablePile(design.groups);
    if (count === countable) return design;
  }
}

function cubeDesign(r) {
  const sch = () => r.int(0, 6);
  const groups = [];
  if (r.next() < 0.35) {
    // one random pile in the middle
    const stacks = [];
    const size = r.int(2, 3);
    for (let i = 1 - size; i <= 0; i++) for (let j = 1 - size; j <= 0; j++) {
      const h = r.pick([0, 1, 1, 2, 2, 3, 4]);
      if (h) stacks.push({ i, j, h });
    }
    if (!stacks.length) stacks.push({ i: 0, j: 0, h: 1 });
    groups.push({ slot: 1, family: 'pile', stacks });
  } else {
    const n = r.int(1, 3);
    const slots = [0, 1, 2];
    for (let g = 0; g < n; g++) {
      const slot = slots.splice(r.int(0, slots.length - 1), 1)[0];
      const fam = r.pick(['stack', 'stack', 'diag', 'diag', 'step']);
      let stacks;
      if (fam === 'stack') stacks = [{ i: 0, j: 0, h: r.pick([1, 2, 3, 4, 5, 6, r.int(1, 8)]) }];
      else if (fam === 'diag') {
        const len = r.int(2, 3);
        stacks = [];
        for (let k = 0; k < len; k++) stacks.push({ i: k - len + 1, j: k - len + 1, h: r.int(1, 4) });
      } else {
        const h = r.int(1, 3);
        const right = slot === 0 ? true : slot === 2 ? false : r.next() < 0.5;
        stacks = right ? [{ i: -1, j: 0, h }, { i: 0, j: 0, h: h + r.int(1, 2) }] : [{ i: 0, j: -1, h }, { i: 0, j: 0, h: h + r.int(1, 2) }];
      }
      groups.push({ slot, family: fam, stacks });
    }
  }
  for (const g of groups) for (const s of g.stacks) s.schemes = Array.from({ length: s.h }, sch);
  const count = groups.reduce((t, g) => t + g.stacks.reduce((u, s) => u + s.h, 0), 0);
  return { groups, answer: String(count) };
}
