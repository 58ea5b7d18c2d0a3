// Pixel-exact pictures of the game: the screen markers, the page marker,
// the controls that the program looks for, the cube tops and the scales
// items. Every picture is an RGBA block built from integer rules, so the
// same picture comes out on every machine; they are put on the canvas with
// putImageData (no smoothing, no colour conversion).
//
// The marker pictures are made so that none of them matches another one
// or any other part of a screen within the tolerance its search uses.

export function sprite(w, h, fn) {
  const data = new Uint8ClampedArray(w * h * 4);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const c = fn(x, y);
      const i = (y * w + x) * 4;
      data[i] = c[0]; data[i + 1] = c[1]; data[i + 2] = c[2]; data[i + 3] = c.length > 3 ? c[3] : 255;
    }
  }
  return { w, h, data };
}

/** Small deterministic hash of integers, 0..255. */
export function hash(...v) {
  let x = 0x9e3779b1;
  for (const n of v) {
    x ^= (n | 0) + 0x7f4a7c15 + (x << 6) + (x >>> 2);
    x = Math.imul(x ^ (x >>> 15), 0x85ebca6b);
    x = Math.imul(x ^ (x >>> 13), 0xc2b2ae35);
    x ^= x >>> 16;
  }
  return (x >>> 0) & 0xff;
}

const mix = (a, b, t) => [0, 1, 2].map((k) => Math.round(a[k] + (b[k] - a[k]) * t));

// ---------------------------------------------------------------- markers
// 17 x 17 markers; the match point (and so the origin) is pixel (8, 8).

/** code 2: pale blue with darker blue vertical stripes (irregular widths). */
export const M217 = sprite(17, 17, (x) =>
  [1, 2, 5, 6, 7, 11, 14].includes(x) ? [156, 187, 226] : [205, 221, 240]);

/** code 3: pale blue with a mid-blue wedge from the bottom-left corner. */
export const M216 = sprite(17, 17, (x, y) =>
  x <= y - 3 || (x <= 3 && y >= 12) ? [159, 199, 232] : [205, 226, 243]);

/** code 4: pale green with a mid-green Y-shaped line. */
export const M214 = sprite(17, 17, (x, y) => {
  const stem = y >= 8 && (x === 8 || x === 9);
  const arms = y < 9 && (Math.abs(x - (8 - (8 - y))) <= 1 && x <= 8 || Math.abs(x - (9 + (8 - y))) <= 1 && x >= 9);
  return stem || arms ? [188, 225, 197] : [222, 240, 227];
});

/** code 5: green with a lighter green rounded area (a disc off centre). */
export const M211 = sprite(17, 17, (x, y) =>
  (x - 10) ** 2 + (y - 6) ** 2 <= 30 ? [170, 230, 177] : [147, 206, 161]);

/** code 6: cream shading into light yellow from top to bottom. */
export const M210 = sprite(17, 17, (x, y) =>
  mix([252, 246, 224], [250, 238, 192], Math.min(1, y / 12)));

/** code 7: salmon with two lighter pink diamonds. */
export const M205 = sprite(17, 17, (x, y) =>
  Math.abs(x - 4) + Math.abs(y - 5) <= 3 || Math.abs(x - 12) + Math.abs(y - 11) <= 3
    ? [251, 214, 208] : [240, 177, 167]);

/** code 7 (second look): light salmon with a darker salmon wedge on the right. */
export const M209 = sprite(17, 17, (x, y) =>
  x >= 9 && Math.abs(y - 8) <= (x - 9) ? [224, 150, 140] : [245, 198, 191]);

/** code 8: cream with a golden diagonal band. */
export const M203 = sprite(17, 17, (x, y) =>
  Math.abs(x + y - 16) <= 3 ? [238, 219, 145] : [246, 237, 201]);

