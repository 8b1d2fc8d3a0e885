/*
 * Connects the demo's virtual mouse to the program's user interface. The device options start the
 * mouse holding what the profile would write to it. The tray submenu runs fixed demo commands
 * through one DemoControl, and listen opens a DemoControlServer on the same backend. A new server
 * is kept only once it listens, so a failed attempt leaves any earlier channel in place and sets
 * error().
 */
#include "demo/demo_hookup.h"

#include <QMenu>
#include <cstdio>
#include <string>

#include "app/language_table.h"
#include "platform/tray_icon.h"
#include "session/virtual_mouse_start.h"

namespace vantor {

DeviceSessionOptions demoDeviceOptions(const ProfileSettings& profile, const DpiStepTable& steps,
                                       const MacroContext& macros) {
    DeviceSessionOptions options = demoSessionOptions();
    // Uses the sensor code the demo options already carry, so the held settings fit the sensor the
    // virtual mouse reports.
    options.settings = settingsHeldFor(profile, steps, macros, options.status.sensorCode);
    return options;
}

DemoHookup::DemoHookup(sim::SimHidBackend& backend) : backend_(backend), trayControl_(backend) {}

void DemoHookup::addTrayEntries(TrayIcon& tray, const LanguageTable& language) {
    // Entry 350 is the submenu title; entries 351 to 362 label its twelve commands.
    auto text = [&](int entry) { return QString::fromStdU16String(language[entry]); };
    QMenu* menu = tray.addExtraMenu(text(350));
    const struct {
        int entry;
        const char* command;
    } entries[] = {{351, "press dpi"},   {352, "press polling"},   {353, "unplug cable"},
                   {354, "plug cable"},  {355, "unplug receiver"}, {356, "plug receiver"},
                   {357, "battery 100"}, {358, "battery 50"},      {359, "battery 15"},
                   {360, "charging on"}, {361, "charging off"},    {362, "charging full"}};
    for (const auto& e : entries) {
        // Separators start the cable, battery and charging groups.
        if (e.entry == 353 || e.entry == 357 || e.entry == 360)
            menu->addSeparator();
        QObject::connect(menu->addAction(text(e.entry)), &QAction::triggered,
                         [this, command = std::string(e.command)] {
                             const std::string reply = trayControl_.run(command);
                             // rfind at position 0 tests for an "ok" prefix; any other reply is
                             // printed.
                             if (reply.rfind("ok", 0) != 0)
                                 std::fprintf(stderr, "vantor: demo: %s\n", reply.c_str());
                         });
    }
}

bool DemoHookup::listen(const QString& path) {
    auto server = std::make_unique<DemoControlServer>(backend_);
    if (!server->listen(path)) {
        error_ = server->error();
        return false;
    }
    controlServer_ = std::move(server);
    return true;
}

}  // namespace vantor
