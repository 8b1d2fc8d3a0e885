// CommandHost: a program that runs vantorctl's commands on settings it holds
// itself (the desktop program while it runs). The commands then read and
// change the host's settings instead of loading the folder, and hand their
// sends and saves to it: the host applies them through its own device image
// and saver once the command chain has run.
#pragma once

#include <string>

#include "cli/settings_session.h"
#include "device/device_protocol.h"

namespace vantor::ctl {

class CommandHost {
public:
    virtual ~CommandHost() = default;

    // The settings the host holds now; the commands change them in place.
    virtual SettingsSession& settings() = 0;
    // The groups a change wants sent to the mouse.
    virtual void send(const PendingWrites& pending) = 0;
    // The configuration and profiles, or the macro library, must be saved.
    virtual void settingsChanged() = 0;
    virtual void macrosChanged() = 0;
    // Who runs the commands, for the results ("vantor (process 123)").
    virtual std::string name() const = 0;
};

}  // namespace vantor::ctl
