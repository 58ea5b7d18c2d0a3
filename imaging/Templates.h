// The template pictures: small 24-bit pictures of spots of the game's screens, kept
// as BMP files resources/templates/<id>.bmp and compiled into the program.
#pragma once

#include <cstdint>
#include <span>

#include "platform/Picture.h"

namespace zandrel {

// The template with this id, or no picture when the program has none (a search for
// it then finds nothing).
Picture LoadTemplateBitmap(int32_t id);

// The ids the game model searches and the size each template must have.
struct TemplateSize {
    int32_t id;
    int32_t width;
    int32_t height;
};
std::span<const TemplateSize> TemplateSizes();

}  // namespace zandrel
