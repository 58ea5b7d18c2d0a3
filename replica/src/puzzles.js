// Puzzles of the rounds, made from a seed. Texts use the letters the
// program's reader delivers: 'x' times, 'd' divided by, 'b' the blank box.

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

/** Arithmetic round: expressions of the forms the game uses; the value is
 *  never negative, divisions are exact, at most one bracket group, and a
 *  division is never followed by a times (so grouping from the right and
 *  from the left agree). */
export function arithmeticPuzzle(r) {
  const forms = [
    () => `${r.int(2, 9)}x${r.int(2, 9)}`,
    () => `${r.int(10, 60)}+${r.int(2, 39)}`,
    () => { const a = r.int(20, 90); return `${a}-${r.int(1, a)}`; },
    () => { const b = r.int(2, 9); return `${b * r.int(2, 12)}d${b}`; },
    () => `(${r.int(1, 9)}+${r.int(1, 9)})x${r.int(2, 6)}`,
    () => { const a = r.int(2, 9), b = r.int(2, 9); return `${a}x${b}-${r.int(1, a * b)}`; },
    () => { const c = r.int(2, 5); const s = c * r.int(2, 6); const a = r.int(1, s - 1); return `(${a}+${s - a})d${c}`; },
    () => `${r.int(2, 30)}+${r.int(2, 9)}x${r.int(2, 9)}`,
  ];
  for (;;) {
    const text = r.pick(forms)();
    const v = evaluate(text);
    if (v >= 0 && text.length <= 10) return { text, answer: String(v) };
  }
}

/** Missing-operator round: "a b c = v" with one operator blank. */
export function missingOperatorPuzzle(r) {
  for (;;) {
    const a = r.int(2, 20), c = r.int(1, 12), opIndex = r.int(0, 3), op = ['-', '+', 'x', 'd'][opIndex];
    const expr = `${a}${op}${c}`;
    let v;
    try { v = evaluate(expr); } catch { continue; }
    if (v < 0) continue;
    // the blank must have exactly one fitting operator
    const fits = ['-', '+', 'x', 'd'].filter((o) => { try { return evaluate(`${a}${o}${c}`) === v; } catch { return false; } });
    if (fits.length !== 1) continue;
    return { text: `${a}b${c}=${v}`, answer: String(opIndex) };
  }
}

/** Expected answer of a missing-operator text "..b..=v": index 0..3 of the
 *  operator that fits (first one in the order - + x d). */
export function missingOperatorAnswer(text) {
  const [lhs, rhs] = text.split('=');
  for (let i = 0; i < 4; i++) {
    try { if (evaluate(lhs.split('b').join('-+xd'[i])) === Number(rhs)) return String(i); } catch { /* no fit */ }
  }
  return '';
}

/** Cube pile: a list of groups, each a list of stacks {i, j, h, schemes}
 *  (schemes bottom to top). Families whose count the program's column and
 *  hidden-top steps get right: lone stacks, stacks one behind another along
 *  the viewing diagonal with heights that drop by at most one toward the
 *  front, and a step (a stack beside a taller one, which hides half of the
 *  lower top). */
export function cubePuzzle(r) {
  const groups = [];
  const n = r.int(1, 3);
  const slots = [0, 1, 2];
  for (let g = 0; g < n; g++) {
    const slot = slots.splice(r.int(0, slots.length - 1), 1)[0];
    const fam = r.pick(['stack', 'stack', 'diag', 'diag', 'step']);
    const sch = () => r.int(0, 6);
    let stacks;
    if (fam === 'stack') {
      stacks = [{ i: 0, j: 0, h: r.int(1, 4) }];
    } else if (fam === 'diag') {
      const len = r.int(2, 3);
      let h = r.int(1, 3);
      stacks = [];
      for (let k = 0; k < len; k++) {
        stacks.push({ i: k - len + 1, j: k - len + 1, h });
        h = Math.max(1, h - r.int(0, 1));
      }
    } else {
      const h = r.int(1, 3);
      // slot 0 only steps to the right, slot 2 only to the left (room on the board)
      const right = slot === 0 ? true : slot === 2 ? false : r.next() < 0.5;
      stacks = right
        ? [{ i: -1, j: 0, h, half: 'left' }, { i: 0, j: 0, h: h + 1 }]
        : [{ i: 0, j: -1, h, half: 'right' }, { i: 0, j: 0, h: h + 1 }];
    }
    for (const s of stacks) {
      s.schemes = Array.from({ length: s.h }, sch);
      // the right half of a top is only known in six of the seven schemes
      if (s.half === 'right' && s.schemes[s.h - 1] === 6) s.schemes[s.h - 1] = r.int(0, 5);
    }
    groups.push({ slot, family: fam, stacks });
  }
  const count = groups.reduce((t, g) => t + g.stacks.reduce((u, s) => u + s.h, 0), 0);
  return { groups, answer: String(count) };
}

