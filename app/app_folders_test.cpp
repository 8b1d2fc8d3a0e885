/*
 * Tests the folder choice in a scratch tree. The fixture makes prefix/bin as the executable folder
 * plus a home folder, and each test adds config/, skins/, plain files or read-only folders to
 * steer resolveAppFolders down one branch. The checks cover the build-tree, installed, override
 * and error paths, the udev rule folder, the demo folder and --config-dir parsing. Permission
 * checks are skipped when running as root, since access() passes for root.
 */
#include "app/app_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

class Folders : public ::testing::Test {
protected:
    TempDir root;
    // With no config/ or skins/ here, the resource folder resolves to prefix/share/vantor.
    fs::path exe() const { return root.path() / "prefix" / "bin"; }
    fs::path home() const { return root.path() / "home"; }
    void SetUp() override {
        fs::create_directories(exe());
        fs::create_directories(home());
    }
    // Takes the environment by value so callers can pass a braced list like {xdg, home}, leaving
    // xdgStateHome out.
    FolderResolution resolve(FolderEnvironment env,
                             std::optional<fs::path> override = std::nullopt) const {
        return resolveAppFolders(exe(), env, override);
    }
};

TEST_F(Folders, BuildTreeKeepsEverythingBesideTheExecutable) {
    fs::create_directories(exe() / "config");
    fs::create_directories(exe() / "skins");
    // XDG_CONFIG_HOME is unset, so the writable config/ beside the executable must win before HOME
    // is consulted.
    const auto r = resolve({std::nullopt, home().string()});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folders.resourceFolder, exe());
    EXPECT_EQ(r.folders.userDataFolder, exe() / "config");
    EXPECT_EQ(r.folders.languageFolders(), std::vector<fs::path>{exe() / "config"})
        << "the shipped and the user folder are one here";
    // The HOME branch would have created home/.config/vantor, so its absence proves that branch
    // was not taken.
    EXPECT_FALSE(fs::exists(home() / ".config")) << "nothing created outside";
}

TEST_F(Folders, InstalledUsesShareAndXdgFolders) {
    const fs::path xdg = root.path() / "xdg";
    auto r = resolve({xdg.string(), home().string()});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folders.resourceFolder, root.path() / "prefix" / "share" / "vantor");
    EXPECT_EQ(r.folders.userDataFolder, xdg / "vantor");
    EXPECT_TRUE(fs::is_directory(xdg / "vantor")) << "created when missing";
    EXPECT_EQ(r.folders.languageFolders(),
              (std::vector<fs::path>{xdg / "vantor",
                                     root.path() / "prefix" / "share" / "vantor" / "config"}));

    // Unset, empty and relative XDG_CONFIG_HOME are all rejected by xdgBase and must fall back to
    // HOME/.config/vantor.
    for (const std::optional<std::string>& unusable :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/xdg")}) {
        r = resolve({unusable, home().string()});
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.folders.userDataFolder, home() / ".config" / "vantor")
            << "XDG_CONFIG_HOME=" << unusable.value_or("(unset)");
    }

    // With neither variable set, resolution fails and userDataFolder stays empty, so
    // languageFolders lists only the shipped folder.
    r = resolve({std::nullopt, std::nullopt});
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("HOME"), std::string::npos) << r.error;
    EXPECT_EQ(r.folders.languageFolders(),
              std::vector<fs::path>{root.path() / "prefix" / "share" / "vantor" / "config"})
        << "never the working folder";
}

TEST_F(Folders, ConfigBesideTheExecutableOnlyWhenWritable) {
    // A file named config is not a folder to keep data in.
    std::ofstream(exe() / "config") << "x";
    auto r = resolve({std::nullopt, home().string()});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folders.userDataFolder, home() / ".config" / "vantor");
    EXPECT_EQ(r.folders.resourceFolder, root.path() / "prefix" / "share" / "vantor");
    // Removed so the read-only folder below can take the same name.
    fs::remove(exe() / "config");

    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directories(exe() / "config");
    // Read and search but no write: isWritableDirectory rejects it, yet resourceFolderFor still
    // sees config/ and stays beside the executable.
    fs::permissions(exe() / "config", fs::perms::owner_read | fs::perms::owner_exec);
    r = resolve({std::nullopt, home().string()});
    // Restored before any ASSERT can return early, so the rest of the test and the cleanup meet a
    // normal folder.
    fs::permissions(exe() / "config", fs::perms::owner_all);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folders.resourceFolder, exe()) << "still the shipped files";
    EXPECT_EQ(r.folders.userDataFolder, home() / ".config" / "vantor");
}

TEST_F(Folders, OverrideWinsAndIsCreated) {
    fs::create_directories(exe() / "config");
    const fs::path dir = root.path() / "custom" / "deep";
    auto r = resolve({std::nullopt, home().string()}, dir);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folders.userDataFolder, dir);
    EXPECT_TRUE(fs::is_directory(dir));
    // The override and the shipped folder differ, so both are listed, user data first.
    EXPECT_EQ(r.folders.languageFolders(), (std::vector<fs::path>{dir, exe() / "config"}));

    const fs::path cwd = fs::current_path();
    // Switched so the relative "rel" resolves under the temp root, and restored right after the
    // call.
    fs::current_path(root.path());
    r = resolve({std::nullopt, home().string()}, fs::path("rel"));
    fs::current_path(cwd);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.folders.userDataFolder, root.path() / "rel") << "made absolute";

    // An empty override fails even with no environment, before any fallback is tried.
    EXPECT_FALSE(resolve({}, fs::path()).ok());
}

