// DemoHookup: what `vantor --demo` adds to the program around the virtual
// mouse the device session started: the tray's demo menu (the mouse's
// buttons, links and battery) and, with --demo-control, the control channel
// that vantor-demo and the end-to-end tests drive. Both run the demo control's
// commands on the user-interface thread.
#pragma once

#include <QString>
#include <memory>

#include "demo/demo_control_server.h"
#include "session/device_session.h"
#include "sim/demo_control.h"

namespace vantor {

class LanguageTable;
class TrayIcon;

// The device session of the demo: the virtual mouse starts holding what a
// full write of `profile` leaves in it, as a real mouse keeps what this
// program last wrote to it, so what the window shows is what it holds.
DeviceSessionOptions demoDeviceOptions(const ProfileSettings& profile, const DpiStepTable& steps,
                                       const MacroContext& macros);

class DemoHookup {
public:
    explicit DemoHookup(sim::SimHidBackend& backend);
    DemoHookup(const DemoHookup&) = delete;
    DemoHookup& operator=(const DemoHookup&) = delete;

    // The demo's submenu in the tray menu; a command the mouse refuses is
    // said on standard error.
    void addTrayEntries(TrayIcon& tray, const LanguageTable& language);
    // Opens the control channel at `path`; false with error() set.
    bool listen(const QString& path);
    const QString& error() const { return error_; }
    // Stops the control channel and removes its socket.
    void close() { controlServer_.reset(); }

private:
    sim::SimHidBackend& backend_;
    sim::DemoControl trayControl_;
    std::unique_ptr<DemoControlServer> controlServer_;
    QString error_;
};

}  // namespace vantor