/** Scales: one to three scales comparing items of different weights; the
 *  question is the heaviest item. A puzzle is kept only when the
 *  observations the program makes (low / alone / pair classes, counts of
 *  high sightings) point at the heaviest item. */
export function scalesPuzzle(r) {
  for (let attempt = 0; attempt < 500; attempt++) {
    const nCand = r.int(3, 4);
    const kinds = [];
    while (kinds.length < nCand) { const k = r.int(0, 7); if (!kinds.includes(k)) kinds.push(k); }
    const weights = kinds.map(() => r.int(1, 9));
    if (new Set(weights).size !== weights.length) continue;
    const nScales = r.int(1, 3);
    const scales = [];
    for (let s = 0; s < nScales; s++) {
      const layout = () => r.pick(['single', 'single', 'pair', 'pairUpper']);
      const sideOf = (lay) => {
        const cnt = lay === 'single' ? 1 : lay === 'pair' ? 2 : 3;
        const items = Array.from({ length: cnt }, () => r.int(0, nCand - 1));
        return { layout: lay, items, mirror: items.map(() => r.next() < 0.3) };
      };
      const left = sideOf(layout()), right = sideOf(layout());
      const wl = left.items.reduce((t, c) => t + weights[c], 0);
      const wr = right.items.reduce((t, c) => t + weights[c], 0);
      if (wl === wr) continue;
      scales.push({ left, right, tilt: wl > wr ? 'left' : 'right' });
    }
    if (!scales.length) continue;
    const heaviest = weights.indexOf(Math.max(...weights));
    if (chooseLikeTheProgram(scales) !== heaviest) continue;
    return { kinds, weights, scales, answer: String(heaviest) };
  }
  throw new Error('no scales puzzle');
}

/** Observations of items on the pans as the program makes them: heights
 *  above the base and the pan's single / pair class, per slot and side. */
export function observations(scales) {
  const obs = [];
  for (const sc of scales) {
    const sides = [['left', sc.left], ['right', sc.right]];
    const pan = (name) => (sc.tilt === name ? 'heavy' : 'light');
    for (const slot of [0, 1, 2]) {
      for (const [name, side] of sides) {
        const lay = side.layout;
        const item = slot === 2 ? (lay === 'pairUpper' ? side.items[2] : undefined)
          : lay === 'single' ? (slot === 0 ? side.items[0] : undefined) : side.items[slot];
        if (item === undefined) continue;
        const q = { heavy: -16, light: -68 }[pan(name)];
        const h = -q + (slot === 2 ? 67 : 37);
        obs.push({ cand: item, alone: lay === 'single', inPair: lay === 'pair', atLow: h < 66, atHigh: h > 90, h });
      }
    }
  }
  return obs;
}

/** The program's choice: low beats alone beats pair; among low the
 *  candidate seen high least often, among alone/pair the candidate seen
 *  least often; ties keep the first. Observations are walked in the order
 *  the program makes them: scales left to right (its base search), then
 *  candidates, slots, sides. Returns the candidate index or -1. */
export function chooseLikeTheProgram(scales) {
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
    if (!best || c > cls(best) || (c === cls(best) && score < bestScore)) {
      best = o; bestScore = score; result = o.cand;
    }
  }
  return result;
}