/** code 9: pale pink with a darker pink chevron pointing up. */
export const M183 = sprite(17, 17, (x, y) => {
  const d = y - (4 + Math.abs(x - 8));
  return d >= 0 && d <= 3 ? [243, 192, 184] : [249, 223, 219];
});

/** code 10: grey with two pale yellow half discs at the left and right sides. */
export const M176 = sprite(17, 17, (x, y) =>
  x ** 2 + (y - 8) ** 2 <= 25 || (x - 16) ** 2 + (y - 8) ** 2 <= 25 ? [254, 255, 213] : [161, 172, 180]);

/** code 11: small dark round object on yellow, 12 x 10 (match point (6, 5)). */
export const M157 = sprite(12, 10, (x, y) =>
  (x - 5.5) ** 2 / 16 + (y - 5) ** 2 / 12 <= 1 ? (x === 4 && y === 3 ? [140, 130, 110] : [42, 36, 30]) : [250, 221, 44]);

/** code 12 (second look): two greys with pale yellow spots. */
export const M180 = sprite(17, 17, (x, y) => {
  const spots = [[4, 4], [12, 6], [6, 12], [13, 13]];
  if (spots.some(([sx, sy]) => (x - sx) ** 2 + (y - sy) ** 2 <= 3)) return [252, 251, 200];
  return y < 8 ? [137, 145, 149] : [161, 172, 180];
});

/** code 13: grey with pale yellow spots and a pink top-right corner. */
export const M171 = sprite(17, 17, (x, y) => {
  if (x - y >= 11) return [236, 160, 186];
  const spots = [[3, 9], [8, 4], [9, 13], [14, 12]];
  if (spots.some(([sx, sy]) => (x - sx) ** 2 + (y - sy) ** 2 <= 2)) return [252, 254, 180];
  return [161, 169, 178];
});

/** code 1: 23 x 23 bright blue frame corner (top-left of a panel), lighter
 *  blue rounded inner edge, white inside. */
export const M994 = sprite(23, 23, (x, y) => {
  if (x < 6 || y < 6) return [55, 140, 230];
  const r = Math.hypot(x - 14, y - 14);
  if (x < 14 && y < 14 && r > 8) return [55, 140, 230];
  if (x < 9 || y < 9 || (x < 14 && y < 14 && r > 6)) return [89, 161, 255];
  return [255, 255, 255];
});

/** page marker of the site header: white house on dark navy, 23 x 23. */
export const M988 = sprite(23, 23, (x, y) => {
  const navy = [10, 46, 64], white = [255, 255, 255];
  const roof = y >= 3 && y <= 11 && Math.abs(x - 11) <= y - 2;
  const walls = y >= 11 && y <= 19 && x >= 5 && x <= 17;
  const door = y >= 14 && y <= 19 && x >= 10 && x <= 12;
  const chimney = x >= 15 && x <= 16 && y >= 4 && y <= 7;
  return (roof || walls || chimney) && !door ? white : navy;
});

export const MARKERS = {
  217: M217, 216: M216, 214: M214, 211: M211, 210: M210, 205: M205, 209: M209,
  203: M203, 183: M183, 176: M176, 157: M157, 180: M180, 171: M171, 994: M994,
};

// -------------------------------------------------------------- controls

/** Stars on the dark play-again button, 15 x 15; 181 a filled five-point
 *  star, 182 a star with a dark centre on a darker ground. */
function starPicture(hollow, ground) {
  return sprite(15, 15, (x, y) => {
    const px = x - 7, py = y - 7.5;
    const ang = Math.atan2(py, px) + Math.PI / 2;
    const r = Math.hypot(px, py);
    const k = Math.cos(5 * ang) * 0.5 + 0.5;
    const edge = 3.2 + 3.8 * k ** 2;
    if (r <= edge && !(hollow && r <= 2.2)) return [228, 192, 37];
    return ground;
  });
}
export const STAR181 = starPicture(false, [38, 40, 52]);
export const STAR182 = starPicture(true, [24, 24, 34]);

