// How much the virtual mouse costs per frame: it sits under every end-to-end
// test and the demo, so a full write and a dump must stay far below the
// mouse's own 60 ms per frame.
#include <benchmark/benchmark.h>

#include "sim/test_frames.h"
#include "sim/virtual_mouse.h"

namespace {

using namespace vantor;
using test::frame;

sim::VirtualMouse::Options manual(const sim::ManualClock& clock) {
    sim::VirtualMouse::Options o;
    o.clock = clock.clock();
    return o;
}

void BM_SettingFrame(benchmark::State& state) {
    sim::ManualClock clock;
    sim::VirtualMouse mouse(manual(clock));
    mouse.attach(LinkKind::Cable);
    std::uint8_t seq = 0;
    const auto dpi =
        frame(0x05, 0, {0x26, 0x3F, 7, 0, 15, 0, 31, 0, 63, 0, 119, 0, 159, 0, 0, 0, 0, 0});
    for (auto _ : state) {
        auto f = dpi;
        f[4] = seq++;
        clock.advance(std::chrono::milliseconds(60));
        benchmark::DoNotOptimize(mouse.sendFeature(f));
    }
}
BENCHMARK(BM_SettingFrame);

void BM_StatusQueryAndRead(benchmark::State& state) {
    sim::ManualClock clock;
    sim::VirtualMouse mouse(manual(clock));
    mouse.attach(LinkKind::Cable);
    std::uint8_t seq = 0;
    for (auto _ : state) {
        clock.advance(std::chrono::milliseconds(60));
        mouse.sendFeature(frame(0x20, seq++, {}, 0x00));
        FeatureReport r{};
        r[0] = 0x0C;
        benchmark::DoNotOptimize(mouse.getFeature(r));
    }
}
BENCHMARK(BM_StatusQueryAndRead);

void BM_Dump(benchmark::State& state) {
    sim::VirtualMouse mouse;
    mouse.attach(LinkKind::Cable);
    mouse.sendFeature(frame(0x0E, 1, {1, 0x30, 0, 4, 0xB0, 0, 4}));
    for (auto _ : state)
        benchmark::DoNotOptimize(mouse.dump());
}
BENCHMARK(BM_Dump);

}  // namespace
