// Named sets of screens for the recorder. Each entry: name (file stem),
// design (a screen of the replica's script format), layout (window layout).

const A = (name, design, layout = 'normal') => ({ name, design, layout });

/** The committed fixture set: every screen kind, a few puzzles each. */
export const FIXTURES = [
  A('code01-start', { kind: 'start' }),
  A('code01-start-maximised', { kind: 'start' }, 'maximised'),
  A('code02-unplayed', { kind: 'unplayed', code: 2, answerIndex: 1 }),
  A('code03-unplayed', { kind: 'unplayed', code: 3, answerIndex: 2 }),
  A('code04-unplayed', { kind: 'unplayed', code: 4, answerIndex: 0 }),
  A('code05-unplayed', { kind: 'unplayed', code: 5, answerIndex: 3 }),
  A('code06-missingop-a', { kind: 'missingOperator', text: '6b3=2' }),
  A('code06-missingop-b', { kind: 'missingOperator', text: '12b4=16' }),
  A('code06-missingop-c', { kind: 'missingOperator', text: '(3+4)b2=14' }),
  A('code06-missingop-d', { kind: 'missingOperator', text: '15b9-2=4' }),
  A('code06-missingop-blanks', { kind: 'missingOperator', text: '2b2b2=6' }),
  A('code06-missingop-two', { kind: 'missingOperator', text: '2b2=4' }),
  A('code06-missingop-maximised', { kind: 'missingOperator', text: '9b4=36' }, 'maximised'),
  A('code07-scales-a', { kind: 'scales', seed: 11 }),
  A('code07-scales-b', { kind: 'scales', seed: 12, marker: 209 }),
  A('code07-scales-special', {
    kind: 'scales', kinds: [4, 5, 6, 7], weights: [2, 9, 4, 6], answer: '1',
    scales: [
      { left: { layout: 'single', items: [1], mirror: [false] }, right: { layout: 'single', items: [0], mirror: [true] }, tilt: 'left' },
      { left: { layout: 'pair', items: [2, 2], mirror: [false, true] }, right: { layout: 'single', items: [1], mirror: [false] }, tilt: 'right' },
      { left: { layout: 'single', items: [1], mirror: [false] }, right: { layout: 'single', items: [3], mirror: [true] }, tilt: 'left' },
    ],
  }),
  A('code07-scales-balanced', {
    kind: 'scales', kinds: [0, 1, 2], weights: [3, 6, 5], answer: '1',
    scales: [
      { left: { layout: 'pair', items: [0, 0], mirror: [false, true], scale: [1, 0.92] }, right: { layout: 'single', items: [1], mirror: [false], scale: [1.08] }, tilt: 'balanced' },
      { left: { layout: 'single', items: [2], mirror: [true], scale: [0.95] }, right: { layout: 'pair', items: [0, 0], mirror: [false, false], scale: [1, 1] }, tilt: 'right' },
    ],
  }),
  A('code07-scales-rescaled', {
    kind: 'scales', kinds: [6, 3, 2], weights: [5, 3, 2], answer: '0',
    scales: [
      { left: { layout: 'pairUpper', items: [2, 0, 0], mirror: [false, true, false], scale: [0.94, 1.03, 1.1] }, right: { layout: 'pair', items: [0, 1], mirror: [false, false], scale: [0.9, 0.91] }, tilt: 'left' },
      { left: { layout: 'single', items: [1], mirror: [true], scale: [0.9] }, right: { layout: 'single', items: [2], mirror: [false], scale: [1.1] }, tilt: 'left' },
      { left: { layout: 'single', items: [0], mirror: [false], scale: [1.09] }, right: { layout: 'pair', items: [1, 2], mirror: [true, false], scale: [1.08, 0.92] }, tilt: 'balanced' },
    ],
  }),
  A('code07-scales-maximised', { kind: 'scales', seed: 13 }, 'maximised'),
  A('code08-arith-a', { kind: 'arithmetic', text: '7x8' }),
  A('code08-arith-b', { kind: 'arithmetic', text: '(3+4)x6' }),
  A('code08-arith-c', { kind: 'arithmetic', text: '84d7' }),
  A('code08-arith-d', { kind: 'arithmetic', text: '90-27+5' }),
  A('code08-arith-long', { kind: 'arithmetic', text: '(7-2)x(9-3)+1' }),
  A('code08-arith-zero', { kind: 'arithmetic', variant: 'zero', text: '9x0' }),
  A('code08-arith-maximised', { kind: 'arithmetic', text: '(12+36)d8' }, 'maximised'),
  A('code09-cubes-a', { kind: 'cubes', seed: 21 }),
  A('code09-cubes-b', { kind: 'cubes', seed: 22 }),
  A('code09-cubes-c', { kind: 'cubes', seed: 23 }),
  A('code09-cubes-maximised', { kind: 'cubes', seed: 24 }, 'maximised'),
  A('code09-cubes-steps', {
    kind: 'cubes', groups: [
      { slot: 0, family: 'step', stacks: [{ i: -1, j: 0, h: 1, schemes: [0] }, { i: 0, j: 0, h: 2, schemes: [1, 2] }] },
      { slot: 2, family: 'step', stacks: [{ i: 0, j: -1, h: 2, schemes: [3, 4] }, { i: 0, j: 0, h: 3, schemes: [5, 6, 0] }] },
      { slot: 1, family: 'diag', stacks: [{ i: -1, j: -1, h: 2, schemes: [2, 6] }, { i: 0, j: 0, h: 1, schemes: [3] }] },
    ],
  }),
  A('code10-confirm', { kind: 'confirm' }),
  A('code10-confirm-light', { kind: 'confirm', variant: 'light' }),
  A('code11-unplayed', { kind: 'unplayed', code: 11, answerIndex: 2 }),
  A('code12-results-998', { kind: 'results', score: 1250, tokens: 8, strip: 998, stars: null, panel: 'left' }),
  A('code12-results-counted', { kind: 'results', score: 860, tokens: 5, strip: 998, stars: null }),
  A('code12-results-orange-above', { kind: 'results', score: 2040, tokens: 13, strip: 996, stars: null, orange: 'above' }),
  A('code12-results-997-stars181', { kind: 'results', score: 2300, tokens: 15, strip: 997, stars: 181, panel: 'left' }),
  A('code12-results-996-stars182', { kind: 'results', score: 940, tokens: 6, strip: 996, stars: 182, panel: 'left' }),
  A('code12-results-right', { kind: 'results', score: 470, tokens: 3, strip: 998, stars: null, panel: 'right' }),
  A('code12-results-marker180', { kind: 'results', score: 3105, tokens: 20, strip: null, stars: 181, panel: 'left' }),
  A('code13-ready', { kind: 'ready' }),
  A('code13-ready-bar', { kind: 'ready', variant: 'bar' }),
  A('code14-next', { kind: 'next' }),
  A('code14-next-flat', { kind: 'next', variant: 'flat' }),
];

