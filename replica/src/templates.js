// Where each template picture of the program is cut from the recordings:
// fixture name, rectangle (inclusive) relative to the screen's origin, the
// tolerance of the program's search, and which search uses it:
//   locate    the locate pass (whole window, in scan parts)
//   results   the results-screen strips (locate pass and play-again detector)
//   page      the page marker (locate pass, fuzzy, right edge of the window)
//   detector  a control detector (its button region)
//   scales    the scales reader (in its working crops)
//   cubes     the cube reader (in its working crop)
// `from: 'pageMarker'` places the rectangle relative to the page marker's
// centre instead of the origin.

const M17 = [-8, -8, 8, 8];
const T = (id, fixture, rect, tol, search, extra = {}) => ({ id, fixture, rect, tol, search, ...extra });

export const CUBE_WHOLE = [184, 185, 186, 187, 188, 189, 190];
export const CUBE_LEFT_HALF = [192, 196, 195, 197, 200, 201, 202]; // shift +10
export const CUBE_RIGHT_HALF = [191, 193, 194, 198, 199, 204];     // shift -10
// The game's pictures include no right half of the seventh scheme's corner, so a grey
// top showing only that half is found by none of them: Zandrel carries a picture of
// its own for it, cut like the others, with an id outside the game's.
export const CUBE_RIGHT_HALF_OWN = { 6: 1202 };

// Cube tops in the cube-scheme fixtures (front corners of the top faces,
// board coordinates, origin (700, 100)): the lone cube of slot 1 at
// (234, 352); the half-hidden tops of the steps at (71, 333) (left half
// showing) and (397, 333) (right half showing). Whole corners are cut
// centred on the corner, left halves centred 10 columns left of it, right
// halves 10 columns right.
const ORIGIN9 = [700, 100];
const rel = (x, y) => [x - ORIGIN9[0], y - ORIGIN9[1]];

function cubeTemplates() {
  const out = [];
  for (let s = 0; s < 7; s++) {
    const [wx, wy] = rel(234, 352);
    const rows = s >= 3 && s <= 5 ? 4 : 5;
    out.push(T(CUBE_WHOLE[s], `cubes-scheme${s}`, [wx - 6, wy - 2, wx + 6, wy - 2 + rows - 1], 5, 'cubes', { shift: 0 }));
    const [lx, ly] = rel(71, 333);
    const lid = CUBE_LEFT_HALF[s];
    out.push(T(lid, `cubes-scheme${s}`, lid === 192 ? [lx - 17, ly - 5, lx - 4, ly + 5] : [lx - 16, ly - 5, lx - 4, ly + 5], 5, 'cubes', { shift: 10 }));
    {
      const [rx, ry] = rel(397, 333);
      const rid = CUBE_RIGHT_HALF[s] ?? CUBE_RIGHT_HALF_OWN[s];
      const r = rid === 191 ? [rx + 3, ry - 5, rx + 16, ry + 5] : rid === 193 ? [rx + 4, ry - 5, rx + 16, ry + 4] : [rx + 4, ry - 5, rx + 16, ry + 5];
      out.push(T(rid, `cubes-scheme${s}`, r, 5, 'cubes', { shift: -10 }));
    }
  }
  return out;
}

export const TEMPLATE_PLACES = [
  T(988, 'code01-start', [-11, -11, 11, 11], 25, 'page', { from: 'pageMarker', budget: 15 }),
  T(994, 'code01-start', [-11, -11, 11, 11], 25, 'locate'),
  T(217, 'code02-unplayed', M17, 10, 'locate'),
  T(216, 'code03-unplayed', M17, 10, 'locate'),
  T(214, 'code04-unplayed', M17, 10, 'locate'),
  T(211, 'code05-unplayed', M17, 10, 'locate'),
  T(210, 'code06-missingop-a', M17, 10, 'locate'),
  T(205, 'code07-scales-a', M17, 10, 'locate'),
  T(209, 'code07-scales-b', [-75, 5, -59, 21], 10, 'locate'),
  T(203, 'code08-arith-a', M17, 25, 'locate'),
  T(183, 'code09-cubes-a', M17, 10, 'locate'),
  T(176, 'code10-confirm', M17, 25, 'locate'),
  T(157, 'code11-unplayed', [-6, -5, 5, 4], 25, 'locate'),
  T(180, 'code12-results-marker180', M17, 25, 'locate'),
  T(171, 'code13-ready', M17, 25, 'locate'),
  T(173, 'code14-next', [-6, -13, 5, 13], 25, 'locate'),
  T(174, 'code14-next-flat', [-6, -13, 5, 13], 25, 'locate'),
  T(998, 'code12-results-998', [-3, -11, 3, 11], 35, 'results'),
  T(997, 'code12-results-997-stars181', [-3, -12, 2, 12], 35, 'results'),
  T(996, 'code12-results-996-stars182', [-3, -12, 3, 12], 35, 'results'),
  T(181, 'code12-results-997-stars181', [502, 60, 516, 74], 25, 'detector', { region: 4 }),
  T(182, 'code12-results-996-stars182', [502, 60, 516, 74], 25, 'detector', { region: 4 }),
  T(995, 'code01-start', [114, 146, 146, 173], 25, 'detector', { region: 1 }),
  T(172, 'code13-ready', [35, -103, 54, -97], 25, 'detector', { region: 0 }),
  T(175, 'code13-ready-bar', [35, -103, 50, -99], 25, 'detector', { region: 0 }),
  T(177, 'code10-confirm', [-254, -13, -234, 7], 95, 'detector', { region: 2 }),
  T(178, 'code10-confirm-light', [-254, -13, -234, 7], 95, 'detector', { region: 2 }),
  // scales: first base and left pan of the three-scale fixture, first card stripe
  T(206, 'code07-scales-special', [150 - 480 - 8, 420 - 112 - 9, 150 - 480 + 7, 420 - 112 + 9], 0, 'scales'),
  T(208, 'code07-scales-special', [150 - 95 - 480, 402 - 112, 150 - 95 - 480 + 42, 405 - 112], 0, 'scales'),
  T(207, 'code07-scales-special', [60 - 480, 470 - 112, 69 - 480, 513 - 112], 0, 'scales'),
  ...cubeTemplates(),
];

/** Sizes the program expects (width x height), by id. */
export const TEMPLATE_SIZES = {
  187: [13, 4], 188: [13, 4], 189: [13, 4], 184: [13, 5], 185: [13, 5], 186: [13, 5], 190: [13, 5],
  175: [16, 5], 157: [12, 10], 193: [13, 10], 172: [20, 7],
  194: [13, 11], 195: [13, 11], 196: [13, 11], 197: [13, 11], 198: [13, 11], 199: [13, 11], 200: [13, 11], 201: [13, 11], 202: [13, 11], 204: [13, 11], 1202: [13, 11],
  191: [14, 11], 192: [14, 11], 997: [6, 25], 998: [7, 23], 996: [7, 25], 208: [43, 4], 181: [15, 15], 182: [15, 15],
  171: [17, 17], 176: [17, 17], 180: [17, 17], 183: [17, 17], 203: [17, 17], 205: [17, 17], 209: [17, 17], 210: [17, 17], 211: [17, 17], 214: [17, 17], 216: [17, 17], 217: [17, 17],
  206: [16, 19], 173: [12, 27], 174: [12, 27], 207: [10, 44], 177: [21, 21], 178: [21, 21], 988: [23, 23], 994: [23, 23], 995: [33, 28],
};
