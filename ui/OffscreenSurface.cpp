/*
 * Holds a 32-bit surface of the target's size, made only for a non-empty target, and copies it
 * whole onto the target when destroyed.
 */
#include "ui/OffscreenSurface.h"

#include "ui/Blit.h"

namespace zandrel {

OffscreenSurface::OffscreenSurface(Picture& target) : target_(target) {
    if (!target.isNull()) surface_ = Picture::create(target.width(), target.height(), 32);
}

OffscreenSurface::~OffscreenSurface() {
    if (!surface_.isNull()) CopyBlock(target_, Point{0, 0}, surface_, Point{0, 0}, surface_.width(), surface_.height());
}

}  // namespace zandrel
