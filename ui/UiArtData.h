// The dialog's art as the build embeds it from resources/ui (generated source).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zandrel {

struct EmbeddedArt {
    int32_t id;
    const uint8_t* data;
    size_t size;
};

std::span<const EmbeddedArt> EmbeddedUiArt();

}  // namespace zandrel
