// vantorctl end to end: the built binary, in a temporary config folder, on
// the virtual mouse.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/folder_lock.h"
#include "cli/command_channel.h"
#include "macro/macro_library_file.h"
#include "model/settings_model.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

// Result of one run of the program: the exit code, which stays -1 when popen fails or the process
// ends without a normal exit, plus everything written to stdout and stderr.
struct CtlRun {
    int code = -1;
    std::string out;
    std::string err;

    // Splits the captured stdout on newlines and keeps the lines that start with prefix;
    // rfind(prefix, 0) == 0 is a starts-with test. Under --trace the tests read "> " lines as
    // frames sent to the mouse and "< " lines as replies read back; they also use it for printed
    // fields such as "function: ".
    std::vector<std::string> lines(const std::string& prefix) const {
        std::vector<std::string> found;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
};

// Wraps one argument in single quotes for /bin/sh, so spaces, ';' and arbitrary bytes all reach
// the program as a single word. Each embedded single quote becomes '\'' (close the quote, an
// escaped quote, reopen), so it's turns into 'it'\''s'.
std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Each test gets its own scratch folder; the program's settings go to scratch/data through
// --config-dir, so no test sees another's files.
class VantorCtl : public ::testing::Test {
protected:
    // Runs the built binary on this test's data folder with no --device option. Commands that only
    // read or edit the settings files use this form.
    CtlRun ctl(const std::vector<std::string>& args) {
        return shell(quoted(VANTORCTL_PATH) + " --config-dir " + quoted(data().string()), args);
    }
    // `prefix` is the start of the shell command: environment and program.
    CtlRun shell(std::string command, const std::vector<std::string>& args) {
        // Every argument is quoted on its own, so a ';' in the list reaches the program as its
        // chain separator instead of ending the shell command.
        for (const std::string& a : args)
            command += " " + quoted(a);
        // popen captures only stdout, so stderr is redirected to a file. The redirection truncates
        // the file, so err holds this run's output alone.
        const fs::path err = scratch.path() / "stderr";
        command += " 2>" + quoted(err.string());
        CtlRun run;
        // popen starts the command through /bin/sh -c. If it fails, the run is returned with code
        // -1 and empty output.
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return run;
        char buf[4096];
        // Reads in 4096-byte chunks until fread returns 0 at end of stream, so stdout is captured
        // whole however long it is.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            run.out.append(buf, n);
        // pclose waits for the shell and returns its wait status. A run killed by a signal is
        // reported as -1 rather than as an exit code.
        const int status = ::pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // The stderr file is read only after pclose, once the process has finished writing it.
        run.err = test::readBytes(err);
        return run;
    }
    // Adds --device sim and --trace at the front. The virtual mouse takes the frames, and the
    // trace prints them, which the "> " and "< " checks depend on.
    CtlRun sim(std::vector<std::string> args) {
        args.insert(args.begin(), {"--device", "sim", "--trace"});
        return ctl(args);
    }
    // The program creates this folder on its first run that needs it; the fixture does not create
    // it.
    fs::path data() const { return scratch.path() / "data"; }

    // Every file of the data folder with its bytes.
    std::map<std::string, std::string> files() const {
        // The iteration is not recursive. The map is ordered by name, so two snapshots compare
        // equal exactly when the same names hold the same bytes. Any entry that is not a regular
        // file, such as the FIFO made in a later test, is recorded as "(special)" instead of being
        // read, because opening a FIFO for reading would block.
        std::map<std::string, std::string> all;
        // The lock file names the last run that held the folder, nothing else.
        for (const auto& e : fs::directory_iterator(data()))
            if (e.path().filename() != kFolderLockFileName)
                all[e.path().filename().string()] =
                    e.is_regular_file() ? test::readBytes(e.path()) : std::string("(special)");
        return all;
    }

