// Zandrel's main job on the game replica: records screens of the replica in headless
// Chromium, lets the program read each one as it would on the desktop (zandrel-inspect
// with a whole reading), and prints, screen by screen, what it read, what it would
// click, and what the game makes of those clicks; then a summary by round kind:
//   correct     the clicks enter an answer the game accepts (or press the control shown)
//   wrong       a click the game takes as a wrong answer (or a press beside every control)
//   incomplete  the clicks enter only the beginning of the answer (the round waits)
//   none        no answer and no press: the round runs out unanswered
// Cube piles are counted apart when some cube hides behind or under others or a stack
// is higher than six, scales beside the choice rule's own pick. --browser firefox has
// the pages drawn by Firefox ESR (replica/firefox.mjs) in the same window frames.
//
//   node tools/play-replica/play-replica.mjs [--seed N] [--games G] [--out DIR]
//   node tools/play-replica/play-replica.mjs --kind arithmetic --count 300 --seed N
//   node tools/play-replica/play-replica.mjs --script screens.json  (scripted screens, replica/README.md)
//   node tools/play-replica/play-replica.mjs --frames DIR      (screens recorded before)
//   node tools/play-replica/play-replica.mjs --kind arithmetic --count 100 --seed N --browser firefox
//   node tools/play-replica/play-replica.mjs --kind cubes --count 100 --seed N --scale 150   (a scaled display)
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

async function recordScreens(entries, out, browser, scale) {
  const { record } = await import(path.join(replica, 'record.mjs'));
  await record(entries, out, { pagePng: false, browser, scale });
}

