// vantorctl end to end: the built binary, in a temporary config folder, on
// the virtual mouse.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "macro/macro_library_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

struct CtlRun {
    int code = -1;
    std::string out;
    std::string err;

    std::vector<std::string> lines(const std::string& prefix) const {
        std::vector<std::string> found;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
};

std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

class VantorCtl : public ::testing::Test {
protected:
    CtlRun ctl(const std::vector<std::string>& args) {
        return shell(quoted(VANTORCTL_PATH) + " --config-dir " + quoted(data().string()), args);
    }
    // `prefix` is the start of the shell command: environment and program.
    CtlRun shell(std::string command, const std::vector<std::string>& args) {
        for (const std::string& a : args)
            command += " " + quoted(a);
        const fs::path err = scratch.path() / "stderr";
        command += " 2>" + quoted(err.string());
        CtlRun run;
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe)
            return run;
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            run.out.append(buf, n);
        const int status = ::pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.err = test::readBytes(err);
        return run;
    }
    CtlRun sim(std::vector<std::string> args) {
        args.insert(args.begin(), {"--device", "sim", "--trace"});
        return ctl(args);
    }
    fs::path data() const { return scratch.path() / "data"; }

    // Every file of the data folder with its bytes.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(data()))
            all[e.path().filename().string()] = test::readBytes(e.path());
        return all;
    }

    TempDir scratch;
};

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

