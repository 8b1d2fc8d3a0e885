// Macro download: the device macro slots of the current profile's macro
// buttons, the packing of macro actions into the mouse's 3-byte groups, the
// 512-byte macro image of a slot and its 0x0E packets.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/language_table.h"
#include "device/feature_transport.h"
#include "device/protocol_constants.h"
#include "macro/macro.h"
#include "macro/macro_library.h"
#include "model/profile_settings.h"

namespace vantor {

// One entry per macro of `macros`: -1 when no button uses it, else its slot
// (0-based; the device macro number is slot + 1).
using MacroSlots = std::vector<int>;

// Matches every macro button of `profile` (type 0x90) by its name, without the
// prefix, against `macros` (first exact match), gives each distinct macro the
// next slot in button order and writes the slot's assignment code into the
// button. A button whose macro is not in the list loses its assignment: name
// = language entry 34, code 00 00 00, its macro copy emptied.
MacroSlots AssignMacroSlots(ProfileSettings& profile, const DeviceMacroList& macros,
                            const LanguageTable& language);

bool HasMacroAssignment(const ProfileSettings& profile);

struct PackedMacro {
    int commandCount = 0;  // groups packed, at most 168
    std::array<std::uint8_t, proto::kMacroGroupSize * proto::kMacroMaxCommands> groups{};
};

// Packs the used actions (usedCount(), never more than 336): each action that
// is not a delay (byte 0 = 3) becomes one group, with the delay that follows
// it (capped at 4095 ms). Packing stops at 168 groups, the most a 512-byte
// image holds.
PackedMacro packMacro(const Macro& macro);

using MacroImage = std::array<std::uint8_t, proto::kMacroImageSize>;

// 09 90, slot + 1, command count, the packed groups, zeros.
MacroImage buildMacroImage(int slot, const Macro& macro);

// The 0x0E frames of an image (sequence bytes left 0): 25 image bytes per
// packet from byte 4 on; byte 5 = index << 4 | count, byte 6 = 26 for a full
// packet or the remaining bytes + 1 for the last, byte 7 = the slot number.
std::vector<FeatureReport> buildMacroPackets(const MacroImage& image);

}  // namespace vantor