    // The per-test temporary folder; every path a test creates lies beneath it.
    TempDir scratch;
};

// Parses with Qt's strict reader; a parse error fails the test.
QJsonObject parsedObject(const std::string& text) {
    // error starts zeroed, so NoError holds unless fromJson reports a problem.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    // EXPECT rather than ASSERT: after a failed parse the function still returns, giving an empty
    // object, and the failure message shows the offending text.
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                     << text;
    EXPECT_TRUE(doc.isObject()) << text;
    return doc.object();
}

// Builds the trace line expected for one frame: ">" followed by each byte as " %02X" (uppercase,
// two digits), padded with " 00" up to 33 bytes. For example, frame({0x0C, 0x01}) gives "> 0C 01"
// followed by 31 " 00". hex has room for the space, two digits and the terminating NUL.
std::string frame(std::initializer_list<int> bytes) {
    std::string line = ">";
    int n = 0;
    char hex[4];
    for (int b : bytes) {
        std::snprintf(hex, sizeof hex, " %02X", b);
        line += hex;
        ++n;
    }
    for (; n < 33; ++n)
        line += " 00";
    return line;
}

// One DPI edit on the virtual mouse must produce exactly one frame line, no reply lines and an
// empty stderr. A later run without a device must then read 900 back from the saved settings.
TEST_F(VantorCtl, ADpiChangeSendsExactlyOneDpiFrame) {
    const CtlRun r = sim({"dpi", "1", "900"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Level byte 0x26 (level 2 current of six), mask 3F, level 1 now step 8.
    EXPECT_EQ(r.lines("> "), std::vector<std::string>{frame(
                                 {0x0C, 0x01, 0x05, 0x00, 0x01, 0x01, 0x12, 0x26, 0x3F, 0x08, 0,
                                  0x0F, 0,    0x1F, 0,    0x3F, 0,    0x77, 0,    0x9F, 0})});
    // No "< " line means the edit read nothing back from the mouse.
    EXPECT_TRUE(r.lines("< ").empty());
    EXPECT_TRUE(r.err.empty()) << r.err;
    // This run names no device, so the 900 it prints can only come from the settings files.
    const CtlRun shown = ctl({"--json", "show"});
    EXPECT_NE(shown.out.find("\"dpi\": 900"), std::string::npos) << shown.out;
}

// Covers reading single items, indexes out of range and choosing a disabled level. A run without
// --device prints one item as "key: value" lines.
TEST_F(VantorCtl, OneItemIsShownAndTheActiveLevelGoesOutInTheDpiFrame) {
    const CtlRun r = sim({"dpi", "active", "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Level byte: level 4 current of six enabled.
    EXPECT_EQ(r.lines("> "), std::vector<std::string>{frame(
                                 {0x0C, 0x01, 0x05, 0x00, 0x01, 0x01, 0x12, 0x46, 0x3F, 0x07, 0,
                                  0x0F, 0,    0x1F, 0,    0x3F, 0,    0x77, 0,    0x9F, 0})});
    const CtlRun level = ctl({"dpi", "4"});
    EXPECT_EQ(level.out,
              "level: 4\ndpi: 6400\nstep: 63\ncolour: FF00FF\nenabled: true\ncurrent: true\n");
    const CtlRun button = ctl({"button", "4"});
    // Starts-with test: the function line must come straight after the button number.
    EXPECT_EQ(button.out.rfind("button: 4\nfunction: forward\n", 0), 0u) << button.out;
    EXPECT_NE(ctl({"lighting"}).out.find("effect: "), std::string::npos);

    // Level 7, button 8 and active level 9 are each out of range. All three must exit with code 2
    // and say "does not exist".
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"dpi", "7"}, {"button", "8"}, {"dpi", "active", "9"}}) {
        const CtlRun refused = ctl(bad);
        EXPECT_EQ(refused.code, 2) << bad[0];
        EXPECT_NE(refused.err.find("does not exist"), std::string::npos) << refused.err;
    }
    // Level 3 is disabled first. Making it the active level is then refused, and the message lists
    // the levels still enabled.
    ASSERT_EQ(sim({"dpi", "disable", "3"}).code, 0);
    const CtlRun disabled = sim({"dpi", "active", "3"});
    EXPECT_EQ(disabled.code, 2);
    EXPECT_NE(disabled.err.find("enabled levels are 1, 2, 4, 5, 6"), std::string::npos);
}

// Takes the key list from the program itself, so every name and alias it claims to accept is
// tried. A run without --json lists the same keys.
TEST_F(VantorCtl, EveryListedKeyNameAndAliasIsAcceptedAndPrintedBack) {
    const CtlRun listed = ctl({"--json", "keys"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    const QJsonObject keys = parsedObject(listed.out);
    EXPECT_EQ(ctl({"--json", "button", "--list", "keys"}).out, listed.out);
    ASSERT_GT(keys["keys"].toArray().size(), 90);
    // One run: each name given to button 3, then button 3 shown. With Ctrl+Alt:
    // Ctrl+C alone is the same code as office:copy and prints so.
    std::vector<std::string> chain;
    std::vector<std::string> expected;
    for (const QJsonValue& key : keys["keys"].toArray()) {
        const std::string name = key.toObject()["name"].toString().toStdString();
        std::vector<std::string> spellings{name};
        for (const QJsonValue& alias : key.toObject()["aliases"].toArray())
            spellings.push_back(alias.toString().toStdString());
        for (const std::string& spelling : spellings) {
            for (const std::string& word :
                 {std::string("button"), std::string("3"), "key:Ctrl+Alt+" + spelling,
                  std::string(";"), std::string("button"), std::string("3"), std::string(";")})
                chain.push_back(word);
            expected.push_back("function: key:Ctrl+Alt+" + name);
        }
    }
    // Drops the final ";" so the chain does not end with a separator.
    chain.pop_back();
    // The device is given but --trace is not, so stdout holds only the printed results that the
    // "function: " filter picks out.
    chain.insert(chain.begin(), {"--device", "sim"});
    const CtlRun r = ctl(chain);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.lines("function: "), expected);

    // All four listed modifiers are joined with '+' in the listed order. They must be printed back
    // in the fixed order shown, with PgDn printed as "Page Down".
    const QJsonArray modifiers = keys["modifiers"].toArray();
    ASSERT_EQ(modifiers.size(), 4);
    std::string all = "key:";
    for (const QJsonValue& m : modifiers)
        all += m.toString().toStdString() + "+";
    all += "PgDn";
    ASSERT_EQ(sim({"button", "3", all}).code, 0);
    EXPECT_EQ(ctl({"button", "3"}).lines("function: "),
              std::vector<std::string>{"function: key:Ctrl+Shift+Alt+Win+Page Down"});
    // "Pag" is only a prefix of a key name. It is refused, and the message points to `vantorctl
    // keys`.
    EXPECT_NE(ctl({"button", "3", "key:Pag"}).err.find("vantorctl keys"), std::string::npos);
}

// Eight effects are listed. Each must be accepted by its name, which is checked by reading back
// its number, and by its number, which is checked by reading back its name.
TEST_F(VantorCtl, LightingEffectsAreListedAndTakenByNameOrNumber) {
    const QJsonObject listed = parsedObject(ctl({"--json", "lighting", "effects"}).out);
    const QJsonArray effects = listed["effects"].toArray();
    ASSERT_EQ(effects.size(), 8);
    for (const QJsonValue& e : effects) {
        const int number = e.toObject()["effect"].toInt();
        const std::string name = e.toObject()["name"].toString().toStdString();
        ASSERT_FALSE(name.empty()) << number;
        ASSERT_EQ(sim({"lighting", "effect", name}).code, 0) << name;
        EXPECT_EQ(parsedObject(ctl({"--json", "lighting"}).out)["effect"].toInt(), number) << name;
        // Setting effect 1 first means the later set by number changes a value other than the one
        // just set by name. The name read back therefore comes from the number step.
        ASSERT_EQ(
            sim({"lighting", "effect", "1", ";", "lighting", "effect", std::to_string(number)})
                .code,
            0);
        EXPECT_EQ(parsedObject(ctl({"--json", "lighting"}).out)["name"].toString().toStdString(),
                  name);
    }
    // A hyphenated effect name is accepted as typed.
    EXPECT_EQ(sim({"lighting", "effect", "spectrum-cycle"}).code, 0);
    const CtlRun refused = sim({"lighting", "effect", "7"});
    EXPECT_EQ(refused.code, 2) << "7 is no effect of the menu";
    EXPECT_NE(refused.err.find("lighting effects"), std::string::npos) << refused.err;
}

// Profile import and its effect on the next frame sent in the same run.
TEST_F(VantorCtl, AnImportReachesTheMouseWithTheNextChangeOfTheSameRun) {
    const fs::path file = scratch.path() / "slow.psf";
    ASSERT_EQ(sim({"polling", "125"}).code, 0);
    // The export reads the saved profile, with polling at 125, from the files. No device is
    // needed.
    ASSERT_EQ(ctl({"profile", "export", file.string()}).code, 0);
    ASSERT_EQ(sim({"polling", "1000"}).code, 0);
    // The import sends nothing; the DPI change then writes its group as the
    // mouse lacks it, the imported polling rate included.
    const CtlRun r = sim({"profile", "import", file.string(), ";", "dpi", "1", "900"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> commands;
    // substr(8, 2) takes the third byte of a trace line: "> 0C 01 05 ..." has '>' at index 0 and
    // "0C" at 2 to 3, "01" at 5 to 6 and "05" at 8 to 9. The tests call this byte the command.
    for (const std::string& line : r.lines("> "))
        commands.push_back(line.substr(8, 2));
    // The import itself sends nothing. Only the later DPI edit sends frames, and those frames are
    // 05 and then 07.
    EXPECT_EQ(commands, (std::vector<std::string>{"05", "07"}));
}

TEST_F(VantorCtl, SwitchingProfileSendsItsKeysAndSettingsButNotItsPower) {
    // Profile 2 is first given a button, a DPI level, a sleep time and a lighting effect. The run
    // then switches away to profile 1.
    ASSERT_EQ(sim({"profile", "switch", "2", ";", "button", "3", "back", ";", "dpi", "2", "2000",
                   ";", "sleep", "9", ";", "lighting", "effect", "2"})
                  .code,
              0);
    // Switching to profile 1 must send the frames of profile 1's settings, checked by their third
    // byte below.
    const CtlRun r = sim({"profile", "switch", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> commands;
    for (const std::string& line : r.lines("> "))
        commands.push_back(line.substr(8, 2));
    EXPECT_EQ(commands, (std::vector<std::string>{"04", "05", "08"}))
        << "button 3, the DPI levels, the lighting; not the sleep time (0B)";
    // The first frame, the button frame, is checked byte for byte as well as by its command byte.
    EXPECT_EQ(r.lines("> ")[0],
              frame({0x0C, 0x01, 0x04, 0x00, 0x01, 0x01, 0x04, 0x02, 0x10, 0x04, 0x00}));
}

TEST_F(VantorCtl, RefusedEditsPrintOneLineAndChangeNothing) {
    // Levels 2 to 6 are disabled first, which leaves level 1 as the only enabled level for the
    // refusals below.
    ASSERT_EQ(sim({"dpi", "disable", "2", ";", "dpi", "disable", "3", ";", "dpi", "disable", "4",
                   ";", "dpi", "disable", "5", ";", "dpi", "disable", "6"})
                  .code,
              0);
    // A snapshot of every settings file's bytes. Each refusal below is compared with it.
    const auto before = files();
    ASSERT_GE(before.size(), 7u) << "config.ini, five profiles, the macro library";
    const std::vector<std::vector<std::string>> refused = {
        {"dpi", "1", "850"},
        {"dpi", "9", "800"},
        {"dpi", "colour", "1", "GG0000"},
        {"dpi", "disable", "1"},
        {"button", "1", "disable"},
        {"button", "2", "fire:4:1"},
        {"polling", "300"},
        {"sleep", "11"},
        {"profile", "rename", "1", std::string(25, 'n')},
        {"profile", "remove", "1"},
        {"lighting", "brightness", "50%"},
        {"frobnicate"},
    };
    // Every refusal must exit with code 2, print exactly one stderr line starting with "vantorctl:
    // ", send no frame and leave every file byte for byte as before.
    for (std::size_t i = 0; i < refused.size(); ++i) {
        const CtlRun r = sim(refused[i]);
        EXPECT_EQ(r.code, 2) << refused[i][0] << " " << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("vantorctl: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.lines("> ").empty()) << refused[i][0] << ": sent something";
        EXPECT_EQ(files(), before) << refused[i][0] << ": " << r.err;
    }
    // 850 falls between two allowed values, and the refusal names both neighbours.
    EXPECT_NE(sim(refused[0]).err.find("nearest: 800 or 900"), std::string::npos);

    // The command is valid, but no mouse can be used: sim:none finds none and sim:denied finds one
    // it may not open. Both exit with code 3, and the settings are not saved either.
    for (const char* link : {"sim:none", "sim:denied"}) {
        const CtlRun r = ctl({"--device", link, "dpi", "1", "900"});
        EXPECT_EQ(r.code, 3) << link;
        EXPECT_EQ(files(), before) << link;
    }
    // With no mouse at all, the message offers --device sim as a way to try the tool. It must not
    // mention the rules file, which only matters for a mouse that is present.
    const std::string none = ctl({"--device", "sim:none", "status"}).err;
    EXPECT_NE(none.find("no mouse found"), std::string::npos) << none;
    EXPECT_NE(none.find("--device sim"), std::string::npos) << "a way to try without one";
    EXPECT_EQ(none.find("70-vantor.rules"), std::string::npos) << none;

    // Present but closed: where, by which link, the rule and how to load it.
    const std::string denied = ctl({"--device", "sim:denied", "status"}).err;
    // For a mouse that is present but closed, the message names the path under sim:cable/ and the
    // link, then the rules file, the two udevadm steps and the plugdev group.
    EXPECT_EQ(denied.rfind("vantorctl: found the mouse at sim:cable/", 0), 0u) << denied;
    EXPECT_NE(denied.find(" (cable) but may not open it"), std::string::npos) << denied;
    EXPECT_NE(denied.find("/udev/rules.d/70-vantor.rules"), std::string::npos) << denied;
    EXPECT_NE(denied.find("sudo udevadm control --reload"), std::string::npos) << denied;
    EXPECT_NE(denied.find("sudo udevadm trigger"), std::string::npos) << denied;
    EXPECT_NE(denied.find("plugdev"), std::string::npos) << denied;
}

TEST_F(VantorCtl, ApplyAllPutsTheProfileOnAFreshMouse) {
    // Changes three settings and saves them. Each sim run starts its own virtual mouse.
    ASSERT_EQ(sim({"dpi", "1", "900", ";", "polling", "1000", ";", "button", "2", "middle"}).code,
              0);
    // The status line expected once the saved DPI levels are on the mouse.
    const std::string held = "dpi: level=2 mask=0x3F registers=8,15,31,63,119,159";
    // A new sim run without apply must not show those levels, which proves apply is what puts them
    // on the mouse below.
    const CtlRun fresh = sim({"status"});
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_EQ(fresh.out.find(held), std::string::npos) << "a fresh mouse holds its factory state";

    // apply --all and status run in the same run, so status reads the mouse that apply just wrote.
    const CtlRun r = sim({"apply", "--all", ";", "status"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(held), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("polling: 1 ms"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("keys: 100100 100400 100400"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("too-soon=0"), std::string::npos) << "the frame gaps were kept";
    // The writes of apply read nothing back; the single "< " line belongs to status.
    EXPECT_EQ(r.lines("< ").size(), 1u) << "the status reply";
}

TEST_F(VantorCtl, AMacroFromTheLibraryIsDownloadedWithItsButton) {
    // A library with one set, Games, holding one macro, Burst. It has two actions, the same key
    // code first with 0x00 and then with 0x80 in the second byte, and its commandCount is set to 2
    // to match.
    MacroLibrary library;
    Macro& m = library.appendSet(u"Games").appendMacro(u"Burst");
    m.appendAction(MacroAction{{0x41, 0x00, 0, 0}});
    m.appendAction(MacroAction{{0x41, 0x80, 0, 0}});
    m.commandCount = 2;
    const fs::path file = scratch.path() / "games.mlf";
    ASSERT_TRUE(saveMacroLibrary(library, file));
    ASSERT_EQ(ctl({"macro", "import", file.string()}).code, 0);

    // "sensor-check-skipped" is not a command. The whole chain is checked before its first command
    // runs, so even the valid button edit sends nothing.
    const CtlRun r = sim({"button", "2", "macro:Games/Burst", ";", "sensor-check-skipped"});
    EXPECT_EQ(r.code, 2) << "an unknown command in a chain is a usage error before anything runs";
    EXPECT_TRUE(r.lines("> ").empty());

    const CtlRun assigned = sim({"button", "2", "macro:Games/Burst"});
    ASSERT_EQ(assigned.code, 0) << assigned.err;
    const std::vector<std::string> frames = assigned.lines("> ");
    // Assigning a macro sends two frames: the button frame, then the macro's data in one packet.
    ASSERT_EQ(frames.size(), 2u) << assigned.out;
    // Button 2 takes device macro 1, loop type 2, once; then the macro's one packet.
    EXPECT_EQ(frames[0], frame({0x0C, 0x01, 0x04, 0x00, 0x01, 0x01, 0x04, 0x01, 0x90, 0x21, 0x01}));
    // The first 26 characters cover ">" and eight bytes at three characters each (25 characters),
    // plus the space before the ninth byte.
    EXPECT_EQ(frames[1].substr(0, 26), "> 0C 01 0E 00 02 01 07 01 ") << frames[1];
    // show prints the macro reference exactly as it was typed: "macro:" followed by set/name.
    EXPECT_NE(ctl({"show"}).out.find("function: macro:Games/Burst\n"), std::string::npos)
        << "printed as it is typed";
}

// Buttons hold a macro by its name in the first set. Deleting that set
// used to hand the button to the next set's macro of the same name (and
// download it); renaming or deleting the macro turned the button off
// unannounced. Now the command names the buttons and needs --yes.
TEST_F(VantorCtl, AMacroInUseIsRenamedOrDeletedOnlyWithYesAndNeverRebound) {
    MacroLibrary library;
    // Two sets, each with a macro called Burst, so any rebinding by name to the second set would
    // show up.
    library.appendSet(u"Games").appendMacro(u"Burst").appendAction(MacroAction{{0x41, 0, 0, 0}});
    library.appendSet(u"Spare").appendMacro(u"Burst").appendAction(MacroAction{{0x42, 0, 0, 0}});
    const fs::path file = scratch.path() / "two.mlf";
    ASSERT_TRUE(saveMacroLibrary(library, file));
    ASSERT_EQ(ctl({"macro", "import", file.string()}).code, 0);
    // Button 2 of profile 1 now holds Games/Burst.
    ASSERT_EQ(sim({"button", "2", "macro:Games/Burst"}).code, 0);

    const auto before = files();
    // Deleting the set, deleting the macro and renaming the macro all touch the macro that button
    // 2 holds. Without --yes each must exit with code 2, name the profile and button, and send
    // nothing.
    for (const std::vector<std::string>& change :
         {std::vector<std::string>{"macro", "delete-set", "Games"},
          std::vector<std::string>{"macro", "delete", "Games/Burst"},
          std::vector<std::string>{"macro", "rename", "Games/Burst", "Blast"}}) {
        const CtlRun refused = sim(change);
        EXPECT_EQ(refused.code, 2) << change[1];
        EXPECT_NE(refused.err.find("profile 1 \""), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("button 2; confirm with --yes"), std::string::npos)
            << refused.err;
        EXPECT_TRUE(refused.lines("> ").empty()) << refused.out;
    }
    EXPECT_TRUE(files() == before) << "a refused change touches no file";
    // The macro of the same name in Spare belongs to no button, so renaming it needs no --yes.
    EXPECT_EQ(sim({"macro", "rename", "Spare/Burst", "Other"}).code, 0)
        << "another set's macro is no button's";

    // With --yes the set is deleted, and the output reports buttons-released.
    const CtlRun deleted = sim({"macro", "delete-set", "Games", "--yes"});
    ASSERT_EQ(deleted.code, 0) << deleted.err;
    EXPECT_NE(deleted.out.find("buttons-released"), std::string::npos) << deleted.out;
    const std::vector<std::string> frames = deleted.lines("> ");
    ASSERT_EQ(frames.size(), 1u) << deleted.out;
    // substr(0, 14) is the first four bytes; byte k (counting from 0) starts at character 2 + 3k.
    // substr(23, 11) is therefore bytes 7 to 10, which were 01 90 21 01 in the macro frame of the
    // previous test and must now read 01 00 00 00.
    EXPECT_EQ(frames[0].substr(0, 14), "> 0C 01 04 00 ") << frames[0];
    EXPECT_EQ(frames[0].substr(23, 11), "01 00 00 00") << "button 2 is off: " << frames[0];
    EXPECT_NE(ctl({"show"}).out.find("function: disable\n"), std::string::npos);

    // The set that is first now has a macro of the old name: no button takes it.
    ASSERT_EQ(sim({"macro", "rename", "Spare/Other", "Burst"}).code, 0);
    // apply --all sends every button. No frame may have 0E as its third byte, the byte that
    // started the macro download frame in the previous test.
    const CtlRun all = sim({"apply", "--all"});
    ASSERT_EQ(all.code, 0) << all.err;
    for (const std::string& line : all.lines("> "))
        EXPECT_NE(line.substr(0, 10), "> 0C 01 0E") << "no macro is downloaded: " << line;
}

TEST_F(VantorCtl, AMacroTypedAsTextReachesTheMouseAsTheSameMacroBuiltInTheLibrary) {
    // One macro text that uses presses, releases, a click, delays, mouse movement, the wheel and a
    // held key.
    const std::string text = "+Ctrl C -Ctrl t300 MouseLeft x+10 y-5 wheel-1 +PageUp t20 -PageUp";
    const CtlRun created = ctl({"macro", "create", "Games/Copy", text});
    ASSERT_EQ(created.code, 0) << created.err;
    const CtlRun shown = ctl({"macro", "show", "Games/Copy"});
    // show prints the actions back as the same text, together with a command count of 12.
    EXPECT_NE(shown.out.find("actions: " + text + "\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("commands: 12\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("[Ctrl (press), C (press), 50ms, C (release), Ctrl (release), "
                             "300ms, L Key (press), 50ms, L Key (release), Move Right 10, "
                             "Move Up 5, Wheel Up 1, Page Up (press), 20ms, Page Up (release)]"),
              std::string::npos)
        << "the manager's texts: " << shown.out;
    // What show prints is taken back as it stands.
    ASSERT_EQ(ctl({"macro", "actions", "Games/Copy", text}).code, 0);
    EXPECT_EQ(ctl({"macro", "show", "Games/Copy"}).out, shown.out);

    // The same actions built directly in a library file, in a second folder.
    MacroLibrary library;
    // The same actions built directly in a library. Judging by their arguments, makeKey takes a
    // key code and whether the key is released, and makeDelay takes milliseconds. commandCount is
    // set to the 12 that show printed for the typed macro.
    Macro& m = library.appendSet(u"Games").appendMacro(u"Copy");
    for (const MacroAction a :
         {makeKey(0x11, false), makeKey('C', false), makeDelay(50), makeKey('C', true),
          makeKey(0x11, true), makeDelay(300), makeKey(0xE0, false), makeDelay(50),
          makeKey(0xE0, true), makeMovement(0xE5, 10), makeMovement(0xE6, -5),
          makeMovement(0xE7, -1), makeKey(0x21, false), makeDelay(20), makeKey(0x21, true)})
        m.appendAction(a);
    m.commandCount = 12;
    const fs::path file = scratch.path() / "copy.mlf";
    ASSERT_TRUE(saveMacroLibrary(library, file));
    const fs::path other = scratch.path() / "other";
    // A second settings folder, so the typed macro and the built macro never share a library.
    const std::string otherCtl = quoted(VANTORCTL_PATH) + " --config-dir " + quoted(other.string());
    ASSERT_EQ(shell(otherCtl, {"macro", "import", file.string()}).code, 0);

    // Both macros are assigned to button 2 on the virtual mouse, one from each folder.
    const CtlRun typed = sim({"button", "2", "macro:Games/Copy"});
    const CtlRun built =
        shell(otherCtl, {"--device", "sim", "--trace", "button", "2", "macro:Games/Copy"});
    ASSERT_EQ(typed.code, 0) << typed.err;
    ASSERT_EQ(built.code, 0) << built.err;
    EXPECT_GE(typed.lines("> ").size(), 2u);
    // The frames must match one for one, so the text form and the library form reach the mouse as
    // the same bytes.
    EXPECT_EQ(typed.lines("> "), built.lines("> "));
}

TEST_F(VantorCtl, MacroEditsKeepTheLimitsAndRefuseWithoutChangingTheLibrary) {
    // Games/Burst exists before the snapshot, so a duplicate name, a rename or a loop edit has a
    // macro to refuse against.
    ASSERT_EQ(ctl({"macro", "create", "Games/Burst", "A"}).code, 0);
    const auto before = files();
    // Each entry must fail on its own, in a separate run against the same snapshot.
    const std::vector<std::vector<std::string>> refused = {
        {"macro", "create", "Games/Held", "+A B"},
        {"macro", "create", "Games/Loose", "-A"},
        {"macro", "create", "Games/Twice", "+A +A -A"},
        {"macro", "create", "Games/Burst", "A"},
        {"macro", "create", "Games/Far", "x+128"},
        {"macro", "create", "Games/Odd", "frob"},
        {"macro", "actions", "Games/Missing", "A"},
        {"macro", "rename", "Games/Burst", ""},
        {"macro", "loop", "Games/Burst", "x256"},
        {"macro", "delete-set", "Nothing"},
        // Names the user could not see: blanks, a direction override, bytes
        // that are not UTF-8, a name too long for the manager's list.
        {"macro", "create-set", "   "},
        {"macro", "rename", "Games/Burst",
         "a\xE2\x80\xAE"
         "b"},
        {"macro", "create", "New/bad \xC3", "A"},
        {"macro", "rename-set", "Games", "\t"},
        {"macro", "create", "Games/" + std::string(25, 'n'), "A"},
        // A set name is held to the same 24 characters, however it is made.
        {"macro", "create-set", std::string(100000, 'p')},
        {"macro", "create", std::string(25, 's') + "/Burst", "A"},
        {"macro", "rename-set", "Games", std::string(25, 's')},
    };
    // Every refusal must exit with code 2, print a single stderr line, change no file and keep
    // that line under 200 characters, even for the 100000-character name.
    for (const auto& args : refused) {
        const CtlRun r = ctl(args);
        EXPECT_EQ(r.code, 2) << args[1] << " " << args[2] << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(files(), before) << args[2];
        EXPECT_LT(r.err.size(), 200u) << "a long name is not echoed whole";
    }
    // 84 clicks are 168 commands, the most a macro holds; one more is refused.
    std::string clicks;
    for (int i = 0; i < 84; ++i)
        clicks += "A ";
    EXPECT_EQ(ctl({"macro", "create", "Games/Full", clicks}).code, 0);
    const CtlRun over = ctl({"macro", "create", "Games/Over", clicks + "B"});
    EXPECT_EQ(over.code, 2);
    EXPECT_NE(over.err.find("168 commands"), std::string::npos) << over.err;

    // Five edits in one chained run: rename, set the loop count, create a set, rename that set,
    // delete a macro.
    ASSERT_EQ(ctl({"macro", "rename",     "Games/Burst", "Shot",       ";",     "macro",
                   "loop",  "Games/Shot", "x3",          ";",          "macro", "create-set",
                   "Work",  ";",          "macro",       "rename-set", "Work",  "Office",
                   ";",     "macro",      "delete",      "Games/Full"})
                  .code,
              0);
    // Afterwards Games holds only Shot, with loop count 3, since Full was deleted, and the new set
    // shows as Office, second.
    const QJsonObject listed = parsedObject(ctl({"--json", "macro", "list"}).out);
    const QJsonArray sets = listed["sets"].toArray();
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[1].toObject()["set"].toString(), "Office");
    const QJsonArray games = sets[0].toObject()["macros"].toArray();
    ASSERT_EQ(games.size(), 1);
    EXPECT_EQ(games[0].toObject()["name"].toString(), "Shot");
    EXPECT_EQ(games[0].toObject()["loop-count"].toInt(), 3);
}

TEST_F(VantorCtl, MacroLibraryListsExportsAndRefusesADamagedImport) {
    MacroLibrary library;
    // Work/Copy has four actions, two keys each pressed and released, with loopType 1. Work/Empty
    // has no actions at all.
    MacroSet& set = library.appendSet(u"Work");
    Macro& copy = set.appendMacro(u"Copy");
    copy.appendAction(MacroAction{{0x11, 0x00, 0, 0}});
    copy.appendAction(MacroAction{{0x43, 0x00, 0, 0}});
    copy.appendAction(MacroAction{{0x43, 0x80, 0, 0}});
    copy.appendAction(MacroAction{{0x11, 0x80, 0, 0}});
    copy.commandCount = 4;
    copy.loopType = 1;
    set.appendMacro(u"Empty");
    const fs::path file = scratch.path() / "work.mlf";
    ASSERT_TRUE(saveMacroLibrary(library, file));
    ASSERT_EQ(ctl({"macro", "import", file.string()}).code, 0);

    const CtlRun listed = ctl({"--json", "macro", "list"});
    ASSERT_EQ(listed.code, 0) << listed.err;
    EXPECT_NE(listed.out.find("\"set\": \"Work\""), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("\"name\": \"Copy\""), std::string::npos) << listed.out;
    // The JSON list reports the number of actions and the loop type as numbers.
    EXPECT_NE(listed.out.find("\"actions\": 4"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("\"loop-type\": 1"), std::string::npos) << listed.out;

    // Exported, the library is the imported file byte for byte.
    const fs::path exported = scratch.path() / "out.mlf";
    ASSERT_EQ(ctl({"macro", "export", exported.string()}).code, 0);
    // Import then export must reproduce the file exactly, byte for byte.
    EXPECT_EQ(test::readBytes(exported), test::readBytes(file));

    // A file that does not load is refused and the library stays as it was.
    const fs::path damaged = scratch.path() / "damaged.mlf";
    // A file whose contents are plain text, not a macro library.
    std::ofstream(damaged, std::ios::binary) << "not a macro library";
    const auto before = files();
    // The import is refused with code 2 and "cannot import", and the settings folder keeps its
    // bytes.
    const CtlRun refused = ctl({"macro", "import", damaged.string()});
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("cannot import"), std::string::npos) << refused.err;
    EXPECT_EQ(files(), before);
}

TEST_F(VantorCtl, TheVirtualMouseKeepsItsOwnSettingsWithoutConfigDir) {
    // home and state stand in for $HOME and $XDG_STATE_HOME in the runs below.
    const fs::path home = scratch.path() / "home";
    const fs::path state = scratch.path() / "state";
    // A copy of the program with a writable config/ of its own beside it (with
    // the shipped language files), so that folder is this test's alone.
    const fs::path programFolder = scratch.path() / "bin";
    const fs::path besideProgram = programFolder / "config";
    // A private copy of the binary with its own writable config/ beside it. Writing there by
    // mistake would show here without touching the build tree.
    fs::create_directories(besideProgram);
    fs::copy_file(VANTORCTL_PATH, programFolder / "vantorctl");
    for (const auto& shipped :
         fs::directory_iterator(fs::path(VANTORCTL_PATH).parent_path() / "config")) {
        const std::string name = shipped.path().filename().string();
        // Only files whose names start with "Lan" are copied from the built binary's config
        // folder.
        if (name.rfind("Lan", 0) == 0)
            fs::copy_file(shipped.path(), besideProgram / name);
    }
    const std::string program = " " + quoted((programFolder / "vantorctl").string());
    // XDG_STATE_HOME is unset and HOME points into scratch, so the sim settings folder must be
    // $HOME/.local/state/vantor/sim.
    const std::string homeOnly = "env -u XDG_STATE_HOME HOME=" + quoted(home.string()) + program;
    CtlRun r = shell(homeOnly, {"--device", "sim", "polling", "250"});
    ASSERT_EQ(r.code, 0) << r.err;
    const fs::path demo = home / ".local" / "state" / "vantor" / "sim";
    EXPECT_TRUE(fs::exists(demo / "config.ini")) << r.err;
    const CtlRun shown = shell(homeOnly, {"--device", "sim", "show"});
    // A second sim run reads the polling rate the first one saved, so both runs use the same
    // folder.
    EXPECT_NE(shown.out.find("250"), std::string::npos) << "the next sim run reads the same folder";
    EXPECT_NE(shown.out.find("settings-folder: " + demo.string() + "\n"), std::string::npos)
        << shown.out;
    // status reports the same settings folder as show.
    EXPECT_NE(shell(homeOnly, {"--device", "sim", "status"})
                  .out.find("settings-folder: " + demo.string() + "\n"),
              std::string::npos);
    // The user's own folder (config/ beside the program, or ~/.config/vantor)
    // is neither read into nor written.
    EXPECT_FALSE(fs::exists(home / ".config" / "vantor"));
    EXPECT_FALSE(fs::exists(besideProgram / "config.ini"))
        << "the sim run wrote the settings beside the program";
    EXPECT_FALSE(fs::exists(besideProgram / "default0.psf"));

    // With XDG_STATE_HOME set, the sim folder moves under it, to vantor/sim.
    r = shell(
        "env XDG_STATE_HOME=" + quoted(state.string()) + " HOME=" + quoted(home.string()) + program,
        {"--device", "sim", "sleep", "7"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(state / "vantor" / "sim" / "default0.psf"));

    // With neither variable set, no sim folder can be found. The run exits with code 1 and points
    // to --config-dir.
    r = shell("env -u XDG_STATE_HOME -u HOME" + program, {"--device", "sim", "show"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("--config-dir"), std::string::npos) << r.err;
}

TEST_F(VantorCtl, BashCompletionOffersEveryCommandAndItsWords) {
    // The words the completion offers after `words`, the last being completed.
    auto offered = [&](const std::string& words) {
        // Sources the completion script, sets COMP_WORDS to the given words and COMP_CWORD to the
        // index of the last one, calls _vantorctl, then prints COMPREPLY one word per line.
        const std::string script = "source " + quoted(VANTORCTL_BASH_COMPLETION) +
                                   "; COMP_WORDS=(" + words +
                                   "); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); _vantorctl; "
                                   "printf '%s\\n' \"${COMPREPLY[@]}\"";
        const std::string path = fs::path(VANTORCTL_PATH).parent_path().string();
        // The binary's folder goes first in PATH, so the completion can call the program for words
        // it gets from it, such as button functions.
        return shell("PATH=" + quoted(path) + ":\"$PATH\" bash -c " + quoted(script), {}).out;
    };
    // The leading "\n" lets every name, the first included, be searched as "\n" + name + "\n".
    const std::string commands = "\n" + offered("vantorctl ''");
    const std::string help = ctl({"--help"}).out;
    // Reads the help from "commands:" up to the first empty line. Lines indented by two spaces are
    // command entries, and each name runs up to the next space: "  dpi LEVEL ..." gives "dpi".
    std::istringstream lines(help.substr(help.find("commands:")));
    int listed = 0;
    for (std::string line; std::getline(lines, line) && line != "";) {
        if (line.rfind("  ", 0) != 0)
            continue;
        const std::string name = line.substr(2, line.find(' ', 2) - 2);
        EXPECT_NE(commands.find("\n" + name + "\n"), std::string::npos)
            << name << " is not completed";
        ++listed;
    }
    EXPECT_GE(listed, 15);
    // After a ';' the completion starts again from command names, even after --json and a full dpi
    // command.
    EXPECT_EQ(offered("vantorctl --json dpi 1 900 ';' mac"), "macro\n");
    EXPECT_EQ(offered("vantorctl macro create-"), "create-set\n");
    EXPECT_NE(offered("vantorctl button 3 dpi").find("dpi-cycle\n"), std::string::npos)
        << "the functions come from the program";
}

TEST_F(VantorCtl, AFileThatCannotBeWrittenIsNamedWithTheReason) {
    // The library must contain a set, so that export has something to write.
    ASSERT_EQ(ctl({"macro", "create-set", "Games"}).code, 0);
    // The parent folder does not exist. The message must end with strerror's text, and it is
    // compared whole.
    const fs::path missing = scratch.path() / "no-such-folder" / "out.mlf";
    CtlRun r = ctl({"macro", "export", missing.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "vantorctl: cannot write " + missing.string() + ": No such file or directory\n");
    const fs::path file = scratch.path() / "plain";
    std::ofstream(file) << "x";
    // Writing under a regular file gives "Not a directory", and writing to a folder itself gives
    // "Is a directory".
    r = ctl({"macro", "export", (file / "out.mlf").string()});
    EXPECT_NE(r.err.find(": Not a directory\n"), std::string::npos) << r.err;
    r = ctl({"macro", "export", scratch.path().string()});
    EXPECT_NE(r.err.find(": Is a directory\n"), std::string::npos) << r.err;
    // A profile export names its reason as well.
    r = ctl({"profile", "export", missing.string()});
    EXPECT_NE(r.err.find("cannot write " + missing.string() + ": No such file or directory\n"),
              std::string::npos)
        << r.err;

    // The settings folder made read-only: the file the change needed is named.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    // The owner's write bit is removed from the macro library file and put back before any
    // expectation is checked. A failing check therefore never leaves the file read-only.
    fs::permissions(data() / "MacroLibraryFile.mlf", fs::perms::owner_write,
                    fs::perm_options::remove);
    r = ctl({"macro", "create-set", "Work"});
    fs::permissions(data() / "MacroLibraryFile.mlf", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("MacroLibraryFile.mlf: Permission denied\n"), std::string::npos) << r.err;
}

TEST_F(VantorCtl, HelpForTheToolAndEveryCommand) {
    // --version prints a line starting with "vantorctl ".
    const CtlRun version = ctl({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("vantorctl ", 0), 0u);
    const CtlRun help = ctl({"--help"});
    ASSERT_EQ(help.code, 0);
    // Every command is listed in the overall help as "\n  name", and its own --help starts with
    // its usage line.
    for (const char* command :
         {"status", "show", "dpi", "polling", "lighting", "button", "sleep", "moving-light",
          "liftoff", "debounce", "profile", "macro", "apply", "factory-reset"}) {
        EXPECT_NE(help.out.find("\n  " + std::string(command)), std::string::npos) << command;
        const CtlRun one = ctl({command, "--help"});
        EXPECT_EQ(one.code, 0) << command;
        EXPECT_EQ(one.out.rfind("usage: vantorctl " + std::string(command), 0), 0u) << one.out;
    }
    // The fixture's data folder starts empty, so no config.ini here means that none of the help
    // runs loaded or saved settings.
    EXPECT_FALSE(fs::exists(data() / "config.ini")) << "help reads no settings";
}

TEST_F(VantorCtl, AChainThatFailsPartWayNamesWhatWasAppliedAndExitsFour) {
    // The chain fails at its fourth command, "dpi 9 800", after two edits and one read have run.
    const CtlRun r = sim({"dpi", "1", "900", ";", "show", ";", "polling", "1000", ";", "dpi", "9",
                          "800", ";", "sleep", "9"});
    EXPECT_EQ(r.code, 4) << r.err;
    // The error names the failing command with its arguments, followed by the reason.
    EXPECT_NE(r.err.find("dpi 9 800: DPI level 9 does not exist"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("applied and saved before it: dpi 1 900; polling 1000\n"),
              std::string::npos)
        << "a read is not listed as applied: " << r.err;
    // Only the two edits before the failure sent frames, dpi and polling.
    EXPECT_EQ(r.lines("> ").size(), 2u) << "nothing after the failing command is sent";
    const CtlRun shown = ctl({"--json", "show"});
    EXPECT_NE(shown.out.find("\"polling-hz\": 1000"), std::string::npos);
    EXPECT_NE(shown.out.find("\"sleep-minutes\": 6"), std::string::npos) << "sleep 9 never ran";

    // Reads before the failure change nothing: still a plain refusal.
    EXPECT_EQ(sim({"show", ";", "dpi", "9", "800"}).code, 2);
    // The help lists every exit code.
    const std::string help = ctl({"--help"}).out;
    // Each exit code appears in the help as a column entry: two spaces, the digit, two spaces.
    for (const char* code : {"  0  ", "  1  ", "  2  ", "  3  ", "  4  "})
        EXPECT_NE(help.find(code), std::string::npos) << code;
}

TEST_F(VantorCtl, JsonKeepsItsTypesAndErrorsAreJsonToo) {
    // Options after the command are taken as well.
    const CtlRun changed = sim({"dpi", "1", "900", "--json"});
    ASSERT_EQ(changed.code, 0) << changed.err;
    // --trace lines come first; the JSON object is the rest.
    const QJsonObject ok = parsedObject(changed.out.substr(changed.out.find('{')));
    EXPECT_TRUE(ok["ok"].isBool() && ok["ok"].toBool());
    EXPECT_EQ(ok["changed"].toString().toStdString(), "dpi level 1 900 DPI");
    // Qt keeps every JSON number as a double, so isDouble checks that frames-sent is a number and
    // not a string.
    EXPECT_TRUE(ok["frames-sent"].isDouble());
    EXPECT_EQ(ok["frames-sent"].toInt(), 1);

    const QJsonObject shown = parsedObject(ctl({"show", "--json"}).out);
    EXPECT_TRUE(shown["polling-hz"].isDouble());
    EXPECT_TRUE(shown["moving-light"].isBool());
    const QJsonObject level1 = shown["dpi"].toObject()["levels"].toArray()[0].toObject();
    EXPECT_EQ(level1["dpi"].toInt(), 900);
    EXPECT_TRUE(level1["enabled"].isBool());

    // A refusal under --json writes its JSON object to stderr and nothing to stdout. The object
    // carries the message and exit-code 2.
    const CtlRun refused = ctl({"--json", "dpi", "1", "850"});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.out.empty()) << refused.out;
    const QJsonObject error = parsedObject(refused.err);
    EXPECT_NE(error["error"].toString().toStdString().find("nearest: 800 or 900"),
              std::string::npos);
    EXPECT_EQ(error["exit-code"].toInt(), 2);

    // The chain stops at "sleep 99". The error object names the failed command and lists the one
    // command applied before it.
    const CtlRun partial = sim({"--json", "polling", "250", ";", "sleep", "99"});
    EXPECT_EQ(partial.code, 4);
    const QJsonObject stopped = parsedObject(partial.err);
    EXPECT_EQ(stopped["failed-command"].toString().toStdString(), "sleep 99");
    EXPECT_EQ(stopped["applied"].toArray().size(), 1);
    EXPECT_EQ(stopped["applied"].toArray()[0].toString().toStdString(), "polling 250");

    // An unknown option also gets a JSON error with exit-code 2.
    EXPECT_EQ(parsedObject(ctl({"--json", "--frobnicate"}).err)["exit-code"].toInt(), 2);
}

// Settings files a careless edit or another user's run left behind: a slot
// path naming a file elsewhere is taken for the file of that name in the
// settings folder, and a slot file that cannot be read (here a FIFO) stops
// the run before anything is written, naming the file.
TEST_F(VantorCtl, SettingsOutsideTheFolderOrUnreadableAreNeverWritten) {
    // The first run creates the settings files that the edits below change.
    ASSERT_EQ(ctl({"show"}).code, 0);
    const fs::path outside = scratch.path() / "outside.psf";
    test::writeBytes(outside, "not a profile of ours");
    // Starts from the defaults for the data folder and parses the saved config.ini over them.
    AppConfig config = AppConfig::defaults(data());
    ASSERT_TRUE(parseAppConfigFile(configFilePath(data()), config));
    // The slot 0 path is pointed at a file outside the settings folder, and the entry after it in
    // pairs is set to a relative path that also leaves the folder.
    config.setValue(ConfigKey::ProfileSlot0URL, pathText(outside));
    config.pairs[static_cast<std::size_t>(ConfigKey::ProfileSlot0URL) + 1].value =
        u"../outside.psf";
    ASSERT_TRUE(writeAppConfig(config, configFilePath(data())));

    // The edit succeeds, outside.psf keeps its bytes, and a file of that name is written inside
    // the settings folder instead.
    ASSERT_EQ(sim({"dpi", "1", "900"}).code, 0);
    EXPECT_EQ(test::readBytes(outside), "not a profile of ours");
    EXPECT_TRUE(fs::is_regular_file(data() / "outside.psf"));

    // A damaged slot file is replaced by defaults, and said so with its copy.
    test::writeBytes(data() / "default4.psf", "damaged");
    // A damaged slot file is reported on stderr, together with a .bad copy, while the run itself
    // succeeds.
    const CtlRun told = ctl({"show"});
    EXPECT_EQ(told.code, 0) << told.err;
    EXPECT_NE(told.err.find((data() / "default4.psf").string() + " was damaged"), std::string::npos)
        << told.err;
    EXPECT_NE(told.err.find("default4.psf.bad"), std::string::npos) << told.err;
    // The next show prints nothing on stderr, because the damaged file has already been replaced.
    EXPECT_EQ(ctl({"show"}).err, "") << "told once";

    fs::remove(data() / "default2.psf");
    // default2.psf becomes a FIFO and default3.psf is removed, so one slot cannot be read and
    // another is missing.
    ASSERT_EQ(::mkfifo((data() / "default2.psf").c_str(), 0600), 0);
    fs::remove(data() / "default3.psf");
    // The snapshot records the FIFO as "(special)" without opening it.
    const auto before = files();
    const CtlRun r = ctl({"show"});
    // The run exits with code 1, naming default2.psf as not a regular file, before it writes
    // anything at all.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("default2.psf"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    EXPECT_EQ(files(), before) << "not even the missing default3.psf is written";
}

// Two runs started together: each keeps its change, because the second waits
// for the first to finish with the settings folder. A run that cannot get
// the folder in time says who holds it and changes nothing.
TEST_F(VantorCtl, RunsStartedTogetherBothKeepTheirChange) {
    ASSERT_EQ(ctl({"show"}).code, 0);
    const std::string run = quoted(VANTORCTL_PATH) + " --config-dir " + quoted(data().string());
    // Eight rounds raise the chance that the two background runs overlap. The trailing "; true"
    // makes the shell exit with 0 in any case.
    for (int round = 0; round < 8; ++round) {
        const std::string a = "A" + std::to_string(round);
        const std::string b = "B" + std::to_string(round);
        // The two renames run in the background in one shell, and wait lets both finish. Both new
        // names must be in the list afterwards.
        const CtlRun both = shell("(" + run + " profile rename 1 " + a + " >/dev/null & " + run +
                                      " profile rename 2 " + b + " >/dev/null & wait) ; true",
                                  {});
        ASSERT_EQ(both.code, 0) << both.err;
        const CtlRun shown = ctl({"profile", "list"});
        EXPECT_NE(shown.out.find(a), std::string::npos) << "round " << round << ": " << shown.out;
        EXPECT_NE(shown.out.find(b), std::string::npos) << "round " << round << ": " << shown.out;
    }

    // The child takes the folder lock without waiting. It holds the lock for 6 seconds if it got
    // it, otherwise it exits at once.
    const pid_t holder = ::fork();
    if (holder == 0) {
        const FolderLock lock = FolderLock::acquire(data(), "vantor", std::chrono::milliseconds(0));
        ::sleep(lock.held() ? 6 : 0);
        ::_exit(0);
    }
    ::usleep(300 * 1000);
    // The parent waits 300 ms before this snapshot, so the child already holds the lock when the
    // run starts.
    const auto before = files();
    // The run must give up on its own while the child still holds the lock. It exits with code 1,
    // names "vantor" and the child's pid, and writes nothing. The child is then stopped with
    // SIGTERM and reaped.
    const CtlRun r = ctl({"profile", "rename", "1", "Late"});
    ::kill(holder, SIGTERM);
    ::waitpid(holder, nullptr, 0);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("in use by vantor (process " + std::to_string(holder) + ")"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(files(), before);
}

// What a save killed before its rename left behind goes with the next run
// that takes the folder, however new it is; files not of that naming stay.
TEST_F(VantorCtl, TheNextRunRemovesTheTemporaryFilesOfAKilledSave) {
    ASSERT_EQ(ctl({"show"}).code, 0);
    for (const char* name :
         {"default3.psf.k1LLed", "MacroLibraryFile.mlf.x7Y8z9", "keep.txt.k1LLed"})
        test::writeBytes(data() / name, "left behind a moment ago");
    // Leftover files named as a settings file plus a suffix are removed on the next run.
    // keep.txt.k1LLed carries the same kind of suffix but is not a settings file's name, so it
    // stays.
    const CtlRun r = ctl({"profile", "list"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_FALSE(fs::exists(data() / "default3.psf.k1LLed"));
    EXPECT_FALSE(fs::exists(data() / "MacroLibraryFile.mlf.x7Y8z9"));
    EXPECT_TRUE(fs::exists(data() / "keep.txt.k1LLed"));
}

// A program that holds the settings folder and only starts listening a
// moment later (the desktop program while it starts) is handed the command
// line, with vantorctl's working folder; its answer is what vantorctl prints
// and its exit code.
TEST_F(VantorCtl, AProgramThatHoldsTheFolderIsHandedTheCommandOnceItListens) {
    ASSERT_EQ(ctl({"show"}).code, 0);
    // The socket path is derived from the settings folder, so vantorctl and the program find the
    // same one.
    const fs::path socketPath = ctl::commandSocketPath(data());
    const pid_t program = ::fork();
    if (program == 0) {
        ::alarm(10);  // never outlives a vantorctl that did not come
        // The child takes the lock first and waits 500 ms before it listens. vantorctl therefore
        // finds the folder held with no one listening yet, and must keep trying.
        const FolderLock lock = FolderLock::acquire(data(), "vantor", std::chrono::milliseconds(0));
        ::usleep(500 * 1000);
        const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies the socket path into sun_path, truncating it to fit the field.
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
        ::unlink(socketPath.c_str());
        // If the lock was not taken, or bind or listen fails, the child exits with 1, which fails
        // the parent's check on its exit status.
        if (!lock.held() || ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
            ::listen(server, 1))
            ::_exit(1);
        // Only one connection is accepted, since one vantorctl run is expected.
        const int client = ::accept(server, nullptr, nullptr);
        std::string received;
        char buffer[4096];
        ctl::HostedRequest request;
        // Reads until decodeRequest no longer reports Incomplete, or until read returns 0 at end
        // of stream or an error.
        for (ssize_t n; ctl::decodeRequest(received, request) == ctl::Decoded::Incomplete &&
                        (n = ::read(client, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(n));
        // The reply's first value, 5, becomes vantorctl's exit code. The second becomes its stdout
        // and echoes the request's working folder and last argument, "900" here.
        const std::string reply =
            ctl::encodeReply(
                {5, "ran in " + request.workingFolder + ": " + request.arguments.back() + "\n",
                 ""}) +
            ctl::encodeSaved("");
        (void)!::write(client, reply.data(), reply.size());
        ::close(client);
        ::unlink(socketPath.c_str());
        ::_exit(0);
    }
    ::usleep(100 * 1000);
    // The snapshot is taken while the child holds the folder. Since the child writes no settings,
    // the files must be unchanged.
    const auto before = files();
    // cd into scratch first, so the working folder sent with the request is the scratch path, and
    // the printed line can be checked exactly.
    const CtlRun r = shell("cd " + quoted(scratch.path().string()) + " && " +
                               quoted(VANTORCTL_PATH) + " --config-dir " + quoted(data().string()),
                           {"dpi", "1", "900"});
    int status = 0;
    ::waitpid(program, &status, 0);
    // Exit status 0 means the child got the lock, listened, and answered the request.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(r.code, 5) << r.err;
    EXPECT_EQ(r.out, "ran in " + scratch.path().string() + ": 900\n");
    EXPECT_EQ(files(), before) << "the program, not this run, changes the settings";
}

}  // namespace
}  // namespace vantor