TEST_F(VantorCtl, ADpiChangeSendsExactlyOneDpiFrame) {
    const CtlRun r = sim({"dpi", "1", "900"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Level byte 0x26 (level 2 current of six), mask 3F, level 1 now step 8.
    EXPECT_EQ(r.lines("> "), std::vector<std::string>{frame(
                                 {0x0C, 0x01, 0x05, 0x00, 0x01, 0x01, 0x12, 0x26, 0x3F, 0x08, 0,
                                  0x0F, 0,    0x1F, 0,    0x3F, 0,    0x77, 0,    0x9F, 0})});
    EXPECT_TRUE(r.lines("< ").empty());
    EXPECT_TRUE(r.err.empty()) << r.err;
    const CtlRun shown = ctl({"--json", "show"});
    EXPECT_NE(shown.out.find("\"dpi\": 900"), std::string::npos) << shown.out;
}

TEST_F(VantorCtl, AnImportReachesTheMouseWithTheNextChangeOfTheSameRun) {
    const fs::path file = scratch.path() / "slow.psf";
    ASSERT_EQ(sim({"polling", "125"}).code, 0);
    ASSERT_EQ(ctl({"profile", "export", file.string()}).code, 0);
    ASSERT_EQ(sim({"polling", "1000"}).code, 0);
    // The import sends nothing; the DPI change then writes its group as the
    // mouse lacks it, the imported polling rate included.
    const CtlRun r = sim({"profile", "import", file.string(), ";", "dpi", "1", "900"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> commands;
    for (const std::string& line : r.lines("> "))
        commands.push_back(line.substr(8, 2));
    EXPECT_EQ(commands, (std::vector<std::string>{"05", "07"}));
}

TEST_F(VantorCtl, SwitchingProfileSendsItsKeysAndSettingsButNotItsPower) {
    ASSERT_EQ(sim({"profile", "switch", "2", ";", "button", "3", "back", ";", "dpi", "2", "2000",
                   ";", "sleep", "9", ";", "lighting", "effect", "2"})
                  .code,
              0);
    const CtlRun r = sim({"profile", "switch", "1"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> commands;
    for (const std::string& line : r.lines("> "))
        commands.push_back(line.substr(8, 2));
    EXPECT_EQ(commands, (std::vector<std::string>{"04", "05", "08"}))
        << "button 3, the DPI levels, the lighting; not the sleep time (0B)";
    EXPECT_EQ(r.lines("> ")[0],
              frame({0x0C, 0x01, 0x04, 0x00, 0x01, 0x01, 0x04, 0x02, 0x10, 0x04, 0x00}));
}

TEST_F(VantorCtl, RefusedEditsPrintOneLineAndChangeNothing) {
    ASSERT_EQ(sim({"dpi", "disable", "2", ";", "dpi", "disable", "3", ";", "dpi", "disable", "4",
                   ";", "dpi", "disable", "5", ";", "dpi", "disable", "6"})
                  .code,
              0);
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
    for (std::size_t i = 0; i < refused.size(); ++i) {
        const CtlRun r = sim(refused[i]);
        EXPECT_EQ(r.code, 2) << refused[i][0] << " " << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("vantorctl: ", 0), 0u) << r.err;
        EXPECT_TRUE(r.lines("> ").empty()) << refused[i][0] << ": sent something";
        EXPECT_EQ(files(), before) << refused[i][0] << ": " << r.err;
    }
    EXPECT_NE(sim(refused[0]).err.find("nearest: 800 or 900"), std::string::npos);

    for (const char* link : {"sim:none", "sim:denied"}) {
        const CtlRun r = ctl({"--device", link, "dpi", "1", "900"});
        EXPECT_EQ(r.code, 3) << link;
        EXPECT_EQ(files(), before) << link;
        EXPECT_NE(r.err.find("no mouse found"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("70-vantor.rules") != std::string::npos,
                  std::string(link) == "sim:denied")
            << r.err;
    }
}

TEST_F(VantorCtl, ApplyAllPutsTheProfileOnAFreshMouse) {
    ASSERT_EQ(sim({"dpi", "1", "900", ";", "polling", "1000", ";", "button", "2", "middle"}).code,
              0);
    const std::string held = "dpi: level=2 mask=0x3F registers=8,15,31,63,119,159";
    const CtlRun fresh = sim({"status"});
    ASSERT_EQ(fresh.code, 0) << fresh.err;
    EXPECT_EQ(fresh.out.find(held), std::string::npos) << "a fresh mouse holds its factory state";

    const CtlRun r = sim({"apply", "--all", ";", "status"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(held), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("polling: 1 ms"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("keys: 100100 100400 100400"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("too-soon=0"), std::string::npos) << "the frame gaps were kept";
    EXPECT_EQ(r.lines("< ").size(), 1u) << "the status reply";
}

TEST_F(VantorCtl, AMacroFromTheLibraryIsDownloadedWithItsButton) {
    MacroLibrary library;
    Macro& m = library.appendSet(u"Games").appendMacro(u"Burst");
    m.appendAction(MacroAction{{0x41, 0x00, 0, 0}});
    m.appendAction(MacroAction{{0x41, 0x80, 0, 0}});
    m.commandCount = 2;
    const fs::path file = scratch.path() / "games.mlf";
    ASSERT_TRUE(saveMacroLibrary(library, file));
    ASSERT_EQ(ctl({"macro", "import", file.string()}).code, 0);

    const CtlRun r = sim({"button", "2", "macro:Games/Burst", ";", "sensor-check-skipped"});
    EXPECT_EQ(r.code, 2) << "an unknown command in a chain is a usage error before anything runs";
    EXPECT_TRUE(r.lines("> ").empty());

    const CtlRun assigned = sim({"button", "2", "macro:Games/Burst"});
    ASSERT_EQ(assigned.code, 0) << assigned.err;
    const std::vector<std::string> frames = assigned.lines("> ");
    ASSERT_EQ(frames.size(), 2u) << assigned.out;
    // Button 2 takes device macro 1, loop type 2, once; then the macro's one packet.
    EXPECT_EQ(frames[0], frame({0x0C, 0x01, 0x04, 0x00, 0x01, 0x01, 0x04, 0x01, 0x90, 0x21, 0x01}));
    EXPECT_EQ(frames[1].substr(0, 26), "> 0C 01 0E 00 02 01 07 01 ") << frames[1];
    EXPECT_NE(ctl({"show"}).out.find("function: macro:Burst"), std::string::npos);
}

TEST_F(VantorCtl, MacroLibraryListsExportsAndRefusesADamagedImport) {
    MacroLibrary library;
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
    EXPECT_NE(listed.out.find("\"actions\": 4"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("\"loop-type\": 1"), std::string::npos) << listed.out;

    // Exported, the library is the imported file byte for byte.
    const fs::path exported = scratch.path() / "out.mlf";
    ASSERT_EQ(ctl({"macro", "export", exported.string()}).code, 0);
    EXPECT_EQ(test::readBytes(exported), test::readBytes(file));

    // A file that does not load is refused and the library stays as it was.
    const fs::path damaged = scratch.path() / "damaged.mlf";
    std::ofstream(damaged, std::ios::binary) << "not a macro library";
    const auto before = files();
    const CtlRun refused = ctl({"macro", "import", damaged.string()});
    EXPECT_EQ(refused.code, 2);
    EXPECT_NE(refused.err.find("cannot import"), std::string::npos) << refused.err;
    EXPECT_EQ(files(), before);
}

TEST_F(VantorCtl, TheVirtualMouseKeepsItsOwnSettingsWithoutConfigDir) {
    const fs::path home = scratch.path() / "home";
    const fs::path state = scratch.path() / "state";
    const std::string program = " " + quoted(VANTORCTL_PATH);
    const std::string homeOnly = "env -u XDG_STATE_HOME HOME=" + quoted(home.string()) + program;
    CtlRun r = shell(homeOnly, {"--device", "sim", "polling", "250"});
    ASSERT_EQ(r.code, 0) << r.err;
    const fs::path demo = home / ".local" / "state" / "vantor" / "sim";
    EXPECT_TRUE(fs::exists(demo / "config.ini")) << r.err;
    EXPECT_NE(shell(homeOnly, {"--device", "sim", "show"}).out.find("250"), std::string::npos)
        << "the next sim run reads the same folder";

    r = shell(
        "env XDG_STATE_HOME=" + quoted(state.string()) + " HOME=" + quoted(home.string()) + program,
        {"--device", "sim", "sleep", "7"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(state / "vantor" / "sim" / "default0.psf"));

    r = shell("env -u XDG_STATE_HOME -u HOME" + program, {"--device", "sim", "show"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("--config-dir"), std::string::npos) << r.err;
}

TEST_F(VantorCtl, HelpForTheToolAndEveryCommand) {
    const CtlRun version = ctl({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("vantorctl ", 0), 0u);
    const CtlRun help = ctl({"--help"});
    ASSERT_EQ(help.code, 0);
    for (const char* command :
         {"status", "show", "dpi", "polling", "lighting", "button", "sleep", "moving-light",
          "liftoff", "debounce", "profile", "macro", "apply", "factory-reset"}) {
        EXPECT_NE(help.out.find("\n  " + std::string(command)), std::string::npos) << command;
        const CtlRun one = ctl({command, "--help"});
        EXPECT_EQ(one.code, 0) << command;
        EXPECT_EQ(one.out.rfind("usage: vantorctl " + std::string(command), 0), 0u) << one.out;
    }
    EXPECT_FALSE(fs::exists(data() / "config.ini")) << "help reads no settings";
}

}  // namespace
}  // namespace vantor
