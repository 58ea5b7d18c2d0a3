// The game flow: a timed series of screens (start, rounds, screens between
// rounds) ending in the results screen; play-again starts a new game.
import { RENDER } from './screens.js';
import { rng, arithmeticPuzzle, missingOperatorPuzzle, cubePuzzle, scalesPuzzle, evaluate, fittingOperators, ANSWER_DIGITS } from './puzzles.js';

export const POINTS = { correct: 100, wrong: -50 };
/** How long an answer's tick or cross shows before the screen changes. */
export const FEEDBACK_MS = 350;

/** Fills in what a scripted screen leaves out (answers, generated piles). */
export function completeDesign(design, seed) {
  const s = { ...design };
  const r = rng((s.seed ?? seed) >>> 0);
  // where the text lands between pixels, and the drift of the colours
  const jitter = [Math.round(r.next() * 100) / 100, Math.round(r.next() * 100) / 100];
  switch (s.kind) {
    case 'arithmetic':
      if (!s.text) Object.assign(s, arithmeticPuzzle(r));
      if (s.answer === undefined) {
        // ordinary arithmetic; a negative value or an inexact division has no answer a player can type
        const v = evaluate(s.text);
        if (v < 0) throw new Error(`the expression ${s.text} has the negative value ${v}, which the keypad cannot type`);
        if (String(v).length > ANSWER_DIGITS) throw new Error(`the value ${v} of ${s.text} is longer than the answer field's ${ANSWER_DIGITS} digits`);
        s.answer = String(v);
      }
      s.jitter ??= jitter;
      break;
    case 'missingOperator':
      if (!s.text) Object.assign(s, missingOperatorPuzzle(r));
      s.accepted ??= fittingOperators(s.text);
      if (!s.accepted.length) throw new Error(`no operator makes ${s.text} true`);
      s.answer ??= s.accepted[0];
      s.jitter ??= jitter;
      break;
    case 'results':
      // the counters' size: digits 9 to 16 rows high
      s.counterSize ??= Math.round((12.5 + r.next() * 9) * 2) / 2;
      s.jitter ??= jitter;
      break;
    case 'cubes':
      if (!s.groups) {
        Object.assign(s, cubePuzzle(r));
        // the faces' colours drift by up to 4 levels per channel (the corner pictures are found within 5)
        s.drift ??= [r.int(-4, 4), r.int(-4, 4), r.int(-4, 4)];
      }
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
  return list.map((s, i) => completeDesign({ ...s, tint: colourDrift(rng(seed * 1000 + i + 7)) }, seed * 1000 + i));
}

/** A screen's colour drift: a factor -1..1 per channel (see screens.js). */
export function colourDrift(r) {
  return [0, 1, 2].map(() => Math.round((r.next() * 2 - 1) * 100) / 100);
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
    this.feedback = null; this.fade = null;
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
    this.results = scripted || { kind: 'results', score: this.score, tokens: this.tokens, strip: 998, stars: null, panel: 'right' };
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

  /** Between screens: an answer's feedback (FEEDBACK_MS), then the change
   *  of screen (a 200 to 400 ms fade). Clicks meanwhile do nothing. */
  busy() { return Boolean(this.feedback || this.fade); }

  /** Ends the screen after an answer or a button: feedback first when the
   *  answer was judged, then the fade into the next screen. */
  leave(verdict) {
    const now = this.now();
    if (verdict === 'correct' || verdict === 'wrong') this.feedback = { verdict, until: now + FEEDBACK_MS };
    else this.startFade();
  }

  startFade() {
    this.feedback = null;
    this.fade = { from: this.lastPicture, start: this.now(), duration: 200 + Math.floor(Math.random() * 201) };
    this.advance();
  }

  /** Moves feedback and fades on; true while something is moving. */
  animate() {
    const now = this.now();
    if (this.feedback && now >= this.feedback.until) this.startFade();
    if (this.fade && now >= this.fade.start + this.fade.duration) this.fade = null;
    return this.busy();
  }

  /** Draws the current screen with what is moving over it. */
  paint(g) {
    if (this.feedback) {
      // the answered screen stays, with a tick or a cross over it
      g.putImageData(this.lastPicture, 0, 0);
      const ok = this.feedback.verdict === 'correct';
      g.save();
      g.globalAlpha = 0.85;
      g.fillStyle = ok ? 'rgb(40, 170, 70)' : 'rgb(210, 50, 40)';
      g.beginPath(); g.arc(424, 278, 60, 0, Math.PI * 2); g.fill();
      g.globalAlpha = 1; g.strokeStyle = 'white'; g.lineWidth = 14; g.lineCap = 'round';
      g.beginPath();
      if (ok) { g.moveTo(394, 280); g.lineTo(416, 304); g.lineTo(456, 256); } else { g.moveTo(396, 250); g.lineTo(452, 306); g.moveTo(452, 250); g.lineTo(396, 306); }
      g.stroke();
      g.restore();
      return this.screen;
    }
    const sc = this.render(g);
    if (this.fade && this.fade.from) {
      const t = Math.min(1, (this.now() - this.fade.start) / this.fade.duration);
      const next = g.getImageData(0, 0, g.canvas.width, g.canvas.height);
      const a = this.fade.from.data, b = next.data;
      for (let i = 0; i < b.length; i += 4) for (let k = 0; k < 3; k++) b[i + k] = Math.round(a[i + k] * (1 - t) + b[i + k] * t);
      g.putImageData(next, 0, 0);
    } else this.lastPicture = g.getImageData(0, 0, g.canvas.width, g.canvas.height);
    return sc;
  }

  /** A click at board point (x, y): returns the log entry. */
  click(x, y) {
    if (this.busy()) {
      const entry = { t: Math.round(this.now()), x, y, game: this.gameNo, screen: this.index, code: this.screen.code, kind: this.screen.kind, target: null, verdict: 'busy' };
      this.clickLog.push(entry);
      return entry;
    }
    const sc = this.screen;
    const target = sc.targets.find((t) => x >= t.rect[0] && x <= t.rect[2] && y >= t.rect[1] && y <= t.rect[3]);
    const entry = { t: Math.round(this.now()), x, y, game: this.gameNo, screen: this.index, code: sc.code, kind: sc.kind, target: target ? target.name : null, verdict: 'miss' };
    if (target) {
      const v = target.value;
      if (v === 'again') { entry.verdict = 'again'; this.gameNo++; this.newGame(); this.fade = { from: this.lastPicture, start: this.now(), duration: 300 }; }
      else if (v === 'continue') { entry.verdict = 'continue'; this.leave('continue'); }
      else if (sc.kind === 'arithmetic' || sc.kind === 'cubes') {
        this.typed += v;
        if (sc.expected.startsWith(this.typed)) {
          if (this.typed.length === sc.expected.length) { entry.verdict = 'correct'; this.score += POINTS.correct; this.leave('correct'); }
          else entry.verdict = 'partial';
        } else { entry.verdict = 'wrong'; this.score = Math.max(0, this.score + POINTS.wrong); this.leave('wrong'); }
      } else if ((sc.accepted || [sc.expected]).includes(v)) { entry.verdict = 'correct'; this.score += POINTS.correct; this.leave('correct'); }
      else { entry.verdict = 'wrong'; this.score = Math.max(0, this.score + POINTS.wrong); this.leave('wrong'); }
    }
    this.clickLog.push(entry);
    return entry;
  }
}
