// What the virtual mouse holds when a demo starts. A real mouse keeps its
// settings while it is off, and the program takes it that the mouse holds the
// current profile: it seeds its device image from the profile and sends only
// what differs. A virtual mouse that started at the factory settings would
// then hold something else than the window shows, and nothing would ever say
// so. It starts instead with what a full write of the profile leaves in it.
#pragma once

#include <cstdint>

#include "device/device_protocol.h"
#include "device/dpi_step_table.h"
#include "model/profile_settings.h"
#include "sim/mouse_settings.h"

namespace vantor {

// The settings a mouse with sensor `sensorCode` holds after every group of
// `profile` (macros included) was written to it. Nothing is traced or sent
// anywhere: the frames go to a scratch mouse on a virtual clock.
sim::MouseSettings settingsHeldFor(const ProfileSettings& profile, const DpiStepTable& steps,
                                   const MacroContext& macros, std::uint8_t sensorCode);

}  // namespace vantor
