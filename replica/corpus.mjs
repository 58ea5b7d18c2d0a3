// Writes a script of many screens of one kind, with puzzles from a seed, for the
// recorder: node corpus.mjs --kind arithmetic|missingOperator|cubes|scales|results
//   --count N --seed S > script.json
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
for (let k = 0; k < count; k++) {
  if (kind === 'results') {
    // Scores and tokens of every length the results screen shows, with each look of it.
    const digits = r.int(1, 4);
    const score = digits === 1 ? r.int(0, 9) : r.int(10 ** (digits - 1), 10 ** digits - 1);
    const tokens = r.pick([r.int(0, 9), r.int(10, 99)]);
    const stars = r.pick([null, null, 181, 182]);
    const panel = r.pick(['left', 'right', 'right']);
    list.push({ kind, score, tokens, strip: r.pick([998, 997, 996]), stars: panel === 'left' ? stars : null, panel, orange: r.pick(['below', 'below', 'above']), tint: colourDrift(r) });
  } else {
    list.push({ kind, seed: r.int(1, 1e9), tint: colourDrift(r) });
  }
}
process.stdout.write(`${JSON.stringify(list)}\n`);
