// Geometry of the game's screens.
//
// The page is 848 x 600 CSS pixels: the site header (44 rows, dark navy,
// with the page marker at its right end) and under it the game board, a
// canvas of 848 x 556. All numbers below are BOARD coordinates (x from the
// board's left, y from the board's top); a page coordinate is a board
// coordinate plus the board's place on the page (0, 44 in an 848-wide page;
// centred horizontally in a wider page).
//
// The program finds a screen by its marker and takes the marker's match
// point (the centre pixel of a 17 x 17 marker) as the origin (X, Y); every
// place it reads, searches or clicks is an offset from that origin. So each
// screen's origin is placed such that every one of those rectangles lies on
// the board, over the content it expects. The tables next to each screen
// list the rectangles (relative to the origin, both corners included) and
// the range of origins they allow; the board is x 0..847, y 0..555.

export const PAGE = { width: 848, height: 600 };
export const HEADER_HEIGHT = 44;
export const BOARD = { width: 848, height: 556 };

/** The page marker: 23 x 23 at the page's right end, 8 px from its right
 *  edge, centred on page row 80, over the dark bar at the top of the game.
 *  A browser whose page area is not a render-widget window is resized so
 *  that the page height is the marker's height in the page area plus 520,
 *  that is 600 with the marker at row 80. In a window whose page area starts
 *  80 rows below the window top it lies at window rows 149..171 and within
 *  55 columns of the window's right edge, where the program searches for it
 *  (window rectangle (w - 55, 70, w, 375)). */
export const PAGE_MARKER = { right: 8, top: 69, size: 23 };

/** Origins of the screens (board coordinates), with the constraints that
 *  put them there. */
