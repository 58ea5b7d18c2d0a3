// Region checksum of the capture as the readers compute it, and a solver
// that sets a few low-order colour bits of a block so that the block gets
// a chosen checksum.
//
// The checksum walks the block row by row from the top, each row's pixels
// from the left, feeding blue, green, red of every pixel through
//   out = ~(T[(out ^ b) & 0xFF] ^ (out >>> 8))
// starting from 0xFFFFFFFF, with T the reflected CRC-32 table
// (polynomial 0xEDB88320) and no final complement.
//
// Every step is affine over GF(2) in the input bits, so the change of the
// result caused by flipping one input bit does not depend on the other
// bits: flipping a set of bits changes the result by the XOR of their
// single-bit changes. The solver picks such a set by Gaussian elimination.

const TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();

export const CRC_TABLE = TABLE;

/** Checksum of a byte stream already in capture order (B, G, R per pixel). */
export function checksumBytes(bytes) {
  let out = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) {
    out = ~(TABLE[(out ^ bytes[i]) & 0xff] ^ (out >>> 8)) >>> 0;
  }
  return out >>> 0;
}

/** Byte stream (B, G, R per pixel, rows from the top) of a rectangle of an
 *  RGBA buffer `data` of width `stride`, rectangle inclusive (x1..x2, y1..y2). */
export function rectBytes(data, stride, x1, y1, x2, y2) {
  const w = x2 - x1 + 1, h = y2 - y1 + 1;
  const out = new Uint8Array(w * h * 3);
  let k = 0;
  for (let y = y1; y <= y2; y++) {
    for (let x = x1; x <= x2; x++) {
      const i = (y * stride + x) * 4;
      out[k++] = data[i + 2];
      out[k++] = data[i + 1];
      out[k++] = data[i];
    }
  }
  return out;
}

/** Checksum of an inclusive rectangle of an RGBA buffer. */
export function regionChecksum(data, stride, x1, y1, x2, y2) {
  return checksumBytes(rectBytes(data, stride, x1, y1, x2, y2));
}

/**
 * Changes bits of `rgba` (an RGBA block of width w, height h, modified in
 * place) so that its checksum becomes `target`. `candidates` lists
 * [x, y, channel(0 = R, 1 = G, 2 = B), bit] places that may be flipped;
 * at least 32 independent ones are needed. Returns the flipped places.
 * Throws when the candidates cannot reach the target.
 */
export function solveChecksum(rgba, w, h, target, candidates) {
  const base = checksumBytes(rectBytes(rgba, w, 0, 0, w - 1, h - 1));
  const need = (base ^ target) >>> 0;
  // Column vectors: the single-bit change of each candidate.
  const vecs = candidates.map(([x, y, ch, bit]) => {
    const i = (y * w + x) * 4 + ch;
    rgba[i] ^= 1 << bit;
    const v = checksumBytes(rectBytes(rgba, w, 0, 0, w - 1, h - 1));
    rgba[i] ^= 1 << bit;
    return (v ^ base) >>> 0;
  });
  // Gaussian elimination: rows = 32 result bits, tracked as (vector, mask of candidates).
  const n = vecs.length;
  const basis = []; // entries {v, mask: Uint8Array}
  for (let j = 0; j < n; j++) {
    let v = vecs[j];
    const mask = new Uint8Array(n);
    mask[j] = 1;
    for (const b of basis) {
      if ((v ^ b.v) >>> 0 < v && (v & highBit(b.v))) {
        v = (v ^ b.v) >>> 0;
        for (let k = 0; k < n; k++) mask[k] ^= b.mask[k];
      }
    }
    if (v !== 0) {
      basis.push({ v, mask });
      basis.sort((a, b) => highBit(b.v) - highBit(a.v));
    }
  }
  let r = need;
  const pick = new Uint8Array(n);
  for (const b of basis) {
    if (r & highBit(b.v)) {
      r = (r ^ b.v) >>> 0;
      for (let k = 0; k < n; k++) pick[k] ^= b.mask[k];
    }
  }
  if (r !== 0) throw new Error('checksum target not reachable with the given bits');
  const flipped = [];
  for (let j = 0; j < n; j++) {
    if (!pick[j]) continue;
    const [x, y, ch, bit] = candidates[j];
    rgba[(y * w + x) * 4 + ch] ^= 1 << bit;
    flipped.push(candidates[j]);
  }
  const got = checksumBytes(rectBytes(rgba, w, 0, 0, w - 1, h - 1));
  if (got !== (target >>> 0)) throw new Error('checksum solver failed');
  return flipped;
}

function highBit(v) {
  return v === 0 ? 0 : (1 << (31 - Math.clz32(v))) >>> 0;
}
