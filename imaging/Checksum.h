// The region checksum: recognises fixed pictures of the game and notices that a
// puzzle changed. Its arithmetic is binding (the solvers compare it with constants):
// out starts at 0xFFFFFFFF and for every byte b, out = ~(T[(out ^ b) & 0xFF] ^ (out >> 8))
// with T the standard reflected CRC-32 table; no final complement. Bytes are fed row
// by row from the top, each row's pixels left to right as blue, green, red.
#pragma once

#include <cstdint>

#include "platform/Picture.h"

namespace zandrel {

// False (out 0xFFFFFFFF) for a missing picture; true and 0xFFFFFFFF for a paletted one.
bool PictureChecksum(const Picture& picture, uint32_t& out);
// The checksum of the picture; 0xFFFFFFFF for a missing one.
uint32_t ChecksumOf(const Picture& picture);

}  // namespace zandrel
