// The template BMP files as the build embeds them (generated source).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zandrel {

struct EmbeddedTemplate {
    int32_t id;
    const uint8_t* data;
    size_t size;
};

std::span<const EmbeddedTemplate> EmbeddedTemplates();

}  // namespace zandrel