export const ORIGIN = {
  // Code 8, arithmetic. Marker 203 at the origin.
  //   expression text + checksum (X-530, Y+62, X-144, Y+128) -> X >= 530
  //   keypad keys (dx -307..-148, dy 195..374), hint picture
  //   (X-346, Y+167, X-112, Y+401)                       -> Y <= 154
  //   "00" box (X-96, Y+69, X-26, Y+114), strip (X-121, Y+132, X-26, Y+144)
  // Chosen (600, 100): text x 70..456, y 162..228; keypad x 263..482,
  // y 271..499; answer box x 504..574, y 169..214; strip y 232..244.
  arithmetic: { x: 600, y: 100 },
  // Code 6, missing operator. Marker 210 at the origin.
  //   equation (X-465, Y+3, X+195, Y+103)  -> 465 <= X <= 652
  //   operator keys (-233,180) (-140,183) (-44,182) (51,179),
  //   hint picture (X-285, Y+127, X+103, Y+228) -> Y <= 327
  // Chosen (540, 120): equation x 75..735, y 123..223; keys y ~300.
  missingOperator: { x: 540, y: 120 },
  // Code 9, cube count. Marker 183 at the origin.
  //   working area (X-655, Y-37, X-269, Y+338) -> X >= 655, 37 <= Y <= 217
  //   puzzle checksum (X-620, Y+41, X-300, Y+300)
  //   keypad keys (dx -217..-94, dy 40..221), hint (X-246, Y+14, X-67, Y+247)
  // Chosen (700, 100): piles in x 45..431, y 63..438; keypad x 483..606.
  cubes: { x: 700, y: 100 },
  // Code 7, scales. Marker 205 at the origin, or marker 209 at
  // (X-67, Y+13) (the program shifts 209's match point by (+67, -13)).
  //   scales area A (X-448, Y-10, X+235, Y+342)     -> Y >= 10
  //   candidate row B (X-451, Y+343, X+234, Y+436)  -> 451 <= X <= 612,
  //   Y + 436 <= 555: the round reads 436 rows below its origin, so the
  //   origin sits high on the board                   -> Y <= 119
  // Chosen (480, 112): A x 32..715, y 102..454; B x 29..714, y 455..548.
  scales: { x: 480, y: 112 },
  // Code 12, results. The origin is the match point of the 7-column strip at
  // the left end of the yellow play-again button (or of marker 180).
  //   final score (X+244, Y-323, X+324, Y-299): the score is read 323 rows
  //   above the origin                                -> Y >= 323
  //   tokens (X+214, Y-291, X+285, Y-271)
  //   region 4, the dark play-again button with stars
  //   (X+494, Y+48, X+655, Y+86)                      -> X <= 192, Y <= 469
  //   yellow button as the program clicks it (X+30, Y-12, X+152, Y+15),
  //   its dark label (X+35, Y-8, X+140, Y+10), orange lower edge
  //   (X+20, Y+12, X+30, Y+28)
  //   strip search after a failed star search (X-82, Y-66, X+216, Y+86)
  //                                                   -> X >= 82
  // Panel left (the program's w/3 test: X < window width / 3): (150, 400):
  // score x 394..474, y 77..101; tokens x 364..435, y 109..129; dark button
  // x 644..805, y 448..486.
  // Panel right (no stars; region 4 would leave the board): (400, 400).
  resultsLeft: { x: 150, y: 400 },
  resultsRight: { x: 400, y: 400 },
  // Code 1, start screen. Marker 994 (23 x 23, match point (11, 11)) at the
  // top-left corner of the panel; button 995 searched in region 1
  // (X+90, Y+117, X+310, Y+209), the button then clicked in
  // (C.x-20, C.y-13, C.x+101, C.y+12) with C the match of 995.
  // Chosen (200, 120), C = (X+130, Y+160) = (330, 280).
  start: { x: 200, y: 120 },
  // Code 13: marker 171; its control fills region 0 (X+23, Y-122, X+125, Y-76)
  // -> Y >= 122. Chosen (300, 300): control x 323..425, y 178..224.
  ready: { x: 300, y: 300 },
  // Code 10: marker 176; check-mark button fills region 2
  // (X-268, Y-25, X-220, Y+18) -> X >= 268. Chosen (500, 260).
  confirm: { x: 500, y: 260 },
  // Code 14: the bar (173/174) is the marker itself; region 3
  // (X-24, Y-21, X+96, Y+24); the control the program clicks is
  // (C.x-5, C.y-9, C.x+78, C.y+11). Chosen (380, 330).
  next: { x: 380, y: 330 },
  // Codes 2, 3, 4, 5, 11: rounds the program does not play; the marker sits
  // at the top-left of the round's panel. Chosen (120, 110).
  unplayed: { x: 120, y: 110 },
};

/** The program's keypad tables: the points it clicks, offsets from the
 *  origin (documentation and checks; the keys are drawn on KEY_GRID). */
export const KEYPAD = {
  8: { 0: [-227, 374], 1: [-306, 314], 2: [-229, 316], 3: [-148, 315], 4: [-307, 257],
       5: [-229, 258], 6: [-150, 257], 7: [-307, 196], 8: [-229, 195], 9: [-148, 197] },
  9: { 0: [-155, 221], 1: [-215, 164], 2: [-156, 162], 3: [-95, 163], 4: [-215, 100],
       5: [-157, 101], 6: [-95, 105], 7: [-217, 43], 8: [-156, 45], 9: [-94, 40] },
  // code 6: keys 0..3 are minus, plus, times, divided by, left to right
  6: { 0: [-233, 180], 1: [-140, 183], 2: [-44, 182], 3: [51, 179] },
};
/** The keypads as the game draws them: regular grids (first key centre x, y
 *  from the origin, pitch dx, dy, key size w x h) and each key's column and
 *  row. The grid is the one the program's click points lie on, averaged:
 *  code 8 columns -307/-229/-148 (pitch 79.5), rows 196..374 (pitch 59.4);
 *  code 9 columns -216/-156/-95 (60.5), rows 42.7..221 (59.4); code 6 one
 *  row at 181, columns -233..51 (94.7). Every click point of the tables
 *  lies inside its key (the checks test it). */