TEST_F(Folders, UnusableFolderGivesAClearError) {
    std::ofstream(root.path() / "file") << "x";
    // The parent is a file, so create_directories fails and the message must name the full path.
    auto r = resolve({std::nullopt, home().string()}, root.path() / "file" / "sub");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("cannot create"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find((root.path() / "file" / "sub").string()), std::string::npos);

    r = resolve({std::nullopt, home().string()}, root.path() / "file");
    EXPECT_NE(r.error.find("not a folder"), std::string::npos) << r.error;

    // XDG_CONFIG_HOME pointing at a file makes file/vantor impossible to create.
    r = resolve({(root.path() / "file").string(), home().string()});
    EXPECT_FALSE(r.ok()) << "XDG_CONFIG_HOME is a file";

    if (::geteuid() != 0) {
        fs::create_directories(root.path() / "ro");
        fs::permissions(root.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        r = resolve({std::nullopt, home().string()}, root.path() / "ro");
        EXPECT_NE(r.error.find("not writable"), std::string::npos) << r.error;
        // A missing folder inside a read-only one fails at creation, not at the writability check.
        r = resolve({std::nullopt, home().string()}, root.path() / "ro" / "new");
        EXPECT_NE(r.error.find("cannot create"), std::string::npos) << r.error;
    }
}

// Where the message about a mouse that may not be opened sends the user: the
// folder the install of that program put the rule in.
TEST(UdevRulesFolder, WithTheSystemsRulesForUsrElseTheAdministrators) {
    // These expectations hold only when no rules folder was configured at build time, since a
    // configured one is returned for every input.
    EXPECT_EQ(udevRulesFolderFor("/usr/bin"), "/usr/lib/udev/rules.d");
    EXPECT_EQ(udevRulesFolderFor("/usr/bin/"), "/usr/lib/udev/rules.d");
    EXPECT_EQ(udevRulesFolderFor("/usr/local/bin"), "/etc/udev/rules.d");
    EXPECT_EQ(udevRulesFolderFor("/opt/vantor/bin"), "/etc/udev/rules.d");
    EXPECT_EQ(udevRulesFolderFor("/home/me/src/vantor/build/bin"), "/etc/udev/rules.d")
        << "a build tree installs nothing; the default install goes to /usr/local";
}

TEST(DemoFolder, StateHomeThenHomeAndAClearErrorWithoutEither) {
    FolderEnvironment env;
    env.home = "/home/ann";
    EXPECT_EQ(demoDataFolder(env).folder, fs::path("/home/ann/.local/state/vantor/sim"));
    for (const char* ignored : {"", "relative/state"}) {
        env.xdgStateHome = ignored;
        EXPECT_EQ(demoDataFolder(env).folder, fs::path("/home/ann/.local/state/vantor/sim"))
            << "XDG_STATE_HOME=" << ignored;
    }
    env.xdgStateHome = "/var/state";
    // Set only to show that the demo folder ignores XDG_CONFIG_HOME.
    env.xdgConfigHome = "/etc/not-this";
    EXPECT_EQ(demoDataFolder(env).folder, fs::path("/var/state/vantor/sim"));

    // {} leaves HOME and both XDG values unset.
    const DemoFolder none = demoDataFolder({});
    EXPECT_TRUE(none.folder.empty());
    EXPECT_NE(none.error.find("--config-dir"), std::string::npos) << none.error;
}

TEST(ConfigDirOption, TakenOutOfTheArguments) {
    // The value after a bare --config-dir is taken as is, space included, and the other arguments
    // keep their order.
    auto r = takeConfigDirOption({"--demo", "--config-dir", "/tmp/a b", "show"});
    EXPECT_EQ(r.folder, fs::path("/tmp/a b"));
    EXPECT_EQ(r.otherArguments, (std::vector<std::string>{"--demo", "show"}));
    EXPECT_TRUE(r.error.empty());
    r = takeConfigDirOption({"--config-dir=rel", "--config-dirx"});
    EXPECT_EQ(r.folder, fs::path("rel"));
    EXPECT_EQ(r.otherArguments, std::vector<std::string>{"--config-dirx"});
    EXPECT_FALSE(takeConfigDirOption({}).folder);

    // A missing value, an empty value after '=', an empty next argument and a repeat across both
    // spellings must each give an error naming the option.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--config-dir"},
                                                {"--config-dir="},
                                                {"--config-dir", ""},
                                                {"--config-dir=a", "--config-dir", "b"}}) {
        r = takeConfigDirOption(bad);
        EXPECT_FALSE(r.error.empty()) << bad.back();
        EXPECT_NE(r.error.find("--config-dir"), std::string::npos);
    }
}

}  // namespace
}  // namespace vantor
