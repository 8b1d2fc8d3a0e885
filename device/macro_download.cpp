/*
 * Turns a profile's macro buttons and their macros into the frames that download them to the
 * mouse. AssignMacroSlots numbers each distinct matched macro and rewrites the buttons' codes. Its
 * result gives, for each listed macro, that number or -1. For a numbered macro, buildMacroImage
 * packs the actions through packMacro and packGroup into 3-byte groups behind a 4-byte header.
 * buildMacroPackets then splits that 512-byte image into 0x0E frames of 25 group bytes each.
 */
#include "device/macro_download.h"

#include <algorithm>

#include "device/write_frame.h"
#include "model/macro_code.h"
#include "model/vk_to_device_code.h"

namespace vantor {

namespace {

// Only opcode 3 is a delay on the mouse (the editor shows 0-7 as delays).
constexpr std::uint8_t kDelayAction = macro_code::kDelay;
constexpr std::uint8_t kReleaseFlag = macro_code::kReleaseFlag;

// Group kinds (bits 4-6 of group byte 0) by device code.
constexpr std::uint8_t kKindMouseButton = 0x10;
constexpr std::uint8_t kKindModifier = 0x20;
constexpr std::uint8_t kKindKey = 0x30;
constexpr std::uint8_t kKindMoveX = 0x40;
constexpr std::uint8_t kKindMoveY = 0x50;
constexpr std::uint8_t kKindWheel = 0x60;
constexpr std::uint8_t kFirstModifierCode = 0x91;
constexpr std::uint8_t kEndModifierCodes = 0xE8;
constexpr std::uint8_t kFirstMouseButtonCode = 0xF0;
constexpr std::uint8_t kLastMouseButtonCode = 0xF4;
constexpr std::uint8_t kMoveXCode = 0xF5;
constexpr std::uint8_t kMoveYCode = 0xF6;
constexpr std::uint8_t kWheelCode = 0xF7;

// Clamps to 4095 ms, the most the 12 delay bits of a group hold, so 5000 becomes 0xFFF.
std::uint16_t delayOf(const MacroAction& a) {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(delayMs(a), proto::kMacroDelayCap));
}

// Byte 0 takes the delay's top 4 bits, the release flag and the kind; byte 1 takes the delay's low
// 8 bits and byte 2 the value. For example, releasing a key of device code 0x04 with 300 ms
// (0x12C) gives B1 2C 04. A code that falls in no range below keeps kind 0 and itself as value.
void packGroup(const MacroAction& action, std::uint16_t delay, std::uint8_t* out) {
    const std::uint8_t dc = VkToDeviceCode[action.bytes[0]];
    std::uint8_t kind = 0;
    std::uint8_t value = dc;
    if (dc < kFirstModifierCode) {
        kind = kKindKey;
    } else if (dc < kEndModifierCodes) {
        kind = kKindModifier;
        // Modifiers and mouse buttons are sent as one bit, not a code: 0xE1 gives 1 << 1 = 0x02,
        // and so does button code 0xF1.
        value = static_cast<std::uint8_t>(1u << (dc & 7));
    } else if (dc >= kFirstMouseButtonCode && dc <= kLastMouseButtonCode) {
        kind = kKindMouseButton;
        value = static_cast<std::uint8_t>(1u << (dc & 7));
    } else if (dc == kMoveXCode || dc == kMoveYCode || dc == kWheelCode) {
        kind = dc == kMoveXCode ? kKindMoveX : dc == kMoveYCode ? kKindMoveY : kKindWheel;
        value = action.bytes[3];  // signed amount
    }
    out[0] =
        static_cast<std::uint8_t>(((delay >> 8) & 0x0F) | (action.bytes[1] & kReleaseFlag) | kind);
    out[1] = static_cast<std::uint8_t>(delay & 0xFF);
    out[2] = value;
}

}  // namespace

MacroSlots AssignMacroSlots(ProfileSettings& profile, const DeviceMacroList& macros,
                            const LanguageTable& language) {
    MacroSlots slots(macros.size(), -1);
    int nextSlot = 0;
    for (KeyAssignment& key : profile.keys) {
        if (key.code.type != keytype::kMacro)
            continue;
        // A name shorter than the prefix names no macro.
        const std::optional<std::u16string> name = macroNameOfAssignment(language, key.name);
        const auto found =
            !name ? macros.end() : std::find_if(macros.begin(), macros.end(), [&](const Macro* m) {
                return m != nullptr && m->name == *name;
            });
        // With an empty list, every macro button lands here, so all of them lose their assignment.
        if (found == macros.end()) {
            key.name = language[kNoFunctionNameEntry];
            key.code = KeyCode{};
            key.macro = Macro{};
            continue;
        }
        // The slot belongs to the macro's list position, so buttons naming the same macro share
        // it. Only a matched macro takes a number, and the first button that reaches it fixes
        // which one.
        int& slot = slots[static_cast<std::size_t>(found - macros.begin())];
        if (slot == -1)
            slot = nextSlot++;
        key.code = sentMacroCode(slot, (*found)->loopType, (*found)->loopCount);
    }
    return slots;
}

