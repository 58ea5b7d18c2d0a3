// Zandrel's main job on the game replica: records screens of the replica in headless
// Chromium, lets the program read each one as it would on the desktop (zandrel-inspect
// with a whole reading), and prints, screen by screen, what it read, what it would
// click, and whether the replica's ground truth agrees; then a summary by round kind.
//
//   node tools/play-replica/play-replica.mjs [--seed N] [--games G] [--out DIR]
//   node tools/play-replica/play-replica.mjs --kind arithmetic --count 300 --seed N
//   node tools/play-replica/play-replica.mjs --frames DIR      (screens recorded before)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const replica = path.join(root, 'replica');

function args(argv) {
  const a = {};
  for (let i = 0; i < argv.length; i++) if (argv[i].startsWith('--')) a[argv[i].slice(2)] = argv[i + 1] && !argv[i + 1].startsWith('--') ? argv[++i] : true;
  return a;
}

// Records in batches: a script travels in the page's address, whose length is limited.
async function recordScreens(entries, out) {
  const { record } = await import(path.join(replica, 'record.mjs'));
  const batch = 10;
  for (let b = 0; b * batch < entries.length; b++) await record(entries.slice(b * batch, (b + 1) * batch), out, { pagePng: false });
}

async function screensToPlay(a, out) {
  if (a.frames) return a.frames;
  const { seededGame } = await import(path.join(replica, 'src/game.js'));
  let entries = [];
  if (a.kind) {
    const list = JSON.parse(execFileSync('node', [path.join(replica, 'corpus.mjs'), '--kind', a.kind, '--count', String(a.count || 100), '--seed', String(a.seed)], { encoding: 'utf8' }));
    entries = list.map((design, i) => ({ name: `${a.kind}-${String(i).padStart(3, '0')}`, design, layout: a.layout || 'normal' }));
  } else {
    const { rng } = await import(path.join(replica, 'src/puzzles.js'));
    for (let g = 0; g < Number(a.games || 1); g++) {
      const seed = Number(a.seed) + g;
      // The game ends in its results screen.
      const r = rng(seed);
      const results = { kind: 'results', score: r.int(0, 3000), tokens: r.int(0, 40), strip: r.pick([998, 997, 996]), stars: r.pick([null, 181, 182]), panel: r.pick(['left', 'right']) };
      const screens = [...seededGame(seed), results];
      entries.push(...screens.map((design, i) => ({ name: `game${seed}-${String(i).padStart(2, '0')}-${design.kind}`, design, layout: a.layout || 'normal' })));
    }
  }
  fs.mkdirSync(out, { recursive: true });
  await recordScreens(entries, out);
  return out;
}

function describe(r) {
  const read = r.reading || {};
  const points = (read.solutionPoints || []).filter(([x, y]) => x > -1 && y > -1).map(([x, y]) => `(${x},${y})`).join(' ');
  const bits = [`code ${read.code ?? r.code ?? 0}`];
  if (read.text !== undefined) bits.push(`read "${read.text}"`);
  if (read.score !== undefined) bits.push(`score ${read.score} tokens ${read.tokens}`);
  if (read.scalesItems && read.scalesItems.length) bits.push(`${read.scalesItems.length} observations`);
  if (points) bits.push(`clicks ${points}`);
  else if (read.actions && read.actions.length) bits.push(`presses region ${read.actions[0]}`);
  else bits.push('no action');
  return bits.join(', ');
}

async function main() {
  const a = args(process.argv.slice(2));
  if (a.seed === undefined) a.seed = String(1 + Math.floor(Math.random() * 1e6));
  const inspect = a.inspect || path.join(root, 'build/default/tools/inspect/zandrel-inspect');
  if (!fs.existsSync(inspect)) throw new Error(`${inspect} is not built: run "make build" first`);
  const out = a.out || fs.mkdtempSync(path.join(os.tmpdir(), 'zandrel-replica-'));
  if (!a.frames) console.log(`Recording the replica (seed ${a.seed}) into ${out}`);
  fs.mkdirSync(out, { recursive: true });
  const folder = await screensToPlay(a, out);
  const names = fs.readdirSync(folder).filter((f) => f.endsWith('.json') && !f.endsWith('.zandrel.json')).map((f) => f.slice(0, -5)).sort();
  const byKind = {};
  const misses = [];
  for (const name of names) {
    const truth = JSON.parse(fs.readFileSync(path.join(folder, `${name}.json`), 'utf8'));
    const capture = path.join(folder, `${name}.window.png`);
    const annotated = path.join(out, `${name}.zandrel.png`);
    const hint = path.join(out, `${name}.hint.png`);
    const result = JSON.parse(execFileSync(inspect, [capture, '--truth', path.join(folder, `${name}.json`), '--annotate', annotated, '--hint', hint], { encoding: 'utf8', maxBuffer: 1 << 26 }));
    fs.writeFileSync(path.join(out, `${name}.zandrel.json`), `${JSON.stringify(result, null, 1)}\n`);
    const verdict = result.judgement.verdict;
    const kind = `${truth.kind} (code ${truth.code})`;
    byKind[kind] ||= { correct: 0, wrong: 0 };
    byKind[kind][verdict] += 1;
    if (verdict !== 'correct') misses.push(`${name}: ${result.judgement.why}`);
    const shown = truth.text !== undefined ? ` shows "${truth.text}",` : '';
    console.log(`${verdict === 'correct' ? 'ok   ' : 'WRONG'} ${name}:${shown} expects ${truth.expected}; Zandrel: ${describe(result)} - ${result.judgement.why}`);
  }
  console.log('\nBy round kind:');
  let correct = 0, wrong = 0;
  for (const [kind, c] of Object.entries(byKind).sort()) {
    console.log(`  ${kind.padEnd(28)} ${c.correct} of ${c.correct + c.wrong} correct`);
    correct += c.correct; wrong += c.wrong;
  }
  if (misses.length) console.log(`\nMisses:\n  ${misses.join('\n  ')}`);
  console.log(`\nAnnotated screens (.zandrel.png), hint pictures (.hint.png) and readings (.zandrel.json) in ${out}`);
  console.log(`${correct} passed, ${wrong} failed`);
  process.exitCode = wrong ? 1 : 0;
}

main().catch((e) => { console.error(e.message || e); process.exit(2); });
