// Checks of the replica's own pieces: the checksum and its solver, the
// puzzle makers against the program's way of reading them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { checksumBytes, solveChecksum, regionChecksum } from '../src/checksum.js';
import { rng, evaluate, arithmeticPuzzle, missingOperatorPuzzle, missingOperatorAnswer, scalesPuzzle, cubePuzzle } from '../src/puzzles.js';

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

// The program's evaluator: split at '+', then '-', then 'd', then 'x'; one bracket group.
function programValue(text) {
  const num = (t) => parseInt(t, 10) || 0;
  const split = (t, c) => t.split(c).filter(Boolean);
  const prod = (t) => split(t, 'x').reduce((v, p, i) => (i ? v * num(p) : num(p)), 0);
  const quot = (t) => split(t, 'd').reduce((v, p, i) => { if (!i) return prod(p); const d = prod(p); return d ? Math.trunc(v / d) : v; }, 0);
  const diff = (t) => split(t, '-').reduce((v, p, i) => (i ? v - quot(p) : quot(p)), 0);
  const sum = (t) => split(t, '+').reduce((v, p) => v + diff(p), 0);
  const p = `0+${text}+0`, parts = p.split(/[()]/).filter(Boolean);
  return sum(parts.length === 3 ? `${parts[0]}${sum(parts[1])}${parts[2]}` : p.replace(/[()]/g, ''));
}

test('ordinary arithmetic', () => {
  for (const [t, v] of [['7x8', 56], ['(3+4)x6', 42], ['84d7', 12], ['90-27+5', 68], ['2+3x4', 14], ['20-3-2', 15]]) assert.equal(evaluate(t), v, t);
  assert.throws(() => evaluate('7d2'), /inexact/);
});

test('arithmetic puzzles read the same by the program, answers of at most three digits', () => {
  const r = rng(99);
  for (let i = 0; i < 400; i++) {
    const p = arithmeticPuzzle(r);
    assert.equal(String(programValue(p.text)), p.answer, p.text);
    assert.ok(p.answer.length <= 3 && !p.answer.startsWith('-'), p.text);
  }
});

test('missing-operator puzzles: the program\'s first fitting operator is the answer', () => {
  const r = rng(7);
  for (let i = 0; i < 300; i++) {
    const p = missingOperatorPuzzle(r);
    const [lhs, rhs] = p.text.split('=');
    const first = [0, 1, 2, 3].find((k) => programValue(lhs.replace('b', '-+xd'[k])) === Number(rhs));
    assert.equal(String(first), p.answer, p.text);
    assert.equal(missingOperatorAnswer(p.text), p.answer);
  }
});

test('scales puzzles: tilts follow the weights, the answer is the heaviest', () => {
  const r = rng(3);
  for (let i = 0; i < 100; i++) {
    const p = scalesPuzzle(r);
    for (const sc of p.scales) {
      const w = (side) => side.items.reduce((t, c) => t + p.weights[c], 0);
      assert.equal(sc.tilt, w(sc.left) > w(sc.right) ? 'left' : 'right');
    }
    assert.equal(Number(p.answer), p.weights.indexOf(Math.max(...p.weights)));
  }
});

test('cube piles: count is the number of cubes, at most three digits', () => {
  const r = rng(5);
  for (let i = 0; i < 200; i++) {
    const p = cubePuzzle(r);
    const n = p.groups.flatMap((g) => g.stacks).reduce((t, s) => t + s.h, 0);
    assert.equal(p.answer, String(n));
    for (const g of p.groups) for (const s of g.stacks) assert.equal(s.schemes.length, s.h);
  }
});
