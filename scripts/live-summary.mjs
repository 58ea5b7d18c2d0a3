// Sums up a live run from the replica's report (every screen shown, every click with
// its verdict) and Zandrel's sampled usage: the verdicts by round kind, clicks off the
// game board, "Play Again" presses, the games, best score and tokens the replica's
// results screens showed beside the statistics Zandrel counted, the time from a
// round's screen to Zandrel's first click on it, clicks after the player's hold, the
// presses the harness's cover window received and the play after it, CPU and resident
// memory, and on a run of two monitors which one the browser stood on. The verdicts of
// rounds whose colours went past what Zandrel's readers accept (the replica's
// pastTolerance) are also counted apart. Prints them and writes them to summary.json in
// the run's folder. Exits 1 when the cover received a press, or was asked for
// (cover.txt exists) and never stood, and when a run of two monitors (monitors.txt
// exists) did not find the browser on the second.
//   node scripts/live-summary.mjs RUN_FOLDER
import fs from "node:fs";
import path from "node:path";

const dir = process.argv[2];
const read = (name) => (fs.existsSync(path.join(dir, name)) ? fs.readFileSync(path.join(dir, name), "utf8") : "");
const reports = read("report.jsonl").split("\n").filter(Boolean).map((l) => JSON.parse(l));
const holdReleased = Number(read("hold-released.txt").trim()) || 0;
// The cover's log (tools/live/cover.cpp): when it stood, and the presses it received.
const coverAsked = fs.existsSync(path.join(dir, "cover.txt"));
const coverLines = read("cover.txt").split("\n").filter(Boolean).map((l) => l.split(" "));
const coveredAt = Number(coverLines.find((l) => l[0] === "cover")?.[1]) || 0;
const uncoveredAt = Number(coverLines.find((l) => l[0] === "uncover")?.[1]) || 0;
const coverPresses = coverLines.filter((l) => l[0] === "press").length;
// The harness's record of the monitors: "monitors N" and "browser M" (0: not found).
const monitorsAsked = fs.existsSync(path.join(dir, "monitors.txt"));
const monitorLines = Object.fromEntries(read("monitors.txt").split("\n").filter(Boolean).map((l) => l.split(" ")));

const played = new Set(["arithmetic", "missingOperator", "scales", "cubes"]);
const rounds = new Map();
let offBoard = 0, playAgain = 0, clicksAfterHold = 0;
// On the board after the cover went: clicks, and the rounds answered then.
let clicksAfterCover = 0;
const answeredAfterCover = new Map();
// The games as the replica ended them: results screens with their score and tokens.
const games = new Map();
for (const r of reports) {
  if (r.type === "screen" && r.kind === "results" && r.score !== undefined) games.set(r.game, r);
  if (r.type === "click") {
    if (r.verdict === "off-board") offBoard++;
    if (r.target === "play again") playAgain++;
    if (holdReleased && r.at > holdReleased) clicksAfterHold++;
    if (uncoveredAt && r.at > uncoveredAt) {
      clicksAfterCover++;
      // A round's verdict is its last answer's: a wrong key anywhere makes it wrong.
      const key = r.game + "/" + r.screen;
      const before = answeredAfterCover.get(key);
      if (before !== "wrong" && (r.verdict === "wrong" || r.verdict === "correct" || !before)) answeredAfterCover.set(key, r.verdict);
    }
  }
  if (r.screen < 0 || !played.has(r.kind)) continue;
  const key = r.game + "/" + r.screen;
  const round = rounds.get(key) || { kind: r.kind, verdict: "unanswered", shownAt: 0, firstClickAt: 0, past: false };
  if (r.type === "screen") {
    round.shownAt = r.at;
    // some drawn element's colours went past what Zandrel's readers accept
    round.past = Array.isArray(r.pastTolerance) && r.pastTolerance.length > 0;
  }
  if (r.type === "click") {
    if (!round.firstClickAt) round.firstClickAt = r.at;
    if (r.verdict === "wrong" || (r.verdict === "correct" && round.verdict !== "wrong")) round.verdict = r.verdict;
  }
  rounds.set(key, round);
}

const kinds = {};
const firstClicks = [];
for (const round of rounds.values()) {
  kinds[round.kind] ??= { correct: 0, wrong: 0, unanswered: 0, past: { correct: 0, wrong: 0, unanswered: 0 } };
  kinds[round.kind][round.verdict]++;
  if (round.past) kinds[round.kind].past[round.verdict]++;
  if (round.shownAt && round.firstClickAt) firstClicks.push(round.firstClickAt - round.shownAt);
}
firstClicks.sort((a, b) => a - b);