/** Check mark, 21 x 21: white on green (177) or lighter green (178). */
function checkPicture(green) {
  return sprite(21, 21, (x, y) => {
    const onShort = x >= 4 && x <= 9 && Math.abs(y - (x + 6)) <= 1.5;
    const onLong = x >= 9 && x <= 17 && Math.abs(y - (15 - (x - 9) * 1.25)) <= 1.6;
    return onShort || onLong ? [255, 255, 255] : green;
  });
}
export const CHECK177 = checkPicture([61, 178, 74]);
export const CHECK178 = checkPicture([99, 193, 109]);

/** Vertical bar of the "Next" control: 173 a yellow gradient around
 *  (252, 224, 1), 174 flat (254, 226, 2); both have orange (255, 150, 0)
 *  caps of 3 rows. 12 x 27. */
export const BAR173 = sprite(12, 27, (x, y) =>
  y < 3 || y > 23 ? [255, 150, 0] : mix([252, 236, 1], [252, 212, 1], (y - 3) / 20));
export const BAR174 = sprite(12, 27, (x, y) =>
  y < 3 || y > 23 ? [255, 150, 0] : [254, 226, 2]);

// ------------------------------------------------------------ cube tops
// Cubes are drawn in isometric view: top face a rhombus of half-width 33
// and half-height 19, front edge 40 high, in one of seven colour schemes.
export const CUBE = { a: 33, b: 19, H: 40 };
export const CUBE_SCHEMES = [
  { top: [120, 170, 235], left: [70, 120, 200], right: [45, 80, 150] },
  { top: [130, 210, 120], left: [80, 160, 70], right: [50, 115, 45] },
  { top: [250, 182, 92], left: [220, 130, 40], right: [170, 95, 25] },
  { top: [190, 150, 230], left: [140, 100, 190], right: [100, 65, 145] },
  { top: [110, 210, 210], left: [60, 160, 165], right: [35, 115, 120] },
  { top: [235, 122, 122], left: [200, 70, 70], right: [150, 45, 45] },
  { top: [196, 196, 204], left: [150, 150, 160], right: [105, 105, 115] },
];

// -------------------------------------------------------- scales items
// Items are shapes on a transparent background, drawn 1:1 on the cards and
// mirrored or rescaled on the pans. (cx, cy) is the item's visual centre, where the program crops the
// 11 x 11 picture that it looks for on the pans. Four items carry a fixed
// picture around the candidate's nominal click point, which lies off their
// visual centre by the opposite of `corr` (the program recognises those
// pictures by their checksum and moves its click by `corr`).
export const ITEM_KINDS = [
  { name: 'apple', base: [214, 40, 40], ink: [90, 20, 10], w: 24, h: 24, cx: 12, cy: 12 },
  { name: 'fish', base: [40, 90, 214], ink: [250, 250, 120], w: 24, h: 24, cx: 12, cy: 12 },
  { name: 'leaf', base: [40, 160, 60], ink: [10, 60, 20], w: 24, h: 24, cx: 12, cy: 12 },
  { name: 'moon', base: [240, 210, 40], ink: [120, 80, 10], w: 24, h: 24, cx: 12, cy: 12 },
  { name: 'bell', base: [130, 60, 190], ink: [240, 200, 250], w: 26, h: 24, cx: 13, cy: 12, corr: [8, 0], checksum: 0xF0DA2785 },
  { name: 'kite', base: [20, 170, 170], ink: [255, 255, 255], w: 24, h: 24, cx: 12, cy: 12, corr: [0, -5], checksum: 0xF762718B },
  { name: 'boot', base: [120, 70, 30], ink: [250, 170, 90], w: 28, h: 24, cx: 16, cy: 12, corr: [11, 0], checksum: 0x9CE262FE },
  { name: 'drum', base: [240, 120, 20], ink: [60, 20, 100], w: 24, h: 24, cx: 12, cy: 12, corr: [-5, 0], checksum: 0xD24FE032 },
];
