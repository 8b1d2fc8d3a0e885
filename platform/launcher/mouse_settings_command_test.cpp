#include "platform/launcher/mouse_settings_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

// A folder of fake launchers: shell scripts under the names the desktops
// use, made executable unless asked otherwise.
class FakeBin {
public:
    explicit FakeBin(const fs::path& folder) : folder_(folder) { fs::create_directories(folder_); }

    fs::path add(const std::string& name, bool executable = true) {
        const fs::path file = folder_ / name;
        std::ofstream(file) << "#!/bin/sh\nexit 0\n";
        ::chmod(file.c_str(), executable ? 0755 : 0644);
        return file;
    }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

class MouseSettingsCommand : public ::testing::Test {
protected:
    TempDir temp;
    FakeBin bin{temp.path() / "bin"};

    std::optional<LaunchCommand> find(const std::string& desktop) {
        return findMouseSettingsCommand(desktop, searchPath(bin.folder().string()));
    }
};

TEST_F(MouseSettingsCommand, EachDesktopOpensItsOwnMousePage) {
    const struct {
        const char* desktop;
        const char* program;
        std::vector<std::string> arguments;
    } cases[] = {
        {"GNOME", "gnome-control-center", {"mouse"}},
        {"ubuntu:GNOME", "gnome-control-center", {"mouse"}},
        {"Unity", "gnome-control-center", {"mouse"}},
        {"Budgie:GNOME", "budgie-control-center", {"mouse"}},
        {"KDE", "kcmshell6", {"kcm_mouse"}},
        {"XFCE", "xfce4-mouse-settings", {}},
        {"X-Cinnamon", "cinnamon-settings", {"mouse"}},
        {"MATE", "mate-mouse-properties", {}},
        {"LXQt", "lxqt-config-input", {}},
        {"LXDE", "lxinput", {}},
    };
    // Every launcher is installed, so only the desktop decides.
    for (const char* name :
         {"gnome-control-center", "budgie-control-center", "kcmshell6", "kcmshell5",
          "systemsettings", "systemsettings5", "xfce4-mouse-settings", "cinnamon-settings",
          "mate-mouse-properties", "lxqt-config-input", "lxinput"})
        bin.add(name);
    for (const auto& c : cases) {
        const auto command = find(c.desktop);
        ASSERT_TRUE(command.has_value()) << c.desktop;
        EXPECT_EQ(command->program, (bin.folder() / c.program).string()) << c.desktop;
        EXPECT_EQ(command->arguments, c.arguments) << c.desktop;
    }
}

TEST_F(MouseSettingsCommand, PlasmaUsesWhicheverGenerationIsInstalled) {
    bin.add("systemsettings5");
    EXPECT_EQ(find("KDE")->program, (bin.folder() / "systemsettings5").string());
    bin.add("kcmshell5");
    EXPECT_EQ(find("KDE")->program, (bin.folder() / "kcmshell5").string());
    bin.add("kcmshell6");
    EXPECT_EQ(find("KDE")->program, (bin.folder() / "kcmshell6").string());
    EXPECT_EQ(find("KDE")->arguments, std::vector<std::string>{"kcm_mouse"});
}

TEST_F(MouseSettingsCommand, DesktopNamesMatchWithoutCaseAndInTheirOrder) {
    bin.add("gnome-control-center");
    bin.add("xfce4-mouse-settings");
    EXPECT_EQ(find("xfce")->program, (bin.folder() / "xfce4-mouse-settings").string());
    EXPECT_EQ(find("gnome")->program, (bin.folder() / "gnome-control-center").string());
    // The first name whose program is installed wins; later names are fallbacks.
    EXPECT_EQ(find("XFCE:GNOME")->program, (bin.folder() / "xfce4-mouse-settings").string());
    EXPECT_EQ(find("Budgie:GNOME")->program, (bin.folder() / "gnome-control-center").string());
}

TEST_F(MouseSettingsCommand, KnownDesktopNeverBorrowsAnotherDesktopsSettings) {
    // GNOME without its control centre: the Xfce dialog would change settings
    // GNOME does not read, so nothing is chosen and the user is told.
    bin.add("xfce4-mouse-settings");
    EXPECT_FALSE(find("GNOME").has_value());
    EXPECT_FALSE(find("KDE").has_value());
}

TEST_F(MouseSettingsCommand, BareSessionsTryOnlyProgramsThatRunOutsideTheirDesktop) {
    bin.add("gnome-control-center");
    bin.add("cinnamon-settings");
    EXPECT_FALSE(find("").has_value()) << "those refuse to start outside their desktop";
    EXPECT_FALSE(find("i3").has_value());
    bin.add("lxqt-config-input");
    EXPECT_EQ(find("sway")->program, (bin.folder() / "lxqt-config-input").string());
    EXPECT_EQ(find("")->program, (bin.folder() / "lxqt-config-input").string());
}

TEST_F(MouseSettingsCommand, NamesWhatItLooksForWhenNothingIsFound) {
    EXPECT_FALSE(find("KDE").has_value());
    EXPECT_EQ(
        mouseSettingsProgramsFor("KDE"),
        (std::vector<std::string>{"kcmshell6", "kcmshell5", "systemsettings", "systemsettings5"}));
    EXPECT_EQ(mouseSettingsProgramsFor("ubuntu:GNOME"),
              std::vector<std::string>{"gnome-control-center"});
    // Listed once even when two desktop names lead to the same program.
    EXPECT_EQ(mouseSettingsProgramsFor("Unity:GNOME"),
              std::vector<std::string>{"gnome-control-center"});
    const auto bare = mouseSettingsProgramsFor("i3");
    EXPECT_FALSE(bare.empty());
    EXPECT_EQ(std::count(bare.begin(), bare.end(), "gnome-control-center"), 0);
}

TEST_F(MouseSettingsCommand, PathSearchTakesTheFirstRunnableFileInOrder) {
    FakeBin first(temp.path() / "first");
    FakeBin second(temp.path() / "second");
    first.add("xfce4-mouse-settings", /*executable=*/false);
    fs::create_directories(first.folder() / "mate-mouse-properties");  // a folder, not a program
    const fs::path wanted = second.add("xfce4-mouse-settings");
    second.add("mate-mouse-properties");
    const PathLookup lookup =
        searchPath(first.folder().string() + "::" + second.folder().string() + "/");
    EXPECT_EQ(lookup("xfce4-mouse-settings"), wanted.string());
    EXPECT_EQ(lookup("mate-mouse-properties"),
              (second.folder() / "mate-mouse-properties").string());
    EXPECT_EQ(lookup("lxinput"), std::nullopt);
}

TEST_F(MouseSettingsCommand, PathSearchIgnoresRelativeFoldersAndNamesWithSlashes) {
    struct CurrentFolder {
        fs::path previous = fs::current_path();
        ~CurrentFolder() { fs::current_path(previous); }
    } restore;
    fs::current_path(temp.path());
    bin.add("lxinput");
    // "bin" relative to the current folder, and an empty entry meaning the
    // current folder itself: neither may supply a program.
    std::ofstream(temp.path() / "xfce4-mouse-settings") << "#!/bin/sh\n";
    ::chmod((temp.path() / "xfce4-mouse-settings").c_str(), 0755);
    const PathLookup lookup = searchPath("bin::");
    EXPECT_EQ(lookup("lxinput"), std::nullopt);
    EXPECT_EQ(lookup("xfce4-mouse-settings"), std::nullopt);
    EXPECT_EQ(searchPath(temp.path().string())("bin/lxinput"), std::nullopt);
    EXPECT_EQ(searchPath(temp.path().string())(""), std::nullopt);
}

}  // namespace
}  // namespace vantor
