// Writes a script of many screens of one kind, with puzzles from a seed, for the
// recorder: node corpus.mjs --kind arithmetic|missingOperator|cubes|scales|results|stress|textSizes
//   --count N --seed S > script.json
// "stress" mixes the round kinds, each screen with one hardship: noise over the board,
// another window over part of it, or puzzle text at the smallest or largest size.
// "textSizes" holds only the last: arithmetic and missing-operator texts at the ends of
// the size range, mostly long ones (the smallest size), to learn their glyphs from.
// A corpus from one seed never repeats another seed's puzzles, so the glyphs can be
// learned on some seeds and the readers measured on others.
import { rng } from './src/puzzles.js';
import { colourDrift } from './src/game.js';

function args(argv) {
  const a = {};
  for (let i = 0; i < argv.length; i++) if (argv[i].startsWith('--')) a[argv[i].slice(2)] = argv[i + 1];
  return a;
}

const a = args(process.argv.slice(2));
const kind = a.kind || 'arithmetic';
const count = Number(a.count || 100);
const seed = Number(a.seed || 1);
const r = rng(seed);
const list = [];

// Scores and tokens of every length the results screen shows, with each look of it.
function resultsDesign() {
  const digits = r.int(1, 4);
  const score = digits === 1 ? r.int(0, 9) : r.int(10 ** (digits - 1), 10 ** digits - 1);
  const tokens = r.pick([r.int(0, 9), r.int(10, 99)]);
  const stars = r.pick([null, null, 181, 182]);
  const panel = r.pick(['left', 'right', 'right']);
  return { kind: 'results', score, tokens, strip: r.pick([998, 997, 996]), stars: panel === 'left' ? stars : null, panel, orange: r.pick(['below', 'below', 'above']), tint: colourDrift(r) };
}

// Texts at the ends of the size range: a short one is drawn at the largest size, a long
// one at the smallest that its box allows.
function arithmeticText(short) {
  if (short) return `${r.int(1, 9)}${r.pick(['+', 'x', '-'])}${r.int(1, 9)}`.replace(/^(\d)-(\d)$/, (m, a, b) => (Number(a) >= Number(b) ? m : `${b}-${a}`));
  // at most 40 x 9 + 50 + 99: the answer field takes three digits
  const c = r.int(10, 30), e = r.int(20, 60);
  return `(${r.int(10, 20)}+${r.int(10, 20)})x(${c}-${r.int(c - 9, c - 1)})+(${e}-${r.int(10, e - 1)})+${r.int(10, 99)}`;
}
function missingOperatorText(short) {
  const apply = (a, op, b) => (op === '+' ? a + b : op === '-' ? a - b : a * b);
  if (short) {
    const a = r.int(2, 9), b = r.int(1, 9), op = r.pick(['+', 'x']);
    return `${a}b${b}=${apply(a, op, b)}`;
  }
  const a = r.int(10, 20), b = r.int(10, 20), c = r.int(12, 19), d = r.int(2, 9), e = r.int(10, 30), op = r.pick(['+', 'x']);
  return `(${a}+${b})b(${c}-${d})+${e}=${apply(a + b, op, c - d) + e}`;
}

function stressDesign() {
  const base = r.pick(['arithmetic', 'missingOperator', 'scales', 'cubes', 'results']);
  const design = base === 'results' ? resultsDesign() : { kind: base, seed: r.int(1, 1e9), tint: colourDrift(r) };
  const hardships = ['noise', 'cover'];
  if (base === 'arithmetic' || base === 'missingOperator') hardships.push('short', 'long');
  const hardship = r.pick(hardships);
  if (hardship === 'noise') design.noise = r.pick([4, 8, 16, 32, 64]);
  if (hardship === 'cover') {
    const w = r.int(60, 320), h = r.int(50, 220);
    const x = r.int(0, 848 - w), y = r.int(0, 556 - h);
    design.cover = [x, y, x + w - 1, y + h - 1];
  }
  if (hardship === 'short' || hardship === 'long')
    design.text = base === 'arithmetic' ? arithmeticText(hardship === 'short') : missingOperatorText(hardship === 'short');
  return design;
}

function textSizesDesign() {
  const base = r.pick(['arithmetic', 'missingOperator']);
  const short = r.int(1, 4) === 1;
  const text = base === 'arithmetic' ? arithmeticText(short) : missingOperatorText(short);
  return { kind: base, seed: r.int(1, 1e9), tint: colourDrift(r), text };
}

for (let k = 0; k < count; k++) {
  if (kind === 'results') list.push(resultsDesign());
  else if (kind === 'stress') list.push(stressDesign());
  else if (kind === 'textSizes') list.push(textSizesDesign());
  else list.push({ kind, seed: r.int(1, 1e9), tint: colourDrift(r) });
}
process.stdout.write(`${JSON.stringify(list)}\n`);