async function screensToPlay(a, out) {
  if (a.frames) return a.frames;
  const { seededGame } = await import(path.join(replica, 'src/game.js'));
  let entries = [];
  if (a.script) {
    const list = JSON.parse(fs.readFileSync(a.script, 'utf8'));
    entries = list.map((design, i) => ({ name: `script-${String(i).padStart(3, '0')}-${design.kind}`, design, layout: a.layout || 'normal' }));
  } else if (a.kind) {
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
  const scale = Number(a.scale || 100) / 100;
  await recordScreens(entries, out, a.browser || 'chromium', scale);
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

const inside = ([x, y], r) => x >= r[0] && y >= r[1] && x <= r[2] && y <= r[3];

/** What the game makes of Zandrel's reading of one screen. */
export function judge(truth, result) {
  const read = result.reading || {};
  const points = (read.solutionPoints || []).filter(([x, y]) => x > -1 && y > -1);
  const actions = read.actions || [];
  const answers = [6, 7, 8, 9].includes(truth.code);
  if (answers) {
    if (!actions.includes(7) || !points.length) {
      if (actions.length) return { verdict: 'wrong', why: `presses region ${actions[0]} on a round` };
      return { verdict: 'none', why: 'no answer' };
    }
    let typed = '';
    for (const p of points) {
      const t = truth.targets.find((x) => inside(p, x.rect));
      if (!t) return { verdict: 'wrong', why: `clicks (${p}) beside every key`, typed };
      typed += t.value;
      if (truth.code === 7 || truth.code === 6) break; // one click answers
    }
    const accepted = truth.accepted || [truth.expected];
    if (accepted.includes(typed)) return { verdict: 'correct', why: `enters ${typed}`, typed };
    // the answer field takes three keys: a longer answer begun can never be finished
    if (truth.expected.length > 3 && accepted.some((a) => a.startsWith(typed))) return { verdict: 'wrong', why: `begins ${truth.expected}, longer than the answer field, with ${typed}`, typed };
    if (accepted.some((a) => a.startsWith(typed))) return { verdict: 'incomplete', why: `enters ${typed} of ${truth.expected}`, typed };
    return { verdict: 'wrong', why: `enters ${typed}, the game wants ${accepted.join(' or ')}`, typed };
  }
  // Screens between rounds: the inspect tool judges the pressed region.
  const j = result.judgement || { verdict: 'wrong', why: 'not judged' };
  if (j.verdict !== 'correct' && !actions.length) return { verdict: 'none', why: j.why };
  return { verdict: j.verdict, why: j.why };
}

/** The group a screen's figures are counted in: its kind, and whether some drawn
 *  element's colours went past what the readers accept. */
function groupOf(truth, layout) {
  let kind = `${truth.kind} (code ${truth.code}) ${layout}${truth.browser && truth.browser !== 'chromium' ? ` ${truth.browser}` : ''}${truth.displayScale ? ` at ${truth.displayScale} %` : ''}`;
  if (truth.pastTolerance) kind += truth.pastTolerance.length ? ' past tolerance' : ' within tolerance';
  // the player's pointer on a control, or the game's banner or dialog over the board
  if (truth.pointer) kind += ` ${truth.pointer.state}`;
  if (truth.overlay) kind += ` ${truth.overlay.kind}`;
  if (truth.smoothCounters) kind += ' smooth counters';
  // an answer longer than the answer field: left alone is the right outcome
  if ([8, 9].includes(truth.code) && typeof truth.expected === 'string' && truth.expected.length > 3) kind += ' longer than the field';
  if (truth.code === 9 && truth.cubes) {
    if (truth.cubes.tallest > 6) kind += ' past limits';
    else if (truth.cubes.countable !== undefined && truth.cubes.countable < truth.cubes.count) kind += ' uncountable';
    else if (truth.cubes.visible < truth.cubes.count) kind += ' hidden cubes';
  }
  return kind;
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
  // Screens of a committed set that the program is known to answer wrongly, one name a
  // line with the reason after it: reported, but they do not fail the run.
  const knownFile = path.join(folder, 'known-wrong.txt');
  const known = new Map(fs.existsSync(knownFile) ? fs.readFileSync(knownFile, 'utf8').split('\n').filter((l) => l.trim() && !l.startsWith('#')).map((l) => [l.split(/\s+/)[0], l]) : []);
  let knownWrong = 0;
  for (const name of names) {
    const truth = JSON.parse(fs.readFileSync(path.join(folder, `${name}.json`), 'utf8'));
    const capture = path.join(folder, `${name}.window.png`);
    const annotated = path.join(out, `${name}.zandrel.png`);
    const hint = path.join(out, `${name}.hint.png`);
    const result = JSON.parse(execFileSync(inspect, [capture, '--truth', path.join(folder, `${name}.json`), '--annotate', annotated, '--hint', hint], { encoding: 'utf8', maxBuffer: 1 << 26 }));
    const j = judge(truth, result);
    const kind = groupOf(truth, truth.layout || 'normal');
    byKind[kind] ||= { correct: 0, wrong: 0, incomplete: 0, none: 0, rule: 0 };
    byKind[kind][j.verdict] += 1;
    if (truth.code === 7 && truth.design) {
      // the choice rule over the observations the scales shown allow (the design, completed from its seed)
      const { choiceRule } = await import(path.join(replica, 'src/puzzles.js'));
      const { completeDesign } = await import(path.join(replica, 'src/game.js'));
      const full = truth.design.scales ? truth.design : completeDesign(truth.design, 0);
      if (String(choiceRule(full.scales)) === truth.expected) byKind[kind].rule += 1;
    }
    result.verdict = j;
    fs.writeFileSync(path.join(out, `${name}.zandrel.json`), `${JSON.stringify(result, null, 1)}\n`);
    if (j.verdict === 'wrong' && known.has(name)) knownWrong += 1;
    const past = truth.pastTolerance && truth.pastTolerance.length ? ` [past tolerance: ${truth.pastTolerance.join(' ')}]` : '';
    if (j.verdict !== 'correct') misses.push(`${name} (${j.verdict}${known.has(name) ? ', known' : ''}): shows "${truth.text}", ${j.why}${past}`);
    const shown = truth.text !== undefined ? ` shows "${truth.text}",` : '';
    const mark = { correct: 'ok   ', wrong: 'WRONG', incomplete: 'PART ', none: 'none ' }[j.verdict];
    console.log(`${mark} ${name}:${shown} expects ${truth.expected}; Zandrel: ${describe(result)} - ${j.why}`);
  }
  console.log('\nBy round kind:           correct  wrong  incomplete  none  (scales: the choice rule alone)');
  const total = { correct: 0, wrong: 0, incomplete: 0, none: 0 };
  for (const [kind, c] of Object.entries(byKind).sort()) {
    const n = c.correct + c.wrong + c.incomplete + c.none;
    const rule = kind.startsWith('scales') ? `  rule ${c.rule} of ${n}` : '';
    console.log(`  ${kind.padEnd(40)} ${String(c.correct).padStart(4)} ${String(c.wrong).padStart(6)} ${String(c.incomplete).padStart(6)} ${String(c.none).padStart(6)}  of ${n}${rule}`);
    for (const k of Object.keys(total)) total[k] += c[k];
  }
  if (misses.length) console.log(`\nNot correct:\n  ${misses.join('\n  ')}`);
  console.log(`\nAnnotated screens (.zandrel.png), hint pictures (.hint.png) and readings (.zandrel.json) in ${out}`);
  console.log(`${total.correct} correct, ${total.wrong} wrong clicks, ${total.incomplete} incomplete, ${total.none} without answer`);
  if (known.size) console.log(`${knownWrong} of the wrong clicks on screens listed in ${knownFile}`);
  // a wrong click fails the run (unless the screen is listed as known); a round left unanswered does not
  process.exitCode = total.wrong > knownWrong ? 1 : 0;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((e) => { console.error(e.message || e); process.exit(2); });
}
