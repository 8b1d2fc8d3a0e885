// DemoControl: the virtual mouse driven by text commands, so that people and
// tests can press its buttons, plug and unplug it and change its battery while
// the demo runs. One command per line, one reply line per command: "ok ..." or
// "error: ...". The commands:
//
//   press dpi [up|down]       the DPI button (up: the next enabled level)
//   press polling             the polling-rate button (125 → 250 → 500 → 1000 Hz)
//   plug cable|receiver       attach a link (the hotplug listener hears it)
//   unplug cable|receiver     detach it
//   battery PERCENT           the battery level the status query reports, 0-100
//   charging on|off|full      on battery, charging, or charged
//   online on|off             awake and linked, or asleep
//   status                    the links, battery and what the mouse holds
//   help                      the commands
#pragma once

#include <string>
#include <string_view>

#include "sim/sim_hid_backend.h"

namespace vantor::sim {

class DemoControl {
public:
    // Links are plugged through `backend`, so the program hears them as hotplug
    // events; everything else goes to backend.mouse().
    explicit DemoControl(SimHidBackend& backend) : backend_(backend) {}

    // Runs one command line (without its line end) and returns the reply line.
    std::string run(std::string_view line);

private:
    SimHidBackend& backend_;
};

}  // namespace vantor::sim
