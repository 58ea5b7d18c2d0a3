// Checks of the replica's own pieces: the checksum and its solver, the
// puzzle makers against the program's way of reading them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { checksumBytes, solveChecksum, regionChecksum } from '../src/checksum.js';
import { countablePile } from '../src/pile.js';
import { rng, evaluate, valueOrNull, arithmeticPuzzle, missingOperatorPuzzle, fittingOperators, scalesPuzzle, cubePuzzle, determinedHeaviest, feasible } from '../src/puzzles.js';

test('checksum of known pixels', () => {
  for (const [bytes, want] of [[[0, 0, 0], 0x6C9A2460], [[255, 255, 255], 0x6C240272], [[], 0xFFFFFFFF]]) {
    assert.equal(checksumBytes(bytes), want);
  }
});

test('checksum walks rows from the top, pixels as blue, green, red', () => {
  // 1 x 2 block: red pixel above blue pixel
  const rgba = new Uint8ClampedArray([255, 0, 0, 255, 0, 0, 255, 255]);
  assert.equal(regionChecksum(rgba, 1, 0, 0, 0, 1), checksumBytes([0, 0, 255, 255, 0, 0]));
});

test('solver reaches each fixed value on blocks of the sizes used', () => {
  for (const [w, h, target] of [[96, 13, 0xF5A7AD4D], [11, 11, 0xF0DA2785], [11, 11, 0xF762718B], [11, 11, 0x9CE262FE], [11, 11, 0xD24FE032], [3, 16, 0]]) {
    const rgba = new Uint8ClampedArray(w * h * 4);
    for (let i = 0; i < rgba.length; i++) rgba[i] = (i * 37) & 255;
    const cand = [];
    for (let k = 0; k < 22; k++) for (let ch = 0; ch < 3; ch++) cand.push([k % w, (k * 3) % h, ch, 0]);
    const flipped = solveChecksum(rgba, w, h, target, cand);
    assert.equal(regionChecksum(rgba, w, 0, 0, w - 1, h - 1), target >>> 0);
    assert.ok(flipped.length <= cand.length);
  }
  assert.throws(() => solveChecksum(new Uint8ClampedArray(16), 2, 2, 0x12345678, [[0, 0, 0, 0]]), /not reachable/);
});

test('ordinary arithmetic', () => {
  for (const [t, v] of [['7x8', 56], ['(3+4)x6', 42], ['84d7', 12], ['90-27+5', 68], ['2+3x4', 14], ['20-3-2', 15], ['12d4x3', 9], ['3-8+10', 5], ['((1+2)x3-4)d5', 1], ['(2-9)x(1-4)', 21]]) assert.equal(evaluate(t), v, t);
  assert.throws(() => evaluate('7d2'), /inexact/);
});

