/*
 * Turns a MouseSnapshot into lines of text in a fixed order: links, status, counters, violation
 * counts by name, then each settings group, then every macro slot. A stored macro image is decoded
 * group by group with describeMacroGroup. All numbers go through a small snprintf helper.
 */
#include "sim/state_dump.h"

#include <cstdio>
#include <string_view>

#include "sim/frame_log.h"

namespace vantor::sim {

namespace {

// snprintf cuts any result longer than 159 characters instead of writing past the 160-byte buffer.
std::string format(const char* fmt, auto... args) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

std::string rgb(Colour c) {
    return format("%02X%02X%02X", redOf(c), greenOf(c), blueOf(c));
}

// Masking with 7 keeps any kind inside the eight names.
std::string_view kindName(int kind) {
    static constexpr std::string_view kNames[] = {"code",   "button", "modifier", "key",
                                                  "move-x", "move-y", "wheel",    "kind-7"};
    return kNames[kind & 7];
}

// Byte 3 holds the command count, and groups of three bytes start at kMacroImageOffGroups. The
// bound check stops at the image's end, so a count larger than the image can hold never reads out
// of range.
void dumpMacro(std::string& out, std::size_t slot, const MacroImage& image) {
    const int commands = image[3];
    out += format("macro %zu: %d commands\n", slot, commands);
    for (int i = 0; i < commands; ++i) {
        const std::size_t at = proto::kMacroImageOffGroups + 3 * static_cast<std::size_t>(i);
        if (at + 2 >= image.size())
            break;
        out += "  " + describeMacroGroup(image[at], image[at + 1], image[at + 2]) + "\n";
    }
}

}  // namespace

// Bit 7 of b0 marks a release, bits 4-6 give the kind, and bits 0-3 with b1 form a 12-bit delay.
// For example, b0=0x30, b1=0x0A, b2=0x04 gives kind 3, press and delay 10: "key 0x04 press, delay
// 10". For the movement and wheel kinds (4-6), b2 is printed signed, so 0xFF prints as -1.
std::string describeMacroGroup(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
    const int kind = (b0 >> 4) & 7;
    const bool release = (b0 & 0x80) != 0;
    const int delay = ((b0 & 0x0F) << 8) | b1;
    std::string text(kindName(kind));
    if (kind >= 4 && kind <= 6)
        text += format(" %d", static_cast<int>(static_cast<std::int8_t>(b2)));
    else
        text += format(" 0x%02X %s", b2, release ? "release" : "press");
    return text + format(", delay %d", delay);
}

std::string dumpState(const MouseSnapshot& s) {
    const MouseSettings& m = s.settings;
    std::string out;
    out += format("links: cable=%s receiver=%s active=%s\n", s.cableAttached ? "on" : "off",
                  s.receiverAttached ? "on" : "off", std::string(linkName(s.activeLink)).c_str());
    out += format("status: sensor=0x%02X battery=%d charge=%d online=%d signature=%d\n",
                  s.status.sensorCode, s.status.batteryPercent, s.status.chargeState,
                  s.status.online ? 1 : 0, s.status.signature ? 1 : 0);
    out += format("frames: %llu factory-resets: %llu\n",
                  static_cast<unsigned long long>(s.framesReceived),
                  static_cast<unsigned long long>(s.factoryResets));
    out += "violations:";
    // The counts are indexed by the Violation value, so index k belongs to the name of Violation
    // k.
    for (int k = 0; k < kViolationKinds; ++k)
        out += " " + std::string(violationName(static_cast<Violation>(k))) + "=" +
               std::to_string(s.violations[static_cast<std::size_t>(k)]);
    out += "\nkeys:";
    for (const KeyCode& k : m.keys)
        out += format(" %02X%02X%02X", k.type, k.data1, k.data2);
    out += format("\ndpi: level=%d mask=0x%02X registers=", m.dpi.currentLevel, m.dpi.enabledMask);
    for (std::size_t i = 0; i < m.dpi.registers.size(); ++i)
        out += (i ? "," : "") + std::to_string(m.dpi.registers[i]);
    out += "\ndpi-colours:";
    for (Colour c : m.dpiColours)
        out += " " + rgb(c);
    out += format("\npolling: %d ms\n", m.pollingIntervalMs);
    out += format("lighting: mode=%d level=0x%02X direction=%d colours=", m.lighting.mode,
                  m.lighting.levelByte, m.lighting.direction);
    for (std::size_t i = 0; i < m.lighting.colours.size(); ++i)
        out += (i ? "," : "") + rgb(m.lighting.colours[i]);
    out += "\n";
    out += format("lift-off: %d\ndebounce: %d ms\npower: sleep=%d move-lighting=%d\n", m.liftOff,
                  m.debounceMs, m.sleepTime, m.moveLighting);
    // Slots are printed from 1, while the array index starts at 0.
    for (std::size_t slot = 0; slot < m.macros.size(); ++slot) {
        if (m.macros[slot])
            dumpMacro(out, slot + 1, *m.macros[slot]);
        else
            out += format("macro %zu: empty\n", slot + 1);
    }
    return out;
}

}  // namespace vantor::sim
