// macro: the library's sets and macros, their actions and loop modes.
#include <algorithm>

#include "app/text.h"
#include "cli/commands.h"
#include "cli/ctl_error.h"
#include "cli/macro_syntax.h"
#include "cli/write_failure.h"
#include "edit/macro_users.h"
#include "macro/macro_library_file.h"
#include "macro/macro_names.h"
#include "model/macro_action_text.h"

namespace vantor::ctl {

namespace {

// Usage text given to every expectArgs call here and to the error for an unknown subcommand.
constexpr const char* kUsage =
    "macro list | show SET/NAME | create SET/NAME [ACTION...] | actions SET/NAME ACTION... | "
    "rename SET/NAME NEW [--yes] | delete SET/NAME [--yes] | loop SET/NAME once|N|1|4 | "
    "create-set SET | rename-set SET NEW | delete-set SET [--yes] | import FILE | export FILE";

// Result of findMacro; set stays -1 when no part of the text before a slash names a set.
struct MacroRef {
    int set = -1;
    int macro = -1;       // -1 when the set exists but holds no such macro
    std::u16string name;  // the macro's name as given
};

// "SET/NAME"; set names may hold "/" themselves, so each split is tried and an
// existing set (then an existing macro in it) wins.
MacroRef findMacro(const MacroLibrary& library, const std::string& text) {
    // Every slash is tried from the left. With sets "A" and "A/B", "A/B/C" first looks for macro
    // "B/C" in A; failing that, it remembers A, then looks for "C" in A/B and returns it if found.
    // With no macro at any split, the leftmost existing set is returned with macro -1, and create
    // then adds the macro there.
    MacroRef found;
    for (std::size_t slash = text.find('/'); slash != std::string::npos;
         slash = text.find('/', slash + 1)) {
        const int set = library.indexOfSet(fromUtf8(text.substr(0, slash)));
        if (set < 0)
            continue;
        const std::u16string name = fromUtf8(text.substr(slash + 1));
        const int index = library.setAt(static_cast<std::size_t>(set))->indexOf(name);
        if (index >= 0)
            return {set, index, name};
        if (found.set < 0)
            found = {set, -1, name};
    }
    return found;
}

Macro& existingMacro(MacroLibrary& library, const std::string& text) {
    // The returned reference points into the library, so it holds only until the library's sets or
    // macros change.
    const MacroRef ref = findMacro(library, text);
    if (ref.macro < 0)
        usageError("no macro \"" + text + "\": give it as SET/NAME (see vantorctl macro list)");
    return *library.setAt(static_cast<std::size_t>(ref.set))
                ->macroAt(static_cast<std::size_t>(ref.macro));
}

// The macro library's naming rules, the ones the macro manager applies; a
// refusal changes nothing.
void requireNamed(MacroNameRefusal why, const std::string& name, bool forSet) {
    // Any value other than None ends the command with a usage error naming the rule and the name.
    if (why == MacroNameRefusal::None)
        return;
    const std::u16string text = fromUtf8(name);
    // A pasted page is named by its start and length, not echoed whole.
    const std::string shown = why == MacroNameRefusal::TooLong
                                  ? toUtf8(text.substr(0, kMaxMacroNameLength)) + "...\" (" +
                                        std::to_string(text.size()) + " characters)"
                                  : name + "\"";
    usageError(describeMacroNameRefusal(why, text, forSet) + ": \"" + shown);
}

int setArg(const MacroLibrary& library, const std::string& text) {
    // The whole text is one set name here; unlike findMacro, it is not split at slashes.
    const int set = library.indexOfSet(fromUtf8(text));
    if (set < 0)
        usageError("no macro set \"" + text + "\" (see vantorctl macro list)");
    return set;
}

Macro parsedActions(const Args& words) {
    // Any parse failure ends the command with the parser's own message.
    MacroParse parsed = parseMacroActions(words);
    if (!parsed.macro)
        usageError(parsed.error);
    return std::move(*parsed.macro);
}

void setActions(Macro& target, const Macro& built) {
    // Copies only the actions and their counts, so the target keeps its name and loop mode.
    target.actionCount = built.actionCount;
    target.actions = built.actions;
    target.commandCount = built.commandCount;
}

// "--yes" anywhere among the arguments: taken out, and whether it was there.
bool takeYes(Args& args) {
    // Every "--yes" is removed, so repeats are harmless and it may stand before or after the other
    // words.
    const auto end = std::remove(args.begin(), args.end(), std::string("--yes"));
    const bool yes = end != args.end();
    args.erase(end, args.end());
    return yes;
}

// A rename or delete that takes the macro from buttons is refused without
// --yes, naming them; with it those buttons lose their macro first (written
// to the mouse when the current profile has one), so none is later bound to
// another macro of the same name. Returns the buttons, "" when none.
std::string releaseButtons(Context& c, const std::vector<edit::ButtonRef>& losing, bool yes,
                           const std::string& what) {
    // When no button loses the macro, nothing is asked or changed.
    if (losing.empty())
        return {};
    const std::string buttons = edit::describeButtons(c.settings().model.store, losing);
    // Without --yes the command stops here, before either the buttons or the library change.
    if (!yes)
        usageError(what + " takes the macro from " + buttons + "; confirm with --yes");
    // The buttons are released through a separate settings change, ahead of the library edit the
    // caller makes next.
    c.change("macro taken from " + buttons, [&](SettingsSession& ss) {
        return edit::releaseMacroButtons(ss.model.store, losing, ss.language);
    });
    return buttons;
}

JsonValue saved(Context& c, const std::string& what, const std::string& released = {}) {
    // Writes the whole library, marks the session changed and reports it; buttons-released appears
    // only when releaseButtons named some.
    c.saveMacros(c.settings().macros.library());
    c.noteChange();
    JsonValue r = JsonValue::object().set("ok", true).set("changed", what);
    if (!released.empty())
        r.set("buttons-released", released);
    return r;
}

JsonValue macroReport(const MacroSet& set, const Macro& m) {
    JsonValue steps = JsonValue::array();
    // One step per used action, with a suffix that tells a press from a release.
    for (int i = 0; i < m.usedCount(); ++i) {
        const ActionDisplay shown = actionDisplay(m.actionAt(i));
        steps.push(toUtf8(shown.text) + (shown.marker == ActionMarker::Press     ? " (press)"
                                         : shown.marker == ActionMarker::Release ? " (release)"
                                                                                 : ""));
    }
    return JsonValue::object()
        .set("set", toUtf8(set.name))
        .set("name", toUtf8(m.name))
        .set("loop-type", int{m.loopType})
        .set("loop-count", int{m.loopCount})
        .set("commands", int{m.commandCount})
        .set("actions", macroActionsText(m))
        .set("steps", std::move(steps));
}

JsonValue listReport(const MacroLibrary& library) {
    JsonValue sets = JsonValue::array();
    for (const MacroSet& set : library.sets()) {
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

JsonValue loop(Context& c, MacroLibrary& library, const Args& a) {
    // Exactly three words: loop, the macro and the mode.
    expectArgs(a, 3, 3, kUsage);
    Macro& m = existingMacro(library, a[1]);
    const std::string& mode = a[2];
    if (mode == "once" || mode == "1" || mode == "4") {
        // Loop types 1 and 4 are the manager's other two modes; "once" is type 2, one time.
        m.loopType = mode == "4" ? 4 : mode == "1" ? 1 : 2;
        // "1" and "4" change only the type and keep the loop count as it was.
        if (mode == "once")
            m.loopCount = 1;
    } else if (mode.size() > 1 && mode[0] == 'x') {
        const int times = intArg(mode.substr(1), "the repeat count");
        // The bound keeps the count within the uint8_t it is stored in.
        if (times < 1 || times > 255)
            usageError("a macro repeats 1-255 times, not " + mode.substr(1));
        m.loopType = 2;
        m.loopCount = static_cast<std::uint8_t>(times);
    } else {
        usageError("the loop mode is once, xN (repeat N times, 1-255), 1 or 4, not \"" + mode +
                   "\"");
    }
    return saved(c, "macro " + a[1] + " loop " + mode);
}

// The macro command on the session's library, changed in place through its
// shelf, which keeps the device macro list in step.
JsonValue macroCommandOn(Context& c, MacroLibrary& library, const Args& given) {
    // Copied so --yes can be taken out; an empty argument list means list.
    Args a = given;
    const bool yes = takeYes(a);
    SettingsSession& s = c.settings();
    const std::string what = a.empty() ? "list" : a[0];
    if (what == "list") {
        expectArgs(a, 0, 1, kUsage);
        return listReport(library);
    }
    if (what == "show") {
        expectArgs(a, 2, 2, kUsage);
        // existingMacro below stops the command when there is no such macro, so ref.set is a valid
        // index by the time it is used.
        const MacroRef ref = findMacro(library, a[1]);
        const Macro& m = existingMacro(library, a[1]);
        return macroReport(*library.setAt(static_cast<std::size_t>(ref.set)), m);
    }
    if (what == "create") {
        expectArgs(a, 2, 500, kUsage);
        // The actions are parsed before any name is checked, so a bad action adds no set or macro.
        const Macro built = parsedActions(Args(a.begin() + 2, a.end()));
        MacroRef ref = findMacro(library, a[1]);
        if (ref.macro >= 0)
            usageError("macro \"" + a[1] + "\" exists already");
        // No part of the text names a set, so the split is at the first slash: "New/Sub/M" makes
        // set "New" holding macro "Sub/M".
        if (ref.set < 0) {
            const std::size_t slash = a[1].find('/');
            if (slash == std::string::npos)
                usageError("give the new macro as SET/NAME");
            // Both names are checked before the new set is added.
            const std::string macroName = a[1].substr(slash + 1);
            requireNamed(checkNewMacroName(MacroSet{}, fromUtf8(macroName)), macroName, false);
            const std::string setName = a[1].substr(0, slash);
            requireNamed(addSetNamed(library, fromUtf8(setName)), setName, true);
            // The new set is taken to be the last one in the library.
            ref = {static_cast<int>(library.setCount()) - 1, -1, fromUtf8(macroName)};
        }
        MacroSet& set = *library.setAt(static_cast<std::size_t>(ref.set));
        requireNamed(addMacroNamed(set, ref.name), toUtf8(ref.name), false);
        // The new macro is taken to be the last of its set; it gets the parsed actions and keeps
        // whatever loop mode addMacroNamed gave it.
        setActions(*set.macroAt(set.macroCount() - 1), built);
        return saved(c, "macro " + a[1] + " created");
    }
    if (what == "actions") {
        // At least one action is required here, unlike create.
        expectArgs(a, 3, 500, kUsage);
        Macro& m = existingMacro(library, a[1]);
        setActions(m, parsedActions(Args(a.begin() + 2, a.end())));
        return saved(c, "macro " + a[1] + " actions set").set("note", kNotOnMouse);
    }
    if (what == "rename") {
        expectArgs(a, 3, 3, kUsage);
        // Called only for its error when the macro is missing; findMacro then gives the indices.
        existingMacro(library, a[1]);
        const MacroRef ref = findMacro(library, a[1]);
        MacroSet& set = *library.setAt(static_cast<std::size_t>(ref.set));
        const std::size_t index = static_cast<std::size_t>(ref.macro);
        const std::u16string newName = fromUtf8(a[2]);
        // A refused name changes nothing, buttons included.
        requireNamed(checkMacroRename(set, index, newName), a[2], false);
        // The buttons that lose the macro are worked out from the old and new names before
        // anything changes.
        const std::string released =
            releaseButtons(c,
                           edit::buttonsLosingMacroOnRename(s.model.store, library,
                                                            static_cast<std::size_t>(ref.set),
                                                            ref.name, newName, s.language),
                           yes, "renaming macro " + a[1]);
        requireNamed(renameMacro(set, index, newName), a[2], false);
        return saved(c, "macro " + a[1] + " renamed to " + a[2], released);
    }
    if (what == "delete") {
        expectArgs(a, 2, 2, kUsage);
        existingMacro(library, a[1]);
        const MacroRef ref = findMacro(library, a[1]);
        // Buttons are released first, then the macro is removed by its index.
        const std::string released = releaseButtons(
            c,
            edit::buttonsLosingMacroOnDelete(
                s.model.store, library, static_cast<std::size_t>(ref.set), ref.name, s.language),
            yes, "deleting macro " + a[1]);
        library.setAt(static_cast<std::size_t>(ref.set))
            ->removeMacroAt(static_cast<std::size_t>(ref.macro));
        return saved(c, "macro " + a[1] + " deleted", released);
    }
    if (what == "loop")
        return loop(c, library, a);
    if (what == "create-set") {
        expectArgs(a, 2, 2, kUsage);
        // A refused name adds no set.
        requireNamed(addSetNamed(library, fromUtf8(a[1])), a[1], true);
        return saved(c, "macro set " + a[1] + " created");
    }
    if (what == "rename-set") {
        expectArgs(a, 3, 3, kUsage);
        const int set = setArg(library, a[1]);
        requireNamed(renameSet(library, static_cast<std::size_t>(set), fromUtf8(a[2])), a[2], true);
        return saved(c, "macro set " + a[1] + " renamed to " + a[2]);
    }
    if (what == "delete-set") {
        expectArgs(a, 2, 2, kUsage);
        const int set = setArg(library, a[1]);
        // Only the set's index is needed to find the buttons that lose a macro.
        const std::string released = releaseButtons(
            c, edit::buttonsLosingMacroOnSetDelete(s.model.store, static_cast<std::size_t>(set)),
            yes, "deleting macro set " + a[1]);
        library.removeSetAt(static_cast<std::size_t>(set));
        return saved(c, "macro set " + a[1] + " deleted", released);
    }
    // export, import and any unknown word are all held to exactly two words first.
    expectArgs(a, 2, 2, kUsage);
    if (what == "export") {
        // The library is only written out; nothing in the session changes.
        if (!saveMacroLibrary(library, c.userFile(a[1])))
            cannotWrite(c.userFile(a[1]));
        return JsonValue::object()
            .set("ok", true)
            .set("changed", "macro library exported to " + a[1]);
    }
    if (what == "import") {
        MacroLibrary imported;
        const MacroFileResult r = loadMacroLibrary(imported, c.userFile(a[1]));
        // A file that does not read leaves the library as it was.
        if (!r)
            usageError("cannot import " + a[1] + ": " + toUtf8(describeMacroFileError(r.error)) +
                       (r.line > 0 ? " (line " + std::to_string(r.line) + ")" : ""));
        // The imported library is written before it replaces the session's copy.
        c.saveMacros(imported);
        library = std::move(imported);  // for the commands after this one
        c.noteChange();
        return JsonValue::object()
            .set("ok", true)
            .set("changed", "macro library imported from " + a[1])
            .set("note", kNotOnMouse);
    }
    // Any other subcommand ends with the full usage line.
    usageError("usage: vantorctl " + std::string(kUsage));
}

JsonValue macroCommand(Context& c, const Args& given) {
    // The result of macroCommandOn is passed back unchanged as the command's result.
    return c.settings().macros.change(
        [&](MacroLibrary& library) { return macroCommandOn(c, library, given); });
}

// The table entry for macro: the command word, the usage lines, the help text and the handler;
// macroCommands hands it out as a span.
constexpr Command kCommands[] = {
    {"macro",
     "macro [list]\nmacro show SET/NAME\nmacro create SET/NAME [ACTION...]\n"
     "macro actions SET/NAME ACTION...\nmacro rename SET/NAME NEWNAME [--yes]\n"
     "macro delete SET/NAME [--yes]\nmacro loop SET/NAME once|xN|1|4\nmacro create-set SET\n"
     "macro rename-set SET NEWNAME\nmacro delete-set SET [--yes]\nmacro import FILE\n"
     "macro export FILE",
     "Lists the macro library; shows a macro (its actions in the syntax below and as the\n"
     "macro manager lists them); creates one (and its set when new), replaces its actions,\n"
     "renames or deletes it; sets its loop mode (once, xN repeats N times, 1 and 4 the\n"
     "manager's other two modes); creates, renames or deletes a set; replaces the library\n"
     "with a .mlf file or writes it to one (a file that does not read changes nothing).\n"
     "Actions, as `macro show` prints them:\n"
     "  +A -A        press, release a key (`vantorctl keys`) or MouseLeft, MouseRight,\n"
     "               MouseMiddle, Mouse4, Mouse5\n"
     "  A            a click: press, 50 ms, release\n"
     "  t50          wait 50 ms\n"
     "  x+10 x-10    move right, left; y+10 y-10 down, up; wheel+1 wheel-1 (1-127)\n"
     "for example: macro create Games/Copy +Ctrl C -Ctrl t100 MouseLeft\n"
     "A macro holds at most 168 commands and 336 actions and leaves no key pressed.\n"
     "Only the first set's macros can be put on a button (button N macro:SET/NAME).\n"
     "Renaming or deleting a macro of the first set, or deleting that set, takes the\n"
     "macro from the buttons of every profile that hold it: the command names them and\n"
     "goes ahead only with --yes.",
     macroCommand},
};

}  // namespace

std::span<const Command> macroCommands() {
    return kCommands;
}

}  // namespace vantor::ctl
