// Timing of the protocol's pure work: building and comparing every group of
// one apply, and packing the longest macro.
#include <benchmark/benchmark.h>

#include "device/device_image.h"
#include "device/macro_download.h"
#include "device/setting_groups.h"
#include "device/testing/test_profile.h"

namespace vantor {
namespace {

// Builds the longest macro: each of kMaxCommands rounds appends two actions. The first action's
// leading byte cycles through 0x41 to 0x5A by i % 26, and its second byte is 0x80 on odd i and 0
// on even i. The second action's last byte holds i truncated to eight bits; for example, i = 27
// gives 0x42 and 0x80, then 27.
Macro fullMacro() {
    Macro m(u"full");
    for (int i = 0; i < Macro::kMaxCommands; ++i) {
        m.appendAction({{static_cast<std::uint8_t>(0x41 + i % 26),
                         static_cast<std::uint8_t>(i % 2 ? 0x80 : 0), 0, 0}});
        m.appendAction({{0x03, 0x00, 0x01, static_cast<std::uint8_t>(i)}});
    }
    return m;
}

// Everything an apply with all flags set builds and compares, one macro per
// button, against an image that already holds it (the common case: nothing
// to send).
void BM_BuildAndCompareAllGroups(benchmark::State& state) {
    // The step table is built once outside the timed loop, so only the building and comparing is
    // measured.
    DpiStepTable steps;
    BuildDpiStepTable(0x3335, steps);
    ProfileSettings profile = test::makeProfile();
    // Sets the first mode value to 2 and fills entry 2's colour selection and fixed colour, so the
    // lighting area built from lighting1 carries non-default bytes.
    profile.lighting1.modeValue[0] = 2;
    profile.lighting1.colorSelected[2].fill(1);
    profile.lighting1.fixedColor[2].fill(0x123456);
    const Macro macro = fullMacro();
    DeviceImage image;
    // Returns how many areas differed from the image; update() also commits them, so a second call
    // over the same profile finds nothing new.
    auto buildAndCompare = [&] {
        int changed = 0;
        const KeyBytes keys = buildKeyBytes(profile);
        for (int j = 0; j < kButtonCount; ++j)
            changed += image.update(keyArea(j),
                                    std::span(keys).subspan(3 * static_cast<std::size_t>(j), 3));
        const std::uint8_t polling = buildPollingByte(profile);
        const std::uint8_t lift = buildLiftOffByte(profile);
        const std::uint8_t debounce = buildDebounceByte(profile);
        changed += image.update(ImageArea::Polling, {&polling, 1});
        changed += image.update(ImageArea::LiftOff, {&lift, 1});
        changed += image.update(ImageArea::Debounce, {&debounce, 1});
        changed += image.update(ImageArea::DpiLevels, buildDpiLevelsPayload(profile.dpi, steps));
        changed += image.update(ImageArea::DpiColours, buildDpiColoursPayload(profile.dpi));
        changed += image.update(ImageArea::Lighting, buildLightingArea(profile.lighting1));
        changed += image.update(ImageArea::Power, buildPowerPayload(profile));
        // The same macro goes into every slot, so all seven macro areas are built and compared.
        for (int slot = 0; slot < proto::kMacroSlotCount; ++slot)
            changed += image.update(macroArea(slot), buildMacroImage(slot, macro));
        return changed;
    };
    // The warm-up call stores every area, so each timed call compares equal bytes throughout and
    // returns 0.
    buildAndCompare();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildAndCompare());
}
BENCHMARK(BM_BuildAndCompareAllGroups);

// The same without macros: what a settings-only apply costs.
void BM_BuildAndCompareSettingGroups(benchmark::State& state) {
    DpiStepTable steps;
    BuildDpiStepTable(0x3335, steps);
    const ProfileSettings profile = test::makeProfile();
    // No warm-up here: the first iteration differs from the zero-filled image, and every later one
    // finds nothing changed.
    DeviceImage image;
    for (auto _ : state) {
        int changed = 0;
        const KeyBytes keys = buildKeyBytes(profile);
        for (int j = 0; j < kButtonCount; ++j)
            changed += image.update(keyArea(j),
                                    std::span(keys).subspan(3 * static_cast<std::size_t>(j), 3));
        changed += image.update(ImageArea::DpiLevels, buildDpiLevelsPayload(profile.dpi, steps));
        changed += image.update(ImageArea::DpiColours, buildDpiColoursPayload(profile.dpi));
        changed += image.update(ImageArea::Lighting, buildLightingArea(profile.lighting1));
        changed += image.update(ImageArea::Power, buildPowerPayload(profile));
        benchmark::DoNotOptimize(changed);
    }
}
BENCHMARK(BM_BuildAndCompareSettingGroups);

// Times packMacro alone on the longest macro.
void BM_PackFullMacro(benchmark::State& state) {
    const Macro macro = fullMacro();
    for (auto _ : state)
        benchmark::DoNotOptimize(packMacro(macro));
}
BENCHMARK(BM_PackFullMacro);

// Times building slot 0's macro image and splitting it into packets, both results included in each
// iteration.
void BM_FullMacroImageAndPackets(benchmark::State& state) {
    const Macro macro = fullMacro();
    for (auto _ : state)
        benchmark::DoNotOptimize(buildMacroPackets(buildMacroImage(0, macro)));
}
BENCHMARK(BM_FullMacroImageAndPackets);

}  // namespace
}  // namespace vantor
