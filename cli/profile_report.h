// The readable form of a profile for `show`, and of its parts for `dpi`,
// `lighting` and `button` without arguments.
#pragma once

#include "cli/json_value.h"
#include "cli/settings_session.h"

namespace vantor::ctl {

std::string colourText(Colour c);  // "RRGGBB"

JsonValue profileReport(SettingsSession& s, int profile);
JsonValue dpiReport(SettingsSession& s, const ProfileSettings& p);
JsonValue lightingReport(SettingsSession& s, const ProfileSettings& p);
JsonValue buttonsReport(SettingsSession& s, const ProfileSettings& p);
JsonValue profileListReport(SettingsSession& s);

}  // namespace vantor::ctl
