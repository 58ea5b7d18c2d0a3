// Which colours occur in a picture, coarsely: enough to tell that a template cannot
// occur in it because one of its colours has no pixel near it. Game screens are
// mostly a few flat colours, so most markers of a locate pass are ruled out before
// their search reads the picture.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Picture.h"

namespace zandrel {

class ColorPresence {
public:
    // Notes the colours of a 24- or 32-bit picture; any other depth rules nothing out.
    explicit ColorPresence(const Picture& picture);

    // False only when the template cannot match anywhere in the picture with the
    // per-channel tolerance: some colour of the template has no pixel within the
    // tolerance of it.
    bool mayContain(const Picture& templ, int32_t tolerance) const;

private:
    static constexpr int Shift = 5;  // 8 levels per channel (the bins of the constructor's bit masks)
    static constexpr int Levels = 256 >> Shift;
    bool any(uint32_t color, int32_t tolerance) const;

    bool known_ = false;
    std::array<uint8_t, Levels * Levels * Levels> seen_{};
};

}  // namespace zandrel
