// dpi, polling, lighting, button, sleep, moving-light, liftoff, debounce.
#include <algorithm>
#include <array>
#include <cctype>

#include "app/text.h"
#include "cli/commands.h"
#include "cli/ctl_error.h"
#include "cli/function_syntax.h"
#include "cli/profile_report.h"
#include "edit/button_rules.h"
#include "edit/dpi_rules.h"
#include "edit/function_tables.h"
#include "edit/lighting_rules.h"
#include "edit/performance_rules.h"
#include "model/polling_rate.h"

namespace vantor::ctl {

namespace {

// Each char goes through unsigned char before tolower, because passing a negative char value to
// tolower is undefined.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The order of the checks matters. steps and active come first, then a lone word is taken as a
// level number. A keyword given alone skips that branch and reaches its own, where expectArgs
// refuses it: "dpi colour" fails with the usage text.
JsonValue dpiCommand(Context& c, const Args& a) {
    const std::string usage =
        "dpi [LEVEL [DPI]] | dpi active LEVEL | dpi colour LEVEL RRGGBB | "
        "dpi enable|disable LEVEL | dpi steps";
    if (a.empty())
        return dpiReport(c.settings(), c.settings().current());
    if (a[0] == "steps") {
        expectArgs(a, 1, 1, "dpi steps");
        JsonValue steps = JsonValue::array();
        SettingsSession& s = c.settings();
        for (int i = 0; i < s.steps.count; ++i)
            steps.push(s.steps.dpiOf(i));
        return JsonValue::object().set("steps", std::move(steps));
    }
    if (a[0] == "active") {
        expectArgs(a, 2, 2, "dpi active LEVEL");
        const int level = intArg(a[1], "the DPI level");
        // Levels are given 1-based and passed 0-based, so "dpi active 2" sets level index 1; the
        // range check is left to the edit.
        return c.change("dpi level " + a[1] + " active", [&](SettingsSession& s) {
            return edit::setCurrentLevel(s.current(), level - 1);
        });
    }
    if (a.size() == 1 && a[0] != "colour" && a[0] != "color" && a[0] != "enable" &&
        a[0] != "disable") {
        const int level = intArg(a[0], "the DPI level");
        // The level is taken from the same report `dpi` prints, so one level reads exactly like
        // its entry there, and the bounds follow the report's level count.
        const JsonValue report = dpiReport(c.settings(), c.settings().current());
        const JsonValue* levels = report.find("levels");
        if (level < 1 || level > static_cast<int>(levels->size()))
            usageError("DPI level " + a[0] + " does not exist: the levels are 1-" +
                       std::to_string(levels->size()));
        return levels->at(static_cast<std::size_t>(level - 1));
    }
    if (a[0] == "enable" || a[0] == "disable") {
        expectArgs(a, 2, 2, usage);
        const int level = intArg(a[1], "the DPI level");
        const bool on = a[0] == "enable";
        return c.change(
            "dpi level " + a[1] + (on ? " enabled" : " disabled"),
            [&](SettingsSession& s) { return edit::setLevelEnabled(s.current(), level - 1, on); });
    }
    if (a[0] == "colour" || a[0] == "color") {
        expectArgs(a, 3, 3, usage);
        const int level = intArg(a[1], "the DPI level");
        const Colour colour = colourArg(a[2]);
        return c.change("dpi level " + a[1] + " colour " + colourText(colour),
                        [&](SettingsSession& s) {
                            return edit::setLevelColour(s.current(), level - 1, colour);
                        });
    }
    // The remaining form is LEVEL DPI. The DPI is passed with s.steps so the edit can match it to
    // a step the sensor offers.
    expectArgs(a, 2, 2, usage);
    const int level = intArg(a[0], "the DPI level");
    const int dpi = intArg(a[1], "the DPI value");
    return c.change("dpi level " + a[0] + " " + a[1] + " DPI", [&](SettingsSession& s) {
        return edit::setLevelDpi(s.current(), level - 1, dpi, s.steps);
    });
}

JsonValue pollingCommand(Context& c, const Args& a) {
    expectArgs(a, 1, 1, "polling 125|250|500|1000");
    // Case is ignored and a trailing "hz" is dropped: "1000Hz" becomes "1000". The size check
    // leaves a bare "hz" as it is, so it matches no rate.
    std::string rate = lower(a[0]);
    if (rate.size() > 2 && rate.substr(rate.size() - 2) == "hz")
        rate.resize(rate.size() - 2);
    const auto offered =
        std::find_if(kPollingRates.begin(), kPollingRates.end(),
                     [&](const PollingRate& r) { return std::to_string(r.hz) == rate; });
    if (offered == kPollingRates.end())
        usageError("polling rate \"" + a[0] + "\" is not offered: 125, 250, 500 or 1000 Hz");
    // The position in kPollingRates, not the Hz value, is what the edit receives.
    const int index = static_cast<int>(offered - kPollingRates.begin());
    return c.change("polling " + rate + " Hz",
                    [&](SettingsSession& s) { return edit::setPollingRate(s.current(), index); });
}

// Effect names compare without case, spaces, hyphens and underscores, so
// "Rainbow Wave", rainbow-wave and rainbowwave are one name.
std::string foldedName(const std::string& text) {
    std::string out;
    for (char ch : lower(text))
        if (ch != ' ' && ch != '-' && ch != '_')
            out += ch;
    return out;
}

// For each menu effect in order, the exact decimal text is tried first, then the folded name from
// the language table; the first match wins. Empty names are skipped so text that folds to nothing,
// such as "-", matches no effect.
int effectArg(SettingsSession& s, const std::string& text) {
    for (int effect : edit::kEffectMenu) {
        if (text == std::to_string(effect))
            return effect;
        const std::string name = toUtf8(s.language[edit::effectNameEntry(effect)]);
        if (!name.empty() && foldedName(name) == foldedName(text))
            return effect;
    }
    usageError("no lighting effect \"" + text +
               "\": give its number or its name (see vantorctl lighting effects)");
}

// Lists the effects in menu order, with the same language table names effectArg accepts.
JsonValue effectList(SettingsSession& s) {
    JsonValue list = JsonValue::array();
    for (int effect : edit::kEffectMenu)
        list.push(JsonValue::object()
                      .set("effect", effect)
                      .set("name", toUtf8(s.language[edit::effectNameEntry(effect)])));
    return JsonValue::object().set("effects", std::move(list));
}

int brightnessArg(const std::string& text) {
    // The returned step is the position in this list: "75%" becomes "75" and gives 2.
    static constexpr std::array<std::string_view, 4> kSteps = {"25", "50", "75", "100"};
    std::string t = text;
    if (!t.empty() && t.back() == '%')
        t.pop_back();
    const auto it = std::find(kSteps.begin(), kSteps.end(), t);
    if (it == kSteps.end())
        usageError("brightness \"" + text + "\" is not offered: 25%, 50%, 75% or 100%");
    return static_cast<int>(it - kSteps.begin());
}

JsonValue lightingCommand(Context& c, const Args& a) {
    const std::string usage =
        "lighting effect N|NAME | effects | speed N | brightness PCT | colour SLOT RRGGBB | "
        "select SLOT on|off | direction up|down";
    if (a.empty())
        return lightingReport(c.settings(), c.settings().current());
    const std::string& what = a[0];
    if (what == "effects") {
        expectArgs(a, 1, 1, "lighting effects");
        return effectList(c.settings());
    }
    if (what == "effect") {
        expectArgs(a, 2, 2, usage);
        const int effect = effectArg(c.settings(), a[1]);
        // When the language table has no name for the effect, the message shows only the number.
        const std::string name = toUtf8(c.settings().language[edit::effectNameEntry(effect)]);
        return c.change(
            "lighting effect " + std::to_string(effect) + (name.empty() ? "" : " (" + name + ")"),
            [&](SettingsSession& s) {
                return edit::chooseEffect(s.current(), effect, s.language);
            });
    }
    if (what == "speed") {
        expectArgs(a, 2, 2, usage);
        // Speed is given 1-based and passed 0-based; its range is left to the edit.
        const int speed = intArg(a[1], "the speed");
        return c.change("lighting speed " + a[1], [&](SettingsSession& s) {
            return edit::setLightingSpeed(s.current(), speed - 1);
        });
    }
    if (what == "brightness") {
        expectArgs(a, 2, 2, usage);
        const int step = brightnessArg(a[1]);
        return c.change("lighting brightness " + a[1], [&](SettingsSession& s) {
            return edit::setLightingBrightness(s.current(), step);
        });
    }
    if (what == "colour" || what == "color") {
        expectArgs(a, 3, 3, usage);
        const int slot = intArg(a[1], "the colour slot");
        const Colour colour = colourArg(a[2]);
        return c.change("lighting colour " + a[1] + " " + colourText(colour),
                        [&](SettingsSession& s) {
                            return edit::setLightingColour(s.current(), slot - 1, colour);
                        });
    }
    if (what == "select") {
        expectArgs(a, 3, 3, usage);
        const int slot = intArg(a[1], "the colour slot");
        const bool on = onOffArg(a[2], "select");
        return c.change(
            "lighting colour " + a[1] + (on ? " selected" : " unselected"),
            [&](SettingsSession& s) { return edit::setColourSelected(s.current(), slot - 1, on); });
    }
    if (what == "direction") {
        expectArgs(a, 2, 2, usage);
        if (a[1] != "up" && a[1] != "down")
            usageError("the direction is up or down, not \"" + a[1] + "\"");
        // Only the exact words up and down are accepted, stored as 1 and 0.
        const int direction = a[1] == "up" ? 1 : 0;
        return c.change("lighting direction " + a[1], [&](SettingsSession& s) {
            return edit::setLightingDirection(s.current(), direction);
        });
    }
    usageError("usage: vantorctl " + usage);
}

// The fixed functions come from the table, named through the language table. The three
// parameterized forms follow as literal descriptions.
JsonValue functionList(SettingsSession& s) {
    JsonValue list = JsonValue::array();
    for (const edit::FunctionEntry& e : edit::fixedFunctions())
        list.push(JsonValue::object()
                      .set("function", std::string(e.key))
                      .set("name", toUtf8(s.language[e.languageEntry])));
    list.push(JsonValue::object()
                  .set("function", "fire:INTERVAL:COUNT")
                  .set("name", "rapid fire, interval 5-255 ms, count 0-255"));
    list.push(JsonValue::object()
                  .set("function", "key:MODIFIERS+KEY")
                  .set("name",
                       "key combination, modifiers Ctrl Shift Alt Win, e.g. key:Ctrl+C "
                       "(key names: vantorctl keys)"));
    list.push(JsonValue::object()
                  .set("function", "macro:SET/NAME")
                  .set("name", "a macro of the library's first set"));
    return JsonValue::object().set("functions", std::move(list));
}

JsonValue buttonCommand(Context& c, const Args& a) {
    // The --list forms are checked before the argument count, so "--list keys" is passed on to the
    // keys command with no arguments.
    if (a.size() == 1 && a[0] == "--list")
        return functionList(c.settings());
    if (a.size() == 2 && a[0] == "--list" && a[1] == "keys")
        return findCommand("keys")->run(c, {});
    if (a.empty())
        return JsonValue::object().set("buttons",
                                       buttonsReport(c.settings(), c.settings().current()));
    expectArgs(a, 1, 2, "button [N [FUNCTION]] | button --list [keys]");
    const int button = intArg(a[0], "the button");
    if (a.size() == 1) {
        const JsonValue buttons = buttonsReport(c.settings(), c.settings().current());
        if (button < 1 || button > static_cast<int>(buttons.size()))
            usageError("button " + a[0] + " does not exist: the buttons are 1-" +
                       std::to_string(buttons.size()));
        return buttons.at(static_cast<std::size_t>(button - 1));
    }
    // The function text is parsed by assignFunction against the current profile, the macro library
    // and the language table; the button is passed 0-based.
    return c.change("button " + a[0] + " " + a[1], [&](SettingsSession& s) {
        return assignFunction(s.current(), button - 1, a[1], s.macros.library(), s.language);
    });
}

JsonValue sleepCommand(Context& c, const Args& a) {
    expectArgs(a, 1, 1, "sleep MINUTES");
    // No range check is made here; the minutes go to edit::setSleepTime as given.
    const int minutes = intArg(a[0], "the sleep time");
    return c.change("sleep " + a[0] + " minutes",
                    [&](SettingsSession& s) { return edit::setSleepTime(s.current(), minutes); });
}

JsonValue movingLightCommand(Context& c, const Args& a) {
    expectArgs(a, 1, 1, "moving-light on|off");
    const bool on = onOffArg(a[0], "moving-light");
    return c.change(std::string("moving-light ") + (on ? "on" : "off"),
                    [&](SettingsSession& s) { return edit::setMovingLight(s.current(), on); });
}

JsonValue liftoffCommand(Context& c, const Args& a) {
    expectArgs(a, 1, 1, "liftoff 1|2");
    // The distance is passed as given, and edit::setLiftOff decides what it accepts.
    const int distance = intArg(a[0], "the lift-off distance");
    return c.change("liftoff " + a[0],
                    [&](SettingsSession& s) { return edit::setLiftOff(s.current(), distance); });
}

JsonValue debounceCommand(Context& c, const Args& a) {
    expectArgs(a, 1, 1, "debounce MILLISECONDS");
    // The value is passed as given, and edit::setDebounce decides what it accepts.
    const int ms = intArg(a[0], "the debounce time");
    return c.change("debounce " + a[0] + " ms",
                    [&](SettingsSession& s) { return edit::setDebounce(s.current(), ms); });
}

// Each entry gives the command name, its usage lines, its help text and the handler.
// settingCommands hands out the whole table as a span.
constexpr Command kCommands[] = {
    {"dpi",
     "dpi [LEVEL [DPI]]\ndpi active LEVEL\ndpi colour LEVEL RRGGBB\ndpi enable|disable LEVEL\n"
     "dpi steps",
     "Without arguments shows the DPI levels 1-6 of the current profile; LEVEL alone shows\n"
     "that level. LEVEL DPI sets a level to a DPI the sensor offers (`dpi steps` lists\n"
     "them); active makes an enabled level the one the mouse uses now; colour sets a\n"
     "level's indicator colour; enable and disable switch a level on or off, keeping the\n"
     "current level. The last enabled level cannot be disabled.",
     dpiCommand},
    {"polling", "polling 125|250|500|1000", "Sets the polling rate in Hz.", pollingCommand},
    {"lighting",
     "lighting [effect N|NAME]\nlighting effects\nlighting speed N\nlighting brightness "
     "25%|50%|75%|100%\n"
     "lighting colour SLOT RRGGBB\nlighting select SLOT on|off\nlighting direction up|down",
     "Without arguments shows the lighting. effect picks an effect of the menu (1-6, 9, 0)\n"
     "by number or name (`lighting effects` lists them); every effect keeps its own values. speed "
     "(1-5) is offered by\n"
     "effects 1, 2, 4, 5, 9; brightness by effect 3; direction by effect 1; colours by\n"
     "effects 2 (slots 1-7), 3 (1) and 6 (1-5). An effect keeps the colours it needs\n"
     "selected: 2 one, 6 two, 3 its only one.",
     lightingCommand},
    {"button", "button [N [FUNCTION]]\nbutton --list [keys]",
     "Without arguments shows the seven buttons, N alone button N. N FUNCTION gives button\n"
     "N (1-7) a function:\n"
     "left, right, middle, back, forward, dpi-up, dpi-down, dpi-cycle, triple-click,\n"
     "polling-switch, disable, media:..., office:..., windows:..., fire:INTERVAL:COUNT,\n"
     "key:Ctrl+Shift+A, macro:SET/NAME. `button --list` lists them all, `button --list keys`\n"
     "the key names (as `vantorctl keys`). One button always keeps the left click.",
     buttonCommand},
    {"sleep", "sleep MINUTES", "Sets the sleep time, 3-10 minutes.", sleepCommand},
    {"moving-light", "moving-light on|off", "Switches the lighting while moving on or off.",
     movingLightCommand},
    {"liftoff", "liftoff 1|2", "Sets the lift-off distance.", liftoffCommand},
    {"debounce", "debounce MILLISECONDS",
     "Sets the key debounce time: an even number of milliseconds, 0-254.", debounceCommand},
};

}  // namespace

std::span<const Command> settingCommands() {
    return kCommands;
}

}  // namespace vantor::ctl
