// The game flow: a timed series of screens (start, rounds, screens between
// rounds) ending in the results screen; play-again starts a new game.
import { RENDER } from './screens.js';
import { rng, arithmeticPuzzle, missingOperatorPuzzle, cubePuzzle, scalesPuzzle, evaluate, missingOperatorAnswer } from './puzzles.js';

export const POINTS = { correct: 100, wrong: -50 };

/** Fills in what a scripted screen leaves out (answers, generated piles). */
export function completeDesign(design, seed) {
  const s = { ...design };
  const r = rng((s.seed ?? seed) >>> 0);
  switch (s.kind) {
    case 'arithmetic':
      if (!s.text) Object.assign(s, arithmeticPuzzle(r));
      if (s.answer === undefined) s.answer = String(Math.abs(evaluate(s.text)));
      break;
    case 'missingOperator':
      if (!s.text) Object.assign(s, missingOperatorPuzzle(r));
      if (s.answer === undefined) s.answer = missingOperatorAnswer(s.text);
      break;
    case 'cubes':
      if (!s.groups) Object.assign(s, cubePuzzle(r));
      if (s.answer === undefined) s.answer = String(s.groups.reduce((t, g) => t + g.stacks.reduce((u, k) => u + k.h, 0), 0));
      break;
    case 'scales':
      if (!s.scales) Object.assign(s, scalesPuzzle(r));
      break;
    case 'unplayed':
      if (s.code === undefined) s.code = r.pick([2, 3, 4, 5, 11]);
      if (s.answerIndex === undefined) s.answerIndex = r.int(0, 3);
      break;
    default:
  }
  return s;
}

/** The screens of one seeded game: start, then rounds with a prompt now
 *  and then between them. */
export function seededGame(seed) {
  const r = rng(seed);
  const list = [{ kind: 'start' }];
  const rounds = ['arithmetic', 'missingOperator', 'cubes', 'scales', 'arithmetic', 'unplayed'];
  for (let k = 0; k < 10; k++) {
    const between = r.pick([null, null, 'ready', 'confirm', 'next']);
    if (between && k > 0) list.push({ kind: between, variant: r.pick(['a', 'b']) === 'a' ? undefined : { ready: 'bar', confirm: 'light', next: 'flat' }[between] });
    list.push({ kind: r.pick(rounds), seed: r.int(1, 1e9) });
  }
  return list.map((s, i) => completeDesign(s, seed * 1000 + i));
}

export class Game {
  constructor({ seed = 1, script = null, gameSeconds = 90, clock = 'run', now = () => performance.now() }) {
    this.seed = seed; this.script = script; this.gameSeconds = gameSeconds; this.clock = clock; this.now = now;
    this.gameNo = 0; this.clickLog = [];
    this.newGame();
  }

  newGame() {
    const base = this.script ? this.script.map((s, i) => completeDesign(s, this.seed * 1000 + i)) : seededGame(this.seed + this.gameNo);
    this.screens = base;
    this.index = 0; this.score = 0; this.tokens = 0; this.typed = '';
    this.startedAt = this.now(); this.over = false; this.results = null;
  }

  timeLeftMs() {
    if (this.clock === 'frozen') return this.gameSeconds * 1000;
    return Math.max(0, this.gameSeconds * 1000 - (this.now() - this.startedAt));
  }

  current() {
    if (this.over) return this.results;
    return this.screens[this.index];
  }

  finish() {
    this.over = true;
    const scripted = this.screens.find((s) => s.kind === 'results');
    this.tokens = Math.floor(this.score / 150);
    this.results = scripted || { kind: 'results', score: this.score, tokens: this.tokens, strip: 998, stars: this.score >= 300 ? 181 : null, panel: 'left' };
  }

  advance() {
    this.typed = '';
    this.index++;
    if (this.index >= this.screens.length) { this.finish(); return; }
    if (this.current().kind === 'results') { this.over = true; this.results = this.current(); }
  }

  tick() {
    if (!this.over && this.clock !== 'frozen' && this.timeLeftMs() <= 0 && this.current().kind !== 'start') { this.finish(); return true; }
    return false;
  }

  render(g) {
    const design = this.current();
    const t = Math.ceil(this.timeLeftMs() / 1000);
    const st = { score: this.score, typed: this.typed, timeText: `${Math.floor(t / 60)}:${String(t % 60).padStart(2, '0')}` };
    this.screen = RENDER[design.kind](g, design, st);
    return this.screen;
  }

  /** A click at board point (x, y): returns the log entry. */
  click(x, y) {
    const sc = this.screen;
    const target = sc.targets.find((t) => x >= t.rect[0] && x <= t.rect[2] && y >= t.rect[1] && y <= t.rect[3]);
    const entry = { t: Math.round(this.now()), x, y, game: this.gameNo, screen: this.index, code: sc.code, kind: sc.kind, target: target ? target.name : null, verdict: 'miss' };
    if (target) {
      const v = target.value;
      if (v === 'again') { entry.verdict = 'again'; this.gameNo++; this.newGame(); }
      else if (v === 'continue') { entry.verdict = 'continue'; this.advance(); }
      else if (sc.kind === 'arithmetic' || sc.kind === 'cubes') {
        this.typed += v;
        if (sc.expected.startsWith(this.typed)) {
          if (this.typed.length === sc.expected.length) { entry.verdict = 'correct'; this.score += POINTS.correct; this.advance(); }
          else entry.verdict = 'partial';
        } else { entry.verdict = 'wrong'; this.score = Math.max(0, this.score + POINTS.wrong); this.advance(); }
      } else if (v === sc.expected) { entry.verdict = 'correct'; this.score += POINTS.correct; this.advance(); }
      else { entry.verdict = 'wrong'; this.score = Math.max(0, this.score + POINTS.wrong); this.advance(); }
    }
    this.clickLog.push(entry);
    return entry;
  }
}
