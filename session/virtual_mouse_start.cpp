#include "session/virtual_mouse_start.h"

#include "device/frame_writer.h"
#include "device/writer_clock.h"
#include "sim/virtual_mouse.h"

namespace vantor {

// Works out the settings a mouse would hold after a full write of `profile`, by applying every
// command group to a throwaway virtual mouse on a virtual clock and reading back what it kept.
sim::MouseSettings settingsHeldFor(const ProfileSettings& profile, const DpiStepTable& steps,
                                   const MacroContext& macros, std::uint8_t sensorCode) {
    VirtualClock clock;
    sim::VirtualMouse::Options options;
    options.clock = [&clock] { return clock.now(); };
    options.status.sensorCode = sensorCode;
    sim::VirtualMouse mouse(options);
    mouse.attach(LinkKind::Cable);
    {
        // The scope destroys the writer and protocol, after the writer is stopped, before the
        // mouse's settings are read.
        FrameWriter writer(mouse, clock, {});
        DeviceProtocol protocol(mouse, writer, steps);
        // As `vantorctl apply --all`: every area stale, so every group goes out.
        for (std::size_t area = 0; area < kImageAreaCount; ++area)
            protocol.handleSendFailure(static_cast<FrameTag>(area));
        PendingWrites all{true, true, true};
        protocol.Apply(profile, all, macros);
        writer.stop();
    }
    return mouse.settings();
}

}  // namespace vantor
