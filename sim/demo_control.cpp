/*
 * Splits one text line into words and dispatches on the first. For each verb it checks the
 * argument count and values before touching the mouse, so every error reply leaves the mouse as it
 * was. Button presses go straight to VirtualMouse, while plugging goes through the backend so the
 * hotplug listener hears it. Battery, charging and online read the whole status, change one field
 * and write it back. Successful replies start with "ok", failures with "error: ".
 */
#include "sim/demo_control.h"

#include <charconv>
#include <optional>
#include <vector>

namespace vantor::sim {

namespace {

// Starts with "ok" like every successful reply.
constexpr std::string_view kHelp =
    "ok commands: press dpi [up|down]; press polling; plug cable|receiver; "
    "unplug cable|receiver; battery 0-100; charging on|off|full; online on|off; status; help";

// Splits on spaces, tabs and carriage returns; runs of separators give no empty words. Example: "
// press   dpi down " gives press, dpi, down.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = line.find_first_of(" \t\r", start);
        out.push_back(line.substr(start, end - start));
        // When the last word runs to the end, find_first_of gives npos; the substr above then took
        // the rest and the loop ends here.
        at = end == std::string_view::npos ? line.size() : end;
    }
    return out;
}

std::string error(std::string_view what) {
    return "error: " + std::string(what);
}

std::string quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// Any other word gives nullopt, which run turns into a usage reply.
std::optional<LinkKind> linkNamed(std::string_view word) {
    if (word == "cable")
        return LinkKind::Cable;
    if (word == "receiver")
        return LinkKind::Receiver;
    return std::nullopt;
}

std::string pollingText(std::uint8_t intervalMs) {
    // Example: 8 ms gives "125Hz" and 2 ms gives "500Hz". Zero shows "?" rather than dividing by
    // zero.
    return intervalMs == 0 ? "?" : std::to_string(1000 / intervalMs) + "Hz";
}

std::string_view chargingName(std::uint8_t state) {
    // Same codes the charging command writes: 1 on, 2 full, anything else off.
    return state == 1 ? "on" : state == 2 ? "full" : "off";
}

std::string statusLine(const MouseSnapshot& s) {
    return "ok cable=" + std::string(s.cableAttached ? "plugged" : "unplugged") +
           " receiver=" + (s.receiverAttached ? "plugged" : "unplugged") +
           " battery=" + std::to_string(s.status.batteryPercent) +
           " charging=" + std::string(chargingName(s.status.chargeState)) +
           " online=" + (s.status.online ? "on" : "off") +
           " level=" + std::to_string(s.settings.dpi.currentLevel) +
           " polling=" + pollingText(s.settings.pollingIntervalMs);
}

// Said when a press reached no program: the mouse keeps the change anyway.
std::string unreported(bool reported) {
    // Empty when reported, so the reply ends at the new value.
    return reported ? "" : " (no link attached: nothing reported)";
}

}  // namespace

std::string DemoControl::run(std::string_view line) {
    const std::vector<std::string_view> w = words(line);
    if (w.empty())
        return error("empty command (try help)");
    VirtualMouse& mouse = backend_.mouse();
    const std::string_view verb = w[0];
    // Counts the words after the verb.
    const std::size_t args = w.size() - 1;
    auto usage = [&](std::string_view form) { return error("usage: " + std::string(form)); };

    // help ignores extra words, while status refuses any.
    if (verb == "help")
        return std::string(kHelp);
    if (verb == "status")
        return args == 0 ? statusLine(mouse.snapshot()) : usage("status");

    if (verb == "press") {
        // dpi takes zero or one extra word; with none, the step stays +1, the same as "up".
        if (args >= 1 && w[1] == "dpi" && args <= 2) {
            int step = 1;
            if (args == 2) {
                if (w[2] == "down")
                    step = -1;
                else if (w[2] != "up")
                    return usage("press dpi [up|down]");
            }
            // The reply reads the level back after the press, so it shows where the mouse moved,
            // whether or not any program heard it.
            const bool reported = mouse.pressDpiButton(step);
            return "ok level " + std::to_string(mouse.settings().dpi.currentLevel) +
                   unreported(reported);
        }
        if (args == 1 && w[1] == "polling") {
            const bool reported = mouse.pressPollingButton();
            return "ok polling " + pollingText(mouse.settings().pollingIntervalMs) +
                   unreported(reported);
        }
        return usage("press dpi [up|down] | press polling");
    }

    if (verb == "plug" || verb == "unplug") {
        // Exactly one argument naming a link is required; anything else gets a usage line built
        // from the verb.
        const std::optional<LinkKind> link = args == 1 ? linkNamed(w[1]) : std::nullopt;
        if (!link)
            return usage(std::string(verb) + " cable|receiver");
        const bool plug = verb == "plug";
        const std::string name(linkName(*link));
        // A link already in the asked state gets no backend call, so no hotplug event is raised
        // for it.
        if (mouse.attached(*link) == plug)
            return "ok " + name + " already " + (plug ? "plugged" : "unplugged");
        if (plug)
            backend_.plug(*link);
        else
            backend_.unplug(*link);
        return "ok " + name + (plug ? " plugged" : " unplugged");
    }

    if (verb == "battery") {
        if (args != 1)
            return usage("battery 0-100");
        int percent = -1;
        const std::string_view v = w[1];
        // The whole word must parse. "5%" stops short of the end, "99999999999" overflows int and
        // sets ec, and "-1" parses but fails the range check.
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), percent);
        if (ec != std::errc() || end != v.data() + v.size() || percent < 0 || percent > 100)
            return error("battery takes a percentage 0-100, not " + quoted(v));
        // Read-modify-write keeps the other status fields as they were.
        MouseStatus s = mouse.status();
        s.batteryPercent = static_cast<std::uint8_t>(percent);
        mouse.setStatus(s);
        return "ok battery " + std::to_string(percent);
    }

    if (verb == "charging") {
        // Missing or extra arguments give an empty view, which matches no value and falls to the
        // usage reply.
        const std::string_view v = args == 1 ? w[1] : std::string_view();
        std::uint8_t state;
        if (v == "off")
            state = 0;
        else if (v == "on")
            state = 1;
        else if (v == "full")
            state = 2;
        else
            return usage("charging on|off|full");
        MouseStatus s = mouse.status();
        s.chargeState = state;
        mouse.setStatus(s);
        return "ok charging " + std::string(v);
    }

    if (verb == "online") {
        const std::string_view v = args == 1 ? w[1] : std::string_view();
        if (v != "on" && v != "off")
            return usage("online on|off");
        MouseStatus s = mouse.status();
        s.online = v == "on";
        mouse.setStatus(s);
        return "ok online " + std::string(v);
    }

    // The verb is quoted so empty or odd words stay visible.
    return error("unknown command " + quoted(verb) + " (try help)");
}

}  // namespace vantor::sim
