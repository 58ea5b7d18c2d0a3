// Starts the replica in the page and publishes window.replicaState.
//
// URL parameters:
//   seed=N          puzzles of a seeded game (default 1)
//   script=JSON     a list of screens to play instead (see README)
//   scriptUrl=URL   the same list from a file
//   screen=N        start at screen N of the list
//   clock=frozen    the game clock does not run (recordings)
//   seconds=N       length of a game (default 90)
//   report=1        every screen shown and every click with its verdict is posted to
//                   the page's server (/report), which judges a live player
import { Game } from './game.js';
import { M988 } from './sprites.js';
import { put } from './draw.js';
import { PAGE } from './layout.js';

const params = new URLSearchParams(location.search);

async function loadScript() {
  if (params.get('script')) return JSON.parse(params.get('script'));
  if (params.get('scriptUrl')) return (await fetch(params.get('scriptUrl'))).json();
  return null;
}

async function main() {
  await Promise.all([
    document.fonts.load('16px "DejaVu Sans"'), document.fonts.load('bold 16px "DejaVu Sans"'),
    document.fonts.load('16px "ReplicaSans"').catch(() => null),
  ]);
  const fontsOk = document.fonts.check('bold 16px "DejaVu Sans"') && document.fonts.check('16px "DejaVu Sans"');
  const board = document.getElementById('board');
  const g = board.getContext('2d', { willReadFrequently: true });
  g.imageSmoothingEnabled = false;
  const mark = document.getElementById('pagemark').getContext('2d');
  mark.imageSmoothingEnabled = false;
  put(mark, M988, 0, 0);

  const game = new Game({
    seed: Number(params.get('seed') || 1),
    script: await loadScript(),
    gameSeconds: Number(params.get('seconds') || 90),
    clock: params.get('clock') || 'run',
  });
  if (params.get('screen')) { game.index = Math.min(Number(params.get('screen')), game.screens.length - 1); }

  const offset = () => { const r = board.getBoundingClientRect(); return { x: Math.round(r.left), y: Math.round(r.top) }; };
  const P = (pt) => { const o = offset(); return [pt[0] + o.x, pt[1] + o.y]; };
  const R = (rc) => { const o = offset(); return [rc[0] + o.x, rc[1] + o.y, rc[2] + o.x, rc[3] + o.y]; };

  function publish() {
    const sc = game.screen;
    const pm = document.getElementById('pagemark').getBoundingClientRect();
    const rects = {};
    for (const [k, v] of Object.entries(sc.rects || {})) rects[k] = R(v);
    window.replicaState = {
      schema: 1,
      fontsOk,
      page: { width: window.innerWidth, height: window.innerHeight, board: { ...offset(), width: 848, height: 556 } },
      pageMarker: { x: Math.round(pm.left) + 11, y: Math.round(pm.top) + 11 },
      game: game.gameNo,
      screenIndex: game.over ? -1 : game.index,
      screenCount: game.screens.length,
      screen: {
        code: sc.code, kind: sc.kind, variant: sc.variant, marker: sc.marker,
        origin: P([sc.origin.x, sc.origin.y]),
        text: sc.text, expected: sc.expected, accepted: sc.accepted || [sc.expected],
        ...(sc.textSize ? { textSize: sc.textSize } : {}),
        ...(sc.lower ? { lower: sc.lower } : {}),
        ...(sc.cubes ? { cubes: sc.cubes } : {}),
        answerPoints: sc.answerPoints.map(P),
        targets: sc.targets.map((t) => ({ name: t.name, value: t.value, rect: R(t.rect), point: P(t.point), ...(t.nominal ? { nominal: P(t.nominal) } : {}) })),
        rects,
        ...(sc.cubeTops ? { cubeTops: sc.cubeTops.map((m) => ({ point: P([m.x, m.y]), scheme: m.scheme, half: m.half })) } : {}),
        ...(sc.items ? { items: sc.items.map((it) => ({ ...it, centre: P(it.centre) })) } : {}),
        ...(sc.score !== undefined ? { score: sc.score, tokens: sc.tokens } : {}),
      },
      moving: game.busy(),
      typed: game.typed,
      score: game.score,
      tokens: game.tokens,
      timeLeftMs: Math.round(game.timeLeftMs()),
      over: game.over,
      clickLog: game.clickLog.map((e) => ({ ...e, x: e.x + offset().x, y: e.y + offset().y })),
    };
    document.title = `Brain Trainer - ${sc.kind}`;
  }

  function draw() { game.paint(g); publish(); reportScreen(); }
  // while an answer's feedback shows or a screen fades in, draw every frame
  function frame() { const moving = game.animate(); draw(); if (moving) requestAnimationFrame(frame); }

  const reporting = params.get('report') === '1';
  function report(record) {
    if (reporting) fetch('/report', { method: 'POST', body: JSON.stringify({ ...record, at: Date.now() }), keepalive: true }).catch(() => {});
  }
  let reportedScreen = '';
  function reportScreen() {
    const key = `${game.gameNo}/${game.over ? -1 : game.index}`;
    if (key === reportedScreen) return;
    reportedScreen = key;
    const sc = game.screen;
    // a results screen also tells what it shows, to judge the player's statistics by
    const shown = sc.kind === 'results' ? { score: sc.score, tokens: sc.tokens } : {};
    report({ type: 'screen', game: game.gameNo, screen: game.over ? -1 : game.index, code: sc.code, kind: sc.kind, expected: sc.expected, ...shown });
  }

  function clickPage(px, py) {
    const o = offset();
    const entry = game.click(px - o.x, py - o.y);
    frame();
    return { ...entry, x: px, y: py };
  }

  board.addEventListener('click', (ev) => {
    const r = board.getBoundingClientRect();
    const entry = clickPage(Math.floor(ev.clientX - r.left) + offset().x, Math.floor(ev.clientY - r.top) + offset().y);
    report({ type: 'click', ...entry });
  });
  document.addEventListener('click', (ev) => {
    if (ev.target !== board) report({ type: 'click', verdict: 'off-board', x: ev.clientX, y: ev.clientY });
  });
  window.addEventListener('resize', publish);
  setInterval(() => { if (game.clock !== 'frozen') { game.tick(); draw(); } }, 500);

  draw();
  window.replica = {
    clickPage, state: () => window.replicaState,
    goto: (i) => { game.over = false; game.index = i; game.typed = ''; game.feedback = null; game.fade = null; draw(); return window.replicaState; },
    pageSize: PAGE,
  };
  document.body.dataset.ready = '1';
}

main().catch((e) => { document.body.dataset.error = String(e && e.stack || e); console.error(e); });