test('arithmetic puzzles: true values, the game\'s whole grammar, answers the keypad can type', () => {
  const r = rng(99);
  const seen = { ops: new Set(), dx: 0, groups2: 0, nested: 0, negative: 0 };
  for (let i = 0; i < 2000; i++) {
    const p = arithmeticPuzzle(r);
    assert.equal(String(evaluate(p.text)), p.answer, p.text);
    assert.match(p.answer, /^[0-9]{1,3}$/, p.text);
    for (const c of p.text) if ('-+xd'.includes(c)) seen.ops.add(c);
    if (/d[0-9]+x/.test(p.text)) seen.dx++;
    if ((p.text.match(/\(/g) || []).length >= 2) seen.groups2++;
    if (p.text.includes('((')) seen.nested++;
    // a running value below zero on the way (left to right over + and -)
    if (/^[0-9]+-[0-9]+\+/.test(p.text) && evaluate(p.text.split('+')[0]) < 0) seen.negative++;
  }
  assert.equal(seen.ops.size, 4);
  for (const k of ['dx', 'groups2', 'nested', 'negative']) assert.ok(seen[k] > 20, `${k}: ${seen[k]}`);
});

test('missing-operator puzzles: every fitting operator is accepted, several blanks take one sign', () => {
  const r = rng(7);
  let several = 0, blanks = 0, brackets = 0;
  for (let i = 0; i < 500; i++) {
    const p = missingOperatorPuzzle(r);
    const [lhs, rhs] = p.text.split('=');
    const fits = [0, 1, 2, 3].filter((k) => valueOrNull(lhs.split('b').join('-+xd'[k])) === Number(rhs)).map(String);
    assert.deepEqual(p.accepted, fits, p.text);
    assert.equal(p.answer, fits[0]);
    several += fits.length > 1; blanks += lhs.split('b').length > 2; brackets += lhs.includes('(');
  }
  assert.ok(several > 5 && blanks > 20 && brackets > 50, `${several} ${blanks} ${brackets}`);
  assert.deepEqual(fittingOperators('2b2=4'), ['1', '2']);
  assert.deepEqual(fittingOperators('2b2b2=6'), ['1']);
  assert.deepEqual(fittingOperators('8b3=4'), []);
});

test('scales: what the scales decide, over positive weights', () => {
  // item 1 heavier than item 0, pair {2, 1} lighter than pair {1, 0}: item 1 is the heaviest
  const S = (l, r, tilt) => ({ left: { items: l }, right: { items: r }, tilt });
  assert.equal(determinedHeaviest([S([2, 1], [1, 0], 'right'), S([1], [0], 'left')], 3), 1);
  // one scale says nothing of the third item
  assert.equal(determinedHeaviest([S([1], [0], 'left')], 3), -1);
  // balanced: 0 + 0 = 1 and 2 < 0: 1 is the heaviest
  assert.equal(determinedHeaviest([S([0, 0], [1], 'balanced'), S([2], [0], 'right')], 3), 1);
  // 1 > 0 and 2 > 0 leave 1 and 2 open
  assert.equal(determinedHeaviest([S([1], [0], 'left'), S([2], [0], 'left')], 3), -1);
  assert.ok(!feasible([{ a: [1, -1], strict: true }, { a: [-1, 1], strict: false }], 2));
  assert.ok(feasible([{ a: [1, -1], strict: false }, { a: [-1, 1], strict: false }], 2));
});

test('scales puzzles: tilts follow the weights, the scales decide the heaviest', () => {
  const r = rng(3);
  let balanced = 0;
  for (let i = 0; i < 100; i++) {
    const p = scalesPuzzle(r);
    for (const sc of p.scales) {
      const w = (side) => side.items.reduce((t, c) => t + p.weights[c], 0);
      assert.equal(sc.tilt, w(sc.left) > w(sc.right) ? 'left' : w(sc.left) < w(sc.right) ? 'right' : 'balanced');
      balanced += sc.tilt === 'balanced';
    }
    assert.equal(Number(p.answer), p.weights.indexOf(Math.max(...p.weights)));
    assert.equal(determinedHeaviest(p.scales, p.kinds.length), Number(p.answer));
  }
  assert.ok(balanced > 5);
});

test('cube piles: count is the number of cubes, stacks past six high', () => {
  const r = rng(5);
  let tall = 0, piles = 0;
  for (let i = 0; i < 200; i++) {
    const p = cubePuzzle(r);
    const n = p.groups.flatMap((g) => g.stacks).reduce((t, s) => t + s.h, 0);
    assert.equal(p.answer, String(n));
    for (const g of p.groups) for (const s of g.stacks) { assert.equal(s.schemes.length, s.h); tall += s.h > 6; }
    piles += p.groups.some((g) => g.family === 'pile');
    const { count, countable } = countablePile(p.groups);
    assert.equal(countable, count, 'every cube shows or stands under one that shows');
  }
  assert.ok(tall > 0 && piles > 20, `${tall} ${piles}`);
});

test('countable pile: cubes under a top count, a stack wholly behind another does not', () => {
  const pile = (...stacks) => [{ slot: 1, stacks: stacks.map(([i, j, h]) => ({ i, j, h })) }];
  for (const [name, groups, countable] of [
    ['a lone stack of three', pile([0, 0, 3]), 3],
    ['a lower stack straight behind a taller one', pile([-1, -1, 2], [0, 0, 3]), 3],
    ['a taller stack straight behind a lower one', pile([-1, -1, 3], [0, 0, 1]), 4],
    ['a stack beside a taller one', pile([-1, 0, 1], [0, 0, 3]), 4],
  ]) assert.equal(countablePile(groups).countable, countable, name);
});