export const KEY_GRID = {
  8: { x: -307.3, y: 195.8, dx: 79.5, dy: 59.4, w: 66, h: 50, keys: { 7: [0, 0], 8: [1, 0], 9: [2, 0], 4: [0, 1], 5: [1, 1], 6: [2, 1], 1: [0, 2], 2: [1, 2], 3: [2, 2], 0: [1, 3] } },
  9: { x: -215.7, y: 42.7, dx: 60.5, dy: 59.4, w: 54, h: 50, keys: { 7: [0, 0], 8: [1, 0], 9: [2, 0], 4: [0, 1], 5: [1, 1], 6: [2, 1], 1: [0, 2], 2: [1, 2], 3: [2, 2], 0: [1, 3] } },
  6: { x: -233, y: 181, dx: 94.7, dy: 0, w: 84, h: 58, keys: { 0: [0, 0], 1: [1, 0], 2: [2, 0], 3: [3, 0] } },
};
export const OPERATORS = ['-', '+', 'x', 'd'];

/** Regions of the program's button table, offsets from the origin. */
export const REGION = {
  0: [23, -122, 125, -76],
  1: [90, 117, 310, 209],
  2: [-268, -25, -220, 18],
  3: [-24, -21, 96, 24],
  4: [494, 48, 655, 86],
};

/** Rectangles the program reads, offsets from the origin (documentation and
 *  ground truth). */
export const READ = {
  arithmeticText: [-530, 62, -144, 128],
  arithmeticZeroStrip: [-121, 132, -26, 144],
  arithmeticZeroBox: [-96, 69, -26, 114],
  arithmeticHint: [-346, 167, -112, 401],
  missingOperatorText: [-465, 3, 195, 103],
  missingOperatorHint: [-285, 127, 103, 228],
  cubesChecksum: [-620, 41, -300, 300],
  cubesWork: [-655, -37, -269, 338],
  cubesHint: [-246, 14, -67, 247],
  scalesArea: [-448, -10, 235, 342],
  scalesCandidates: [-451, 343, 234, 436],
  scalesChecksum: [-439, 344, 207, 436],
  resultScore: [244, -323, 324, -299],
  resultTokens: [214, -291, 285, -271],
};

export const ZERO_STRIP_CHECKSUM = 0xF5A7AD4D;

// Scales: geometry relative to a scale's base match point P (the centre of
// the 16 x 19 base block). Pans are 58 x 4 bars; the program's 43 x 4 pan
// search finds the bar's left part, so its match point Q is the bar's left
// end + 21; a single item sits centred on the bar, a pair at +-25 from the
// bar's centre (Q.x + 7.5), an upper item above the single place.
// Heights: the item's visual centre is 37 rows above Q on the lower row,
// 67 rows on the upper row; h = P.y - centre. The program calls h < 66 low,
// 66..90 middle, > 90 high, so the heavy pan sits at Q.y = P.y - 16
// (lower items h = 53, upper 83), a level pan at P.y - 42 (79 / 109), the
// light pan at P.y - 68 (105 / 135).
export const SCALE = {
  leftBarX: -95, rightBarX: 22, barWidth: 58,
  panY: { heavy: -16, level: -42, light: -68 },
  lowerDy: -37, upperDy: -67,
  pairDx: [-17.5, 32.5], singleDx: 7.5,
  baseY: 420, // board row of P
  baseX: [150, 372, 594],
};
// Candidate cards: the marker 207 is the card's dark left stripe (6 columns,
// exactly 44 rows) with the white card beside it; the program's click point
// is the marker's match point + (38, 5) = stripe left + 43, stripe top + 27.
export const CARD = { top: 470, x0: [60, 230, 400, 570], width: 80 };

// Cubes: front corner point m of a cube top = its top-face front vertex
// moved 20 rows up; the program steps 40 rows (a cube's height) down a
// column and 38 rows (a cube one place nearer in both ground directions)
// looking for hidden tops.
export const CUBES = { groundY: 392, groupX: [104, 234, 364], markerAbove: 20 };
