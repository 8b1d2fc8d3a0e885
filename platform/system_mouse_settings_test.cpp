// The mouse settings button's launcher, run for real: fake settings programs
// on a temporary PATH record how they were started.
#include "platform/system_mouse_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTest>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Whether the variable was set is recorded separately from its value, so a variable that was
    // unset is removed again rather than left empty.
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Only the pointer is kept; the tests pass string literals, which outlive the object.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Mode 0755 makes the script executable, so the PATH search finds it.
void writeScript(const fs::path& file, const std::string& body) {
    std::ofstream(file) << body;
    ::chmod(file.c_str(), 0755);
}

class SystemMouseSettings : public ::testing::Test {
protected:
    TempDir temp;

    // PATH is set to this folder alone, so only the fake programs written here can be found.
    QByteArray bin() const { return QByteArray::fromStdString(temp.path().string()); }
};

TEST_F(SystemMouseSettings, StartsTheDesktopsProgramWithItsMousePage) {
    const fs::path record = temp.path() / "started-with";
    // The script writes its arguments to a .part file and renames it, so the test never reads a
    // half-written record. command -p finds mv on the default system path, because PATH holds only
    // the temporary folder.
    writeScript(temp.path() / "cinnamon-settings", "#!/bin/sh\necho \"$@\" > '" + record.string() +
                                                       ".part'\ncommand -p mv '" + record.string() +
                                                       ".part' '" + record.string() + "'\n");
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "X-Cinnamon");
    ScopedEnv path("PATH", bin());

    const MouseSettingsLaunch launch = OpenSystemMouseSettings();
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch.program, QString::fromStdString((temp.path() / "cinnamon-settings").string()));
    const QString file = QString::fromStdString(record.string());
    // The program runs detached, so the test polls up to ten seconds for its record.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 10000))
        << "the fake settings program never ran";
    QFile started(file);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), QByteArray("mouse"));
}

TEST_F(SystemMouseSettings, NothingInstalledNamesWhatWasLookedFor) {
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "MATE");
    ScopedEnv path("PATH", bin());
    const MouseSettingsLaunch launch = OpenSystemMouseSettings();
    // No fake program exists, so program stays empty and lookedFor names MATE's candidate.
    EXPECT_FALSE(launch);
    EXPECT_TRUE(launch.program.isEmpty());
    EXPECT_EQ(launch.lookedFor, QStringList{QStringLiteral("mate-mouse-properties")});
}

TEST_F(SystemMouseSettings, AProgramThatCannotRunIsReportedNotIgnored) {
    // Executable, but its interpreter does not exist: exec fails.
    writeScript(temp.path() / "xfce4-mouse-settings", "#!/nonexistent/interpreter\n");
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "XFCE");
    ScopedEnv path("PATH", bin());
    const MouseSettingsLaunch launch = OpenSystemMouseSettings();
    // A program was found, so lookedFor is empty, but startDetached fails because exec fails, and
    // program still names the file.
    EXPECT_FALSE(launch);
    EXPECT_EQ(launch.program,
              QString::fromStdString((temp.path() / "xfce4-mouse-settings").string()));
    EXPECT_TRUE(launch.lookedFor.isEmpty());
}

}  // namespace
}  // namespace vantor
