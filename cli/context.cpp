/*
 * Implements Context, the state a command run works through. It holds the settings, loaded from
 * the folder on first use or taken from a CommandHost, and the mouse session, opened only when a
 * change must be sent. It also holds the argument parsers the commands share. change() is the
 * single path for edits: it applies the rule, then either hands sends and saves to the host or
 * sends to the mouse and saves the files itself. Each real change is counted through noteChange(),
 * so runChain can tell which commands applied something.
 */
#include "cli/context.h"

#include "app/text.h"
#include "cli/command_host.h"
#include "cli/ctl_error.h"
#include "cli/device_session.h"
#include "cli/write_failure.h"
#include "device/macro_download.h"
#include "edit/macro_users.h"
#include "macro/macro_library_file.h"
#include "model/text_settings.h"

namespace vantor::ctl {

SettingsSession& Context::settings() {
    if (host_)
        return host_->settings();
    // The folder is loaded lazily, once; mouseHolds_ keeps the current settings as loaded, before
    // this run edits them.
    if (!settings_) {
        settings_ = loadSettingsSession(options_);
        mouseHolds_ = settings_->current();
    }
    return *settings_;
}

DeviceSession& Context::device() {
    // The host's mouse is driven by its own window; a second writer on the
    // wire would interleave frames with it.
    if (host_)
        failure("the desktop program " + host_->name() +
                " holds the mouse while it runs: use its window for this, or close it first");
    if (!device_) {
        SettingsSession& s = settings();
        device_ = std::make_unique<DeviceSession>(options_, s.steps);
        // Seeds the device image from those loaded settings, not from any edits made since.
        device_->protocol().SeedDeviceImage(mouseHolds_, macroContext());
    }
    return *device_;
}

MacroContext Context::macroContext() {
    SettingsSession& s = settings();
    return MacroContext{s.macros.deviceList(), s.language};
}

int Context::finishWrites() {
    // Requires that device() has run, since device_ is used without a check.
    device_->finish();
    const int total = device_->framesSent();
    // Reports only the frames sent since the last call: 12 sent in all after 5 already reported
    // gives 7.
    const int frames = total - framesReported_;
    framesReported_ = total;
    const std::vector<FrameTag> failed = device_->takeFailedFrames();
    if (!failed.empty())
        failure(std::to_string(failed.size()) +
                " frame(s) did not reach the mouse; the settings are saved: run "
                "`vantorctl apply --all` to send them again");
    return frames;
}

JsonValue changeReport(const std::string& what, int framesSent) {
    return JsonValue::object().set("ok", true).set("changed", what).set("frames-sent", framesSent);
}

JsonValue Context::change(const std::string& what,
                          const std::function<edit::EditResult(SettingsSession&)>& rule) {
    SettingsSession& s = settings();
    edit::EditResult result = rule(s);
    if (!result.accepted())
        usageError(result.message);
    // Apply clears the flags, so take them first.
    const bool sends = result.pending.any();
    if (host_) {
        // The host sends through its device image, which knows what the
        // mouse holds, and saves through its own saver.
        if (sends)
            host_->send(result.pending);
        // With a host, a change counts whenever something must be sent or saved; the host does
        // both later.
        if (sends || result.configChanged || result.profilesChanged) {
            host_->settingsChanged();
            noteChange();
        }
        return JsonValue::object()
            .set("ok", true)
            .set("changed", what)
            .set("applied-by", host_->name());
    }
    // Without sends, the files are saved only when the configuration or profiles changed;
    // otherwise nothing counts as a change and zero frames are reported.
    if (!sends) {
        if (result.configChanged || result.profilesChanged) {
            saveAll(s);
            noteChange();
        }
        return changeReport(what, 0);
    }
    // Without a mouse this throws, and the edit is dropped unsaved.
    DeviceSession& d = device();
    // The order is: reconcile the macro buttons, apply to the mouse, note the change, finish and
    // save. finishWrites comes after saveAll, so its failure message can truthfully say the
    // settings are saved.
    edit::reconcileMacroButtons(s.current(), macroContext());
    d.protocol().Apply(s.current(), result.pending, macroContext());
    noteChange();
    d.finish();
    saveAll(s);
    return changeReport(what, finishWrites());
}

std::filesystem::path Context::userFile(const std::string& name) const {
    const std::filesystem::path file(name);
    // Relative names are joined to the caller's working folder; absolute names, or any name when
    // no working folder is set, are used as given.
    return file.is_relative() && !workingFolder_.empty() ? workingFolder_ / file : file;
}

void Context::saveMacros(const MacroLibrary& library) {
    // A host saves the macro library through its own saver.
    if (host_) {
        host_->macrosChanged();
        return;
    }
    SettingsSession& s = settings();
    if (!saveMacroLibrary(library, s.macros.file()))
        cannotWrite(s.macros.file());
}

int intArg(const std::string& text, const std::string& what) {
    // Allows an optional leading minus and at most 9 characters, so std::stoi cannot overflow:
    // both "999999999" and "-99999999" fit in an int. An empty text fails the size check.
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (text.size() <= i || text.size() > 9 ||
        text.find_first_not_of("0123456789", i) != std::string::npos)
        usageError(what + " must be a whole number, not \"" + text + "\"");
    return std::stoi(text);
}

Colour colourArg(const std::string& text) {
    const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        usageError("colour \"" + text + "\" is not RRGGBB (six hex digits, for example FF8000)");
    // "#FF8000" gives 0xFF8000, split into red FF, green 80 and blue 00.
    const unsigned long v = std::stoul(hex, nullptr, 16);
    return makeColour(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                      static_cast<std::uint8_t>(v));
}

bool onOffArg(const std::string& text, const std::string& what) {
    if (text == "on" || text == "1" || text == "yes")
        return true;
    if (text == "off" || text == "0" || text == "no")
        return false;
    usageError(what + " is on or off, not \"" + text + "\"");
}

int profileArg(SettingsSession& s, const std::string& text) {
    // The digits 1 to 5 become indexes 0 to 4 and are tried before names, so a profile named "2"
    // is found by its name only if it is the second profile.
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '5')
        return text[0] - '1';
    for (int n = 0; n < kProfileCount; ++n)
        if (toUtf8(textValue(s.model.store.profiles[static_cast<std::size_t>(n)],
                             TextSetting::ProfileName)) == text)
            return n;
    usageError("no profile \"" + text + "\": give its number 1-5 or its name");
}

void expectArgs(const Args& args, std::size_t min, std::size_t max, const std::string& usage) {
    if (args.size() < min || args.size() > max)
        usageError("usage: vantorctl " + usage);
}

}  // namespace vantor::ctl