/** The set for the replica's own checks (test.sh): what the template
 *  checks need, less a few extra puzzles. */
export const smallFilter = (f) => /start$|missingop-a|scales-a|scales-b|scales-special|arith-a|arith-zero|cubes-a|cubes-steps|confirm|results|code0[2-5]|code11|ready|next|maximised|cubes-scheme/.test(f.name);

/** Cube coverage: the six cube schemes of the right half and seven of the
 *  left half, each on a step (used to cut every cube template). */
export const CUBE_SCHEMES_SET = [0, 1, 2, 3, 4, 5, 6].map((s) => A(`cubes-scheme${s}`, {
  kind: 'cubes', groups: [
    { slot: 0, family: 'step', stacks: [{ i: -1, j: 0, h: 1, schemes: [s] }, { i: 0, j: 0, h: 2, schemes: [(s + 1) % 7, (s + 2) % 7] }] },
    { slot: 2, family: 'step', stacks: [{ i: 0, j: -1, h: 1, schemes: [s] }, { i: 0, j: 0, h: 2, schemes: [(s + 3) % 7, (s + 4) % 7] }] },
    { slot: 1, family: 'stack', stacks: [{ i: 0, j: 0, h: 1, schemes: [s] }] },
  ],
}));

FIXTURES.push(...CUBE_SCHEMES_SET);
export const SMALL = FIXTURES.filter(smallFilter);

/** Puzzle texts for the pages drawn by Firefox (record.mjs --browser firefox): the
 *  sizes and glyphs where its text first read wrong, and both window layouts. */
export const FIREFOX_TEXT = [
  A('firefox-arith-brackets', { kind: 'arithmetic', text: '(3+5)x5' }),
  A('firefox-arith-divide', { kind: 'arithmetic', text: '48d6' }),
  A('firefox-arith-long', { kind: 'arithmetic', text: '100-(20+30)' }),
  A('firefox-arith-times', { kind: 'arithmetic', text: '7x8' }),
  A('firefox-missingop-a', { kind: 'missingOperator', text: '13b7=91' }),
  A('firefox-missingop-b', { kind: 'missingOperator', text: '36b6=6' }),
  A('firefox-missingop-maximised', { kind: 'missingOperator', text: '3b4=12' }, 'maximised'),
  A('firefox-arith-maximised', { kind: 'arithmetic', text: '(12+8)d4' }, 'maximised'),
];

/** The results card as the game shows it at the end of a game (game.js finish(): its
 *  counters at the default size and not moved within a pixel): every digit at every
 *  place of the score after each first digit, and the tokens from 0 to 99. Two rounds
 *  come first, so that a page drawn enlarged is placed on a screen with edges enough
 *  and the flat cards are sampled as it was. A digit's shape depends on the sub-pixel
 *  offset its place and the first digit give it, and on the display's scale. */
const GAME_OVER = { kind: 'results', strip: 998, stars: null, panel: 'right', counterSize: 14, jitter: [0, 0] };
export const GAME_OVER_CARDS = [
  A('cards-0-round', { kind: 'arithmetic', text: '(12+36)d8' }),
  A('cards-1-round', { kind: 'arithmetic', text: '7x8' }),
  ...Array.from({ length: 90 }, (_, k) => {
    const first = 1 + Math.floor(k / 10), d = k % 10;
    const score = Number(`${first}${d}${(d + 3) % 10}${(d + 7) % 10}${(d + 1) % 10}`);
    return A(`cards-2-${String(k).padStart(2, '0')}`, { ...GAME_OVER, score, tokens: first * 10 + d });
  }),
  ...Array.from({ length: 10 }, (_, d) => A(`cards-3-${d}`, { ...GAME_OVER, score: d, tokens: d })),
];

export const SETS = { fixtures: FIXTURES, small: SMALL, cubeSchemes: CUBE_SCHEMES_SET, firefoxText: FIREFOX_TEXT, gameOverCards: GAME_OVER_CARDS };