// CPU over the sampled span (from the first sample to the last) and the largest
// resident size seen.
const samples = read("usage.txt").split("\n").filter(Boolean).map((l) => l.split(" ").map(Number));
let cpuPercent = null, residentMB = null;
if (samples.length >= 2) {
  const [t0, c0] = samples[0], [t1, c1] = samples[samples.length - 1];
  const ticksPerSecond = 100;  // USER_HZ on Linux
  cpuPercent = t1 > t0 ? (100 * (c1 - c0)) / ticksPerSecond / (t1 - t0) : null;
  residentMB = Math.max(...samples.map((s) => s[2] || 0)) / 1024;
}

const wrong = Object.values(kinds).reduce((n, k) => n + k.wrong, 0);
const replica = {
  games: games.size,
  hiScore: Math.max(0, ...[...games.values()].map((g) => g.score)),
  tokens: [...games.values()].reduce((n, g) => n + g.tokens, 0),
};
// Zandrel's own statistics, from the last line it printed.
const said = read("zandrel.log").match(/games (\d+), high score (\d+), tokens (\d+)/);
const zandrel = said ? { games: Number(said[1]), hiScore: Number(said[2]), tokens: Number(said[3]) } : null;
const summary = {
  kinds, wrong, offBoard, playAgain, replica, zandrel,
  firstClickMs: firstClicks.length
    ? { rounds: firstClicks.length, median: firstClicks[Math.floor(firstClicks.length / 2)], worst: firstClicks.at(-1) }
    : null,
  hold: holdReleased ? { clicksAfter: clicksAfterHold } : null,
  cover: coverAsked
    ? {
        stood: coveredAt > 0 && uncoveredAt > 0,
        seconds: coveredAt && uncoveredAt ? (uncoveredAt - coveredAt) / 1000 : 0,
        clicks: coverPresses,
        clicksAfter: clicksAfterCover,
        correctAfter: [...answeredAfterCover.values()].filter((v) => v === "correct").length,
      }
    : null,
  monitors: monitorsAsked
    ? { count: Number(monitorLines.monitors) || 0, browserOn: Number(monitorLines.browser) || 0 }
    : null,
  cpuPercent, residentMB,
  sampledSeconds: samples.length >= 2 ? samples.at(-1)[0] - samples[0][0] : 0,
};
fs.writeFileSync(path.join(dir, "summary.json"), JSON.stringify(summary, null, 2) + "\n");

for (const [kind, c] of Object.entries(kinds).sort())
  console.log("  " + kind.padEnd(16) + " correct " + c.correct + ", wrong " + c.wrong + ", unanswered " + c.unanswered +
              "; of them past tolerance: correct " + c.past.correct + ", wrong " + c.past.wrong + ", unanswered " + c.past.unanswered);
console.log("  clicks off the game board: " + offBoard + "; Play Again pressed: " + playAgain);
const stats = (s) => (s ? `${s.games} games, best score ${s.hiScore}, ${s.tokens} tokens` : "nothing printed");
console.log("  the replica: " + stats(replica) + "; Zandrel counted: " + stats(zandrel));
if (summary.firstClickMs)
  console.log(`  from a round's screen to Zandrel's first click: median ${summary.firstClickMs.median} ms, worst ${summary.firstClickMs.worst} ms (${summary.firstClickMs.rounds} rounds, at the player's pace)`);
if (summary.hold) console.log("  clicks after the player's 4 s hold: " + clicksAfterHold);
if (summary.cover) {
  const c = summary.cover;
  console.log("  clicks on the cover: " + c.clicks);
  console.log(c.stood
    ? `  the cover stood ${c.seconds.toFixed(1)} s; after it: ${c.clicksAfter} clicks on the board, ${c.correctAfter} answered correctly`
    : "  the cover never stood over the browser (see cover.log)");
  // Zandrel's console front prints its state texts.
  const said = read("zandrel.log");
  if (said.includes("slot 0:")) console.log("  Zandrel showed \"Game covered\": " + (said.includes("slot 0: Game covered") ? "yes" : "no"));
  if (c.clicks !== 0 || !c.stood) process.exitCode = 1;
}
if (summary.monitors) {
  const m = summary.monitors;
  console.log(m.browserOn
    ? `  monitors: ${m.count}, browser on monitor ${m.browserOn}`
    : `  monitors: ${m.count}, the browser's window was never found`);
  if (m.count !== 2 || m.browserOn !== 2) process.exitCode = 1;
}
if (cpuPercent !== null)
  console.log(`  Zandrel over ${summary.sampledSeconds.toFixed(0)} s: CPU ${cpuPercent.toFixed(1)} % of one core, resident memory up to ${residentMB.toFixed(1)} MB`);
