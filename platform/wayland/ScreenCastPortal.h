// The screen-cast portal's session: the player's chosen monitor shared as a PipeWire
// stream. A restore token from an earlier session brings the same choice back without
// asking again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/wayland/PortalBus.h"

namespace zandrel::platform {

// One shared stream: its PipeWire node and the area it shows in the compositor's
// logical coordinates, both corners inside (at 0, 0 when the portal does not say where).
struct ScreenCastStream {
    uint32_t node = 0;
    Rect area;
};

struct ScreenCastGrant {
    std::string session;  // the session object's path
    std::vector<ScreenCastStream> streams;
    // The token that restores this choice next time; empty when the portal keeps none.
    std::string restoreToken;
};

// Makes a session sharing one monitor (the pointer not drawn into it), restoring the
// token's choice when it is still good, and starts it. False with bus.problem() when
// the portal is missing, the player refuses or nothing answers within the time.
bool StartScreenCast(PortalBus& bus, const std::string& restoreToken, uint32_t timeoutMs, ScreenCastGrant& out);

// A connection to the PipeWire server that shows only the session's streams; the
// caller owns the descriptor. -1 on failure.
int OpenScreenCastRemote(PortalBus& bus, const std::string& session);

}  // namespace zandrel::platform
