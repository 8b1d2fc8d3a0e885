// status, apply, factory-reset.
#include <cstdio>

#include "cli/commands.h"
#include "cli/ctl_error.h"
#include "cli/device_session.h"
#include "cli/write_failure.h"
#include "device/macro_download.h"
#include "device/mouse_reports.h"
#include "edit/macro_users.h"
#include "edit/profile_rules.h"

namespace vantor::ctl {

namespace {

// Formats a sensor id as "0x" followed by four upper-case hex digits; the 8-byte buffer holds
// exactly those six characters and the terminator.
std::string sensorText(SensorId sensor) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%04X", sensor);
    return buf;
}

// The virtual mouse's dump, one key per "key: value" line.
JsonValue virtualMouseReport(sim::VirtualMouse& mouse) {
    JsonValue out = JsonValue::object();
    const std::string dump = mouse.dump();
    std::size_t start = 0;
    // Splits the dump at newlines. A line is kept only when it does not begin with a space and
    // holds ": ", so indented lines and lines without a key are left out.
    while (start < dump.size()) {
        std::size_t end = dump.find('\n', start);
        if (end == std::string::npos)
            end = dump.size();
        const std::string line = dump.substr(start, end - start);
        const std::size_t colon = line.find(": ");
        if (!line.empty() && line[0] != ' ' && colon != std::string::npos)
            out.set(line.substr(0, colon), line.substr(colon + 2));
        // Steps past the newline. After the last line, with or without a trailing newline, start
        // reaches or passes the size and the loop ends.
        start = end + 1;
    }
    return out;
}

JsonValue statusCommand(Context& c, const Args& a) {
    expectArgs(a, 0, 0, "status");
    SettingsSession& s = c.settings();
    DeviceSession& device = c.device();
    // The query is only queued here. finishWrites waits for the writer, so any reply has arrived
    // before statusReply reads it, and it throws when the query frame failed.
    device.protocol().QueryStatus();
    c.finishWrites();
    JsonValue out = JsonValue::object().set("link", std::string(linkName(device.activeLink())));
    const std::optional<FeatureReport> reply = device.statusReply();
    // A missing reply and a reply that does not decode both give "answered": false.
    const std::optional<StatusReply> status = reply ? decodeStatusReply(*reply) : std::nullopt;
    if (!status) {
        out.set("answered", false);
    } else {
        out.set("answered", true).set("mouse-answered", status->signature);
        // "online" is reported only when the reply carries the mouse's signature.
        if (status->signature)
            out.set("online", status->online);
        out.set("battery-percent", int{status->batteryPercent});
        static constexpr const char* kCharge[] = {"no", "charging", "charged"};
        // A charge state outside 0-2 is shown as "no" instead of indexing past the three-entry
        // table.
        out.set("charging",
                kCharge[status->chargeState >= 0 && status->chargeState <= 2 ? status->chargeState
                                                                             : 0]);
        if (const auto sensor = sensorFromStatusCode(status->sensorCode)) {
            out.set("sensor", sensorText(*sensor));
            if (*sensor != s.model.sensor) {
                // As the desktop program does when the mouse names another sensor:
                // every profile's DPI levels are remade for it and saved.
                const SensorId was = s.model.sensor;
                if (!adoptSensor(s.model, *sensor))
                    failure("cannot save the profiles for the new sensor " + sensorText(*sensor));
                // The remade and saved profiles count as a change, so a chain that stops later
                // reports them as applied.
                c.noteChange();
                BuildDpiStepTable(*sensor, s.steps);  // for the commands after this one
                out.set("sensor-changed", "from " + sensorText(was) +
                                              ": every profile's DPI levels were reset for it");
            }
        }
    }
    out.set("settings-folder", s.folders.userDataFolder.string());
    if (sim::VirtualMouse* mouse = device.virtualMouse())
        out.set("virtual-mouse", virtualMouseReport(*mouse));
    return out;
}

JsonValue applyCommand(Context& c, const Args& a) {
    expectArgs(a, 0, 1, "apply [--all]");
    // expectArgs allows zero or one argument; the one allowed argument must be exactly --all.
    if (a.size() == 1 && a[0] != "--all")
        usageError("usage: vantorctl apply [--all]");
    const bool all = a.size() == 1;
    SettingsSession& s = c.settings();
    DeviceSession& device = c.device();
    if (all) {
        // Take it that the mouse holds nothing of the profile: every area is
        // as stale as after a failed frame, so every group goes out.
        for (std::size_t area = 0; area < kImageAreaCount; ++area)
            device.protocol().handleSendFailure(static_cast<FrameTag>(area));
    }
    PendingWrites pending{true, true, true};
    // Brings the macro buttons into line with the macro context before Apply reads the profile;
    // the save below keeps what this changed.
    edit::reconcileMacroButtons(s.current(), c.macroContext());
    device.protocol().Apply(s.current(), pending, c.macroContext());
    c.noteChange();
    device.finish();
    saveAll(s);  // macro buttons may have taken their device form
    // The files are saved before finishWrites, which throws when frames failed, so the save does
    // not depend on the send.
    const int frames = c.finishWrites();
    return changeReport(all ? "every group sent" : "sent what differs from the device image",
                        frames);
}

JsonValue factoryResetCommand(Context& c, const Args& a) {
    // Anything but the single argument "--yes" is refused before the settings are read or the
    // mouse is opened.
    if (a.size() != 1 || a[0] != "--yes")
        usageError(
            "factory-reset resets the mouse and the current profile (keeping its name): "
            "confirm with `vantorctl factory-reset --yes`");
    SettingsSession& s = c.settings();
    DeviceSession& device = c.device();
    device.protocol().SendFactoryReset();
    c.noteChange();
    device.finish();
    // takeFailedFrames also marks the failed areas stale; the profile is reset and written only
    // when the reset got through.
    if (!device.takeFailedFrames().empty())
        failure("the factory reset did not reach the mouse; nothing was changed");
    const int frames = c.finishWrites();
    const int current = s.model.store.currentIndex();
    edit::resetProfile(s.model, current, s.language);
    // A profile that cannot be written fails naming its slot file, before the device image is
    // reseeded.
    if (!writeProfile(s.current(), s.model.config.slotPath(current)))
        cannotWrite(s.model.config.slotPath(current));
    // The mouse now holds its factory state, which the reset profile describes.
    device.protocol().SeedDeviceImage(s.current(), c.macroContext());
    return changeReport("the mouse and profile " + std::to_string(current + 1) +
                            " are back to their factory settings",
                        frames);
}

// Each entry gives the command name, its usage line, the help text and the handler that checks and
// runs the arguments.
constexpr Command kCommands[] = {
    {"status", "status",
     "Finds the mouse and asks for its status: the link, the sensor, the battery and\n"
     "whether the mouse answers, and the settings folder in use. With --device sim it\n"
     "also shows what the virtual mouse holds. A sensor other than the configured one is taken "
     "over, as the desktop\n"
     "program does, and every profile's DPI levels are reset for it.",
     statusCommand},
    {"apply", "apply [--all]",
     "Sends what differs between the current profile and the device image (which is\n"
     "seeded from the profile). --all sends every group, for a mouse that holds something\n"
     "else (another computer, a factory reset, an imported profile).",
     applyCommand},
    {"factory-reset", "factory-reset --yes",
     "Resets the mouse to its factory settings and the current profile to its defaults,\n"
     "keeping its name.",
     factoryResetCommand},
};

}  // namespace

// The span views this static table, so it stays valid for the whole run.
std::span<const Command> deviceCommands() {
    return kCommands;
}

}  // namespace vantor::ctl
