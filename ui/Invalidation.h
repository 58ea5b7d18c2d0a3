// What a paint-owning object asks of its window: areas to paint again. The portable
// classes record them; the backend turns them into the window system's invalidation
// and tests read them.
#pragma once

#include <utility>
#include <vector>

#include "platform/Geometry.h"

namespace zandrel {

struct Invalidation {
    Rect area;               // client pixels, inclusive corners
    bool erase = true;       // the background erase is requested with it
    bool updateNow = false;  // paint at once instead of at the next idle moment
    friend bool operator==(const Invalidation&, const Invalidation&) = default;
};

class InvalidationLog {
public:
    void add(const Invalidation& what) { pending_.push_back(what); }
    bool empty() const { return pending_.empty(); }
    const std::vector<Invalidation>& pending() const { return pending_; }
    // The areas recorded since the last take, in order; the log is empty afterwards.
    std::vector<Invalidation> take() { return std::exchange(pending_, {}); }

private:
    std::vector<Invalidation> pending_;
};

}  // namespace zandrel