bool HasMacroAssignment(const ProfileSettings& profile) {
    return std::any_of(profile.keys.begin(), profile.keys.end(),
                       [](const KeyAssignment& k) { return k.code.type == keytype::kMacro; });
}

PackedMacro packMacro(const Macro& macro) {
    PackedMacro packed;
    const int count = macro.usedCount();
    // The 168-group limit can end packing before the actions run out, so commandCount always fits
    // the image's single count byte.
    for (int i = 0; i < count && packed.commandCount < proto::kMacroMaxCommands; ++i) {
        const MacroAction& action = macro.actions[static_cast<std::size_t>(i)];
        if (action.bytes[0] == kDelayAction)
            continue;  // read as the delay of the action before it
        std::uint16_t delay = 0;
        // Only the action right after, and only within the used count, is read as the delay. A
        // delay that follows another delay belongs to no group and is dropped.
        if (i + 1 < count &&
            macro.actions[static_cast<std::size_t>(i + 1)].bytes[0] == kDelayAction)
            delay = delayOf(macro.actions[static_cast<std::size_t>(i + 1)]);
        packGroup(
            action, delay,
            &packed.groups[static_cast<std::size_t>(packed.commandCount) * proto::kMacroGroupSize]);
        ++packed.commandCount;
    }
    return packed;
}

MacroImage buildMacroImage(int slot, const Macro& macro) {
    const PackedMacro packed = packMacro(macro);
    MacroImage image{};
    image[0] = proto::kMacroImageTag0;
    image[1] = proto::kMacroImageTag1;
    // Stored 1-based, so slot 2 is written as 3; every frame repeats this byte.
    image[proto::kMacroImageOffSlot] = static_cast<std::uint8_t>(slot + 1);
    image[proto::kMacroImageOffCount] = static_cast<std::uint8_t>(packed.commandCount);
    std::copy_n(packed.groups.begin(),
                static_cast<std::size_t>(packed.commandCount) * proto::kMacroGroupSize,
                image.begin() + proto::kMacroImageOffGroups);
    return image;
}

std::vector<FeatureReport> buildMacroPackets(const MacroImage& image) {
    // Only the group bytes are sent, not the header or the zero tail: 10 commands give 30 bytes.
    const std::size_t total = proto::kMacroGroupSize * image[proto::kMacroImageOffCount];
    const std::size_t packets =
        std::max<std::size_t>(1, (total + proto::kMacroPacketData - 1) / proto::kMacroPacketData);
    std::vector<FeatureReport> frames;
    frames.reserve(packets);
    std::size_t remaining = total;
    for (std::size_t p = 0; p < packets; ++p) {
        // Above 15 packets (more than 125 commands) the nibbles wrap; the
        // mouse has always been sent them this way.
        const auto packetByte = static_cast<std::uint8_t>((p << 4) | (packets & 0x0F));
        std::array<std::uint8_t, proto::kMaxPayload> payload{};
        payload[0] = image[proto::kMacroImageOffSlot];
        // Packet p carries image bytes 4 + 25p to 28 + 25p; the last packet of
        // a 168-command macro would run past the image, and is zero there.
        const std::size_t from = proto::kMacroImageOffGroups + proto::kMacroPacketData * p;
        const std::size_t n =
            std::min(proto::kMacroPacketData, image.size() - std::min(from, image.size()));
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(from), n, payload.begin() + 1);
        FeatureReport frame = makeWriteFrame(proto::kCmdMacroData, payload, packetByte);
        const bool full = remaining > proto::kMacroPacketData;
        // The length byte counts this frame's group bytes plus the slot byte. For 30 bytes that is
        // 26, then 5 + 1 = 6; an empty macro gives 1.
        frame[proto::kOffLength] =
            static_cast<std::uint8_t>(full ? proto::kMaxPayload : remaining + 1);
        remaining = full ? remaining - proto::kMacroPacketData : 0;
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace vantor
