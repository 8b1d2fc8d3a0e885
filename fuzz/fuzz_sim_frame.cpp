// The virtual mouse takes whatever a program puts on the wire: any bytes must
// be checked, counted and either applied whole or dropped, never crash it or
// leave it holding settings it could not have been given.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "sim/virtual_mouse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vantor;
    sim::ManualClock clock;
    sim::VirtualMouse::Options options;
    options.clock = clock.clock();
    options.logCapacity = 64;
    sim::VirtualMouse mouse(options);
    mouse.attach(LinkKind::Cable);
    // Each record: one control byte, then a 33-byte frame. The control byte
    // picks the gap before the frame and whether a read or a button press
    // follows it.
    std::size_t at = 0;
    while (at + 1 + kFeatureReportSize <= size) {
        const std::uint8_t control = data[at++];
        FeatureReport frame{};
        for (std::size_t i = 0; i < kFeatureReportSize; ++i)
            frame[i] = data[at++];
        clock.advance(std::chrono::milliseconds(control & 0x7F));
        mouse.sendFeature(frame);
        if (control & 0x80) {
            FeatureReport reply = frame;
            mouse.getFeature(reply);
            mouse.pressDpiButton(static_cast<int>(static_cast<std::int8_t>(frame[32])));
        }
    }
    const sim::MouseSettings s = mouse.settings();
    const int enabled = std::popcount(s.dpi.enabledMask);
    if (enabled == 0 || s.dpi.currentLevel < 1 || s.dpi.currentLevel > enabled)
        __builtin_trap();
    const auto p = s.pollingIntervalMs;
    if (p != 1 && p != 2 && p != 4 && p != 8)
        __builtin_trap();
    if (s.liftOff != 1 && s.liftOff != 2)
        __builtin_trap();
    for (const auto& image : s.macros)
        if (image && ((*image)[0] != 0x09 || (*image)[1] != 0x90))
            __builtin_trap();
    (void)mouse.dump();
    (void)mouse.dumpLog();
    return 0;
}
