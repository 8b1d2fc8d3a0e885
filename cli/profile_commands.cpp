// show and profile.
#include "app/text.h"
#include "cli/commands.h"
#include "cli/ctl_error.h"
#include "cli/profile_report.h"
#include "edit/profile_rules.h"
#include "model/profile_defaults.h"
#include "model/text_settings.h"

namespace vantor::ctl {

namespace {

// Added as the "note" of an import reply when the imported profile is the current one.
constexpr const char* kNotOnMouse =
    "the mouse keeps what it had until the next change; `vantorctl apply --all` sends "
    "everything now";

// Takes zero or one argument. Without one it reports the current profile, and the settings folder
// is added to the report so the reader sees where it was loaded from.
JsonValue showCommand(Context& c, const Args& a) {
    expectArgs(a, 0, 1, "show [PROFILE]");
    SettingsSession& s = c.settings();
    const int profile = a.empty() ? s.model.store.currentIndex() : profileArg(s, a[0]);
    return profileReport(s, profile).set("settings-folder", s.folders.userDataFolder.string());
}

// Profiles are held 0-based and shown 1-based: index 0 prints as "profile 1".
std::string profileText(int profile) {
    return "profile " + std::to_string(profile + 1);
}

// Dispatches on the first word; no words, or "list", gives the list. Each change goes through
// c.change with a message and a lambda that applies one edit:: rule to the session. Profile
// arguments are resolved before the change, so a bad one is refused without touching the settings.
JsonValue profileCommand(Context& c, const Args& a) {
    const std::string usage =
        "profile list | switch P | rename P NAME | add NAME | remove P | import FILE [P] | "
        "export FILE [P] | reset [P]";
    if (a.empty() || a[0] == "list") {
        expectArgs(a, 0, 1, usage);
        return profileListReport(c.settings());
    }
    const std::string& what = a[0];
    SettingsSession& s = c.settings();
    // Resolves an optional profile argument at position i, falling back to the current profile
    // when it is absent.
    auto profileOr = [&](std::size_t i) {
        return a.size() > i ? profileArg(s, a[i]) : s.model.store.currentIndex();
    };
    if (what == "switch") {
        expectArgs(a, 2, 2, usage);
        const int p = profileArg(s, a[1]);
        return c.change("switched to " + profileText(p),
                        [&](SettingsSession& ss) { return edit::switchProfile(ss.model, p); });
    }
    if (what == "rename") {
        expectArgs(a, 3, 3, usage);
        const int p = profileArg(s, a[1]);
        return c.change(profileText(p) + " renamed", [&](SettingsSession& ss) {
            return edit::renameProfile(ss.model, p, fromUtf8(a[2]));
        });
    }
    if (what == "add") {
        expectArgs(a, 2, 2, usage);
        // addProfile reports the index of the new profile through this pointer. The reply gives it
        // 1-based, and -1 stands until the edit sets it.
        int added = -1;
        JsonValue r = c.change("profile added", [&](SettingsSession& ss) {
            return edit::addProfile(ss.model, fromUtf8(a[1]), ss.language, &added);
        });
        return r.set("profile", added + 1);
    }
    if (what == "remove") {
        expectArgs(a, 2, 2, usage);
        const int p = profileArg(s, a[1]);
        return c.change(profileText(p) + " removed from the shown profiles",
                        [&](SettingsSession& ss) { return edit::removeProfile(ss.model, p); });
    }
    if (what == "import") {
        expectArgs(a, 2, 3, usage);
        const int p = profileOr(2);
        // importProfile fills details. A repaired current level is reported as a UsabilityRepair
        // with only currentLevel set.
        edit::ImportDetails details;
        JsonValue r = c.change(profileText(p) + " imported from " + a[1], [&](SettingsSession& ss) {
            return edit::importProfile(ss.model, p, c.userFile(a[1]), &details);
        });
        if (details.currentLevelRepaired)
            r.set("repaired", describeRepair(UsabilityRepair{.currentLevel = true}));
        // The current index is read from the session after the import, and the note is added only
        // when the imported profile is the current one.
        if (p == s.model.store.currentIndex())
            r.set("note", kNotOnMouse);
        return r;
    }
    if (what == "export") {
        expectArgs(a, 2, 3, usage);
        const int p = profileOr(2);
        return c.change(profileText(p) + " exported to " + a[1], [&](SettingsSession& ss) {
            return edit::exportProfile(ss.model, p, c.userFile(a[1]));
        });
    }
    if (what == "reset") {
        expectArgs(a, 1, 2, usage);
        const int p = profileOr(1);
        return c.change(profileText(p) + " reset to its defaults", [&](SettingsSession& ss) {
            return edit::resetProfile(ss.model, p, ss.language);
        });
    }
    usageError("usage: vantorctl " + usage);
}

// Each entry gives the command name, its usage lines, its help text and the handler.
// profileCommands hands out the whole table as a span.
constexpr Command kCommands[] = {
    {"show", "show [PROFILE]",
     "Shows a profile (the current one by default; PROFILE is its number 1-5 or its name)\n"
     "and the settings folder it was read from.",
     showCommand},
    {"profile",
     "profile [list]\nprofile switch P\nprofile rename P NAME\nprofile add NAME\n"
     "profile remove P\nprofile import FILE [P]\nprofile export FILE [P]\nprofile reset [P]",
     "Lists the profiles, switches the current one (a shown one; its keys and settings go to\n"
     "the mouse), renames one (1-24 characters), adds the next hidden profile to the shown\n"
     "ones with its defaults and a name, removes a shown one other than the current one,\n"
     "imports or exports a .psf file (the current profile by default), or resets a profile\n"
     "to its defaults keeping its name.",
     profileCommand},
};

}  // namespace

std::span<const Command> profileCommands() {
    return kCommands;
}

}  // namespace vantor::ctl
