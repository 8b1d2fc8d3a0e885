// show, profile and macro.
#include "app/text.h"
#include "edit/profile_rules.h"
#include "macro/macro_library_file.h"
#include "model/text_settings.h"
#include "tools/vantorctl/commands.h"
#include "tools/vantorctl/ctl_error.h"
#include "tools/vantorctl/profile_report.h"

namespace vantor::ctl {

namespace {

// Added to results of changes that update the stored settings without sending them: an import into
// the current profile and a macro library import.
constexpr const char* kNotOnMouse =
    "the mouse keeps what it had until the next change; `vantorctl apply --all` sends "
    "everything now";

// PROFILE is optional; without it the current profile is shown, and the report also carries the
// folder the settings were read from.
JsonValue showCommand(Context& c, const Args& a) {
    expectArgs(a, 0, 1, "show [PROFILE]");
    SettingsSession& s = c.settings();
    const int profile = a.empty() ? s.model.store.currentIndex() : profileArg(s, a[0]);
    return profileReport(s, profile).set("settings-folder", s.folders.userDataFolder.string());
}

// Profiles are indexed from 0 inside and numbered from 1 for the user: index 0 is printed as
// "profile 1".
std::string profileText(int profile) {
    return "profile " + std::to_string(profile + 1);
}

// The first argument picks the subcommand; none or "list" lists. Each changing subcommand checks
// its own argument count, then hands Context::change a message and an edit to run on the settings.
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
    // Reads an optional profile argument at position i, falling back to the current profile;
    // import and export take it third, reset second.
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
        // addProfile reports the new profile's index here, and the result gives it 1-based: index
        // 4 is reported as profile 5.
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
        JsonValue r = c.change(profileText(p) + " imported from " + a[1], [&](SettingsSession& ss) {
            return edit::importProfile(ss.model, p, a[1]);
        });
        // The note is added only when the imported profile is the current one, the one the mouse
        // is using.
        if (p == s.model.store.currentIndex())
            r.set("note", kNotOnMouse);
        return r;
    }
    if (what == "export") {
        expectArgs(a, 2, 3, usage);
        const int p = profileOr(2);
        return c.change(profileText(p) + " exported to " + a[1], [&](SettingsSession& ss) {
            return edit::exportProfile(ss.model, p, a[1]);
        });
    }
    if (what == "reset") {
        expectArgs(a, 1, 2, usage);
        const int p = profileOr(1);
        return c.change(profileText(p) + " reset to its defaults", [&](SettingsSession& ss) {
            return edit::resetProfile(ss.model, p, ss.language);
        });
    }
    // An unknown subcommand is a usage error (exit 2).
    usageError("usage: vantorctl " + usage);
}

// Unlike profile, the macro subcommands read and write the library and its file directly instead
// of going through Context::change.
JsonValue macroCommand(Context& c, const Args& a) {
    const std::string usage = "macro list | import FILE | export FILE";
    SettingsSession& s = c.settings();
    if (a.empty() || a[0] == "list") {
        expectArgs(a, 0, 1, usage);
        JsonValue sets = JsonValue::array();
        // Each set is listed with, per macro, its name, its used action count and its loop type
        // and count.
        for (const MacroSet& set : s.macros.sets()) {
            JsonValue macros = JsonValue::array();
            for (const Macro& m : set.macros())
                macros.push(JsonValue::object()
                                .set("name", toUtf8(m.name))
                                .set("actions", m.usedCount())
                                .set("loop-type", int{m.loopType})
                                .set("loop-count", int{m.loopCount}));
            sets.push(
                JsonValue::object().set("set", toUtf8(set.name)).set("macros", std::move(macros)));
        }
        return JsonValue::object().set("sets", std::move(sets));
    }
    // Import and export both take exactly one FILE.
    expectArgs(a, 2, 2, usage);
    if (a[0] == "export") {
        // A write failure is exit 1, like any file that fails.
        if (!saveMacroLibrary(s.macros, a[1]))
            failure("cannot write " + a[1]);
        return JsonValue::object()
            .set("ok", true)
            .set("changed", "macro library exported to " + a[1]);
    }
    if (a[0] == "import") {
        MacroLibrary imported;
        // The file is read into a separate library, so nothing in the session is touched until it
        // has read without error.
        const MacroFileResult r = loadMacroLibrary(imported, a[1]);
        // A file that does not read leaves the library as it was.
        if (!r)
            usageError("cannot import " + a[1] + ": " + toUtf8(describeMacroFileError(r.error)) +
                       (r.line > 0 ? " (line " + std::to_string(r.line) + ")" : ""));
        // The new library is written to the settings' macro file before the in-memory one is
        // replaced, so a failed write leaves both as they were.
        if (!saveMacroLibrary(imported, s.macroFile))
            failure("cannot write " + s.macroFile.string());
        s.macros = std::move(imported);  // for the commands after this one
        c.noteChange();
        return JsonValue::object()
            .set("ok", true)
            .set("changed", "macro library imported from " + a[1])
            .set("note", kNotOnMouse);
    }
    usageError("usage: vantorctl " + usage);
}

// The first usage line of each entry is what the tool help lists; every line becomes one usage
// line in the command's own help.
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
    {"macro", "macro [list]\nmacro import FILE\nmacro export FILE",
     "Lists the macro library, or replaces it with a .mlf file, or writes it to one. A file\n"
     "that does not read changes nothing.",
     macroCommand},
};

}  // namespace

// A span over the static table, so the Command pointers that allCommands and findCommand hand out
// stay valid for the whole run.
std::span<const Command> profileCommands() {
    return kCommands;
}

}  // namespace vantor::ctl
