/*
 * Builds the JSON that show, profile list and the argument-less dpi, lighting and button commands
 * print. profileReport gathers one profile's fields and nests dpiReport, lightingReport and
 * buttonsReport. profileListReport walks the show list of the config. Indices held 0-based
 * (profiles, levels, slots, buttons) are printed 1-based, and colours and key codes are printed as
 * uppercase hex text.
 */
#include "cli/profile_report.h"

#include <cstdio>

#include "app/text.h"
#include "cli/function_syntax.h"
#include "edit/dpi_rules.h"
#include "edit/lighting_rules.h"
#include "edit/profile_rules.h"
#include "model/polling_rate.h"
#include "model/text_settings.h"

namespace vantor::ctl {

namespace {

// Prints the three bytes as two-digit uppercase hex separated by spaces: type 1, data1 0x2A, data2
// 0 gives "01 2A 00".
std::string hexCode(KeyCode c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X %02X %02X", c.type, c.data1, c.data2);
    return buf;
}

std::string nameOf(const ProfileSettings& p) {
    return toUtf8(textValue(p, TextSetting::ProfileName));
}

}  // namespace

// Six hex digits plus the terminator fit the 8-byte buffer exactly.
std::string colourText(Colour c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", redOf(c), greenOf(c), blueOf(c));
    return buf;
}

JsonValue dpiReport(SettingsSession& s, const ProfileSettings& p) {
    // The current level is derived from the on/off flags together with the stored level. A result
    // not below kDpiLevelCount is printed as current-level 0.
    const int current = edit::absoluteCurrentLevel(p.dpi.onOffFlags, p.dpi.currentLevel);
    JsonValue levels = JsonValue::array();
    for (int i = 0; i < edit::kShownDpiLevels; ++i) {
        const auto at = static_cast<std::size_t>(i);
        levels.push(JsonValue::object()
                        .set("level", i + 1)
                        .set("dpi", s.steps.dpiOf(p.dpi.levelCodes[at]))
                        .set("step", int{p.dpi.levelCodes[at]})
                        .set("colour", colourText(p.dpi.levelColors[at]))
                        .set("enabled", ((p.dpi.onOffFlags >> i) & 1) != 0)
                        .set("current", i == current));
    }
    char sensor[8];
    // "0x" plus four digits and the terminator fill 7 of the 8 bytes.
    std::snprintf(sensor, sizeof sensor, "0x%04X", s.model.sensor);
    return JsonValue::object()
        .set("sensor", sensor)
        .set("current-level", current < kDpiLevelCount ? current + 1 : 0)
        .set("levels", std::move(levels));
}

JsonValue lightingReport(SettingsSession& s, const ProfileSettings& p) {
    (void)s;
    const LightingZone1& l = p.lighting1;
    const int effect = edit::currentEffect(p);
    JsonValue out = JsonValue::object().set("effect", effect).set("name", toUtf8(l.name));
    // An effect outside the per-mode arrays gets only its number and name, because the arrays
    // below are indexed by effect.
    if (effect >= kLightingModeCount)
        return out;
    const auto m = static_cast<std::size_t>(effect);
    // Only the controls the effect offers are reported. Speed is stored 0-based and printed
    // 1-based, and a nonzero direction prints as "up".
    const edit::EffectControls shown = edit::effectControls(effect);
    if (shown.speed)
        out.set("speed", l.speed[m] + 1);
    if (shown.brightness)
        out.set("brightness-percent", edit::brightnessPercent(l.brightness[m]));
    if (shown.direction)
        out.set("direction", l.direction[m] ? "up" : "down");
    if (shown.colourSlots > 0) {
        JsonValue colours = JsonValue::array();
        // Only the first colourSlots slots of the effect are listed, each with its stored selected
        // flag.
        for (int i = 0; i < shown.colourSlots; ++i)
            colours.push(
                JsonValue::object()
                    .set("slot", i + 1)
                    .set("colour", colourText(l.fixedColor[m][static_cast<std::size_t>(i)]))
                    .set("selected", l.colorSelected[m][static_cast<std::size_t>(i)] != 0));
        out.set("colours", std::move(colours));
    }
    return out;
}

JsonValue buttonsReport(SettingsSession& s, const ProfileSettings& p) {
    JsonValue buttons = JsonValue::array();
    for (int k = 0; k < kButtonCount; ++k) {
        const KeyAssignment& key = p.keys[static_cast<std::size_t>(k)];
        buttons.push(JsonValue::object()
                         .set("button", k + 1)
                         .set("function", describeFunction(key, s.language, s.macros.library()))
                         .set("name", toUtf8(key.name))
                         .set("code", hexCode(key.code)));
    }
    return buttons;
}

JsonValue profileReport(SettingsSession& s, int profile) {
    // The profile index is used unchecked, so callers pass a valid one, such as the current index
    // or one resolved by profileArg.
    const ProfileSettings& p = s.model.store.profiles[static_cast<std::size_t>(profile)];
    // The stored polling value is mapped to a table index, and pollingRateAt's result is
    // dereferenced for its Hz.
    const int rate = pollingRateIndexOrFastest(p.pollingRateValue[0]);
    return JsonValue::object()
        .set("profile", profile + 1)
        .set("name", nameOf(p))
        .set("current", profile == s.model.store.currentIndex())
        .set("shown", edit::profileShown(s.model.config, profile))
        .set("dpi", dpiReport(s, p))
        .set("polling-hz", pollingRateAt(rate)->hz)
        .set("lighting", lightingReport(s, p))
        .set("buttons", buttonsReport(s, p))
        .set("sleep-minutes", textInt(p, TextSetting::PowerDownTime))
        .set("moving-light", textInt(p, TextSetting::MoveLightingOnOffMode) > 0)
        .set("liftoff", int{liftDetectionHeightForDevice(p)})
        .set("debounce-ms", textInt(p, TextSetting::KeyDebounce));
}

JsonValue profileListReport(SettingsSession& s) {
    JsonValue list = JsonValue::array();
    const AppConfig& config = s.model.config;
    for (int pos = 0; pos < kProfileCount; ++pos) {
        // Positions run through the show list in order. Entries outside 0 to kProfileCount-1 are
        // skipped, and positions below profileShowCount are the shown profiles, the rest hidden.
        const int n = config.profileShowList(pos);
        if (n < 0 || n >= kProfileCount)
            continue;
        list.push(JsonValue::object()
                      .set("profile", n + 1)
                      .set("name", nameOf(s.model.store.profiles[static_cast<std::size_t>(n)]))
                      .set("shown", pos < config.profileShowCount())
                      .set("current", n == s.model.store.currentIndex()));
    }
    return JsonValue::object().set("profiles", std::move(list));
}

}  // namespace vantor::ctl
