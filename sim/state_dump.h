// A readable text dump of everything the virtual mouse holds, in a fixed
// order, for tests and the command-line tool.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "device/feature_transport.h"
#include "sim/mouse_settings.h"
#include "sim/violation.h"

namespace vantor::sim {

// One consistent view of the virtual mouse.
struct MouseSnapshot {
    MouseSettings settings;
    MouseStatus status;
    bool cableAttached = false;
    bool receiverAttached = false;
    LinkKind activeLink = LinkKind::None;
    std::array<int, kViolationKinds> violations{};
    std::uint64_t framesReceived = 0;
    std::uint64_t factoryResets = 0;
};

std::string dumpState(const MouseSnapshot& snapshot);

// One packed macro group (3 bytes) as text: "key 0x04 press, delay 10".
std::string describeMacroGroup(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

}  // namespace vantor::sim
