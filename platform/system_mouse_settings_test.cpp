// The mouse settings button's launcher, run for real: fake settings programs
// on a temporary PATH record how they were started.
#include "platform/system_mouse_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTest>
#include <fstream>

#include "app/language_table.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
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
    const char* name_;
    bool had_;
    QByteArray old_;
};

void writeScript(const fs::path& file, const std::string& body) {
    std::ofstream(file) << body;
    ::chmod(file.c_str(), 0755);
}

class SystemMouseSettings : public ::testing::Test {
protected:
    TempDir temp;
    LanguageTable language;

    void SetUp() override {
        language.set(kNoMouseSettingsText, u"No mouse settings found. Looked for:");
        language.set(kMouseSettingsFailedText, u"Could not start");
    }
    QByteArray bin() const { return QByteArray::fromStdString(temp.path().string()); }
};

TEST_F(SystemMouseSettings, StartsTheDesktopsProgramWithItsMousePage) {
    const fs::path record = temp.path() / "started-with";
    writeScript(temp.path() / "cinnamon-settings", "#!/bin/sh\necho \"$@\" > '" + record.string() +
                                                       ".part'\ncommand -p mv '" + record.string() +
                                                       ".part' '" + record.string() + "'\n");
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "X-Cinnamon");
    ScopedEnv path("PATH", bin());

    QString whyNot;
    ASSERT_TRUE(openSystemMouseSettings(language, &whyNot)) << whyNot.toStdString();
    EXPECT_TRUE(whyNot.isEmpty());
    const QString file = QString::fromStdString(record.string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }, 10000))
        << "the fake settings program never ran";
    QFile started(file);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), QByteArray("mouse"));
}

TEST_F(SystemMouseSettings, NothingInstalledSaysWhatWasLookedFor) {
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "MATE");
    ScopedEnv path("PATH", bin());
    QString whyNot;
    EXPECT_FALSE(openSystemMouseSettings(language, &whyNot));
    EXPECT_EQ(whyNot, QStringLiteral("No mouse settings found. Looked for: mate-mouse-properties"));
    EXPECT_FALSE(openSystemMouseSettings(language, nullptr));
}

TEST_F(SystemMouseSettings, AProgramThatCannotRunIsReportedNotIgnored) {
    // Executable, but its interpreter does not exist: exec fails.
    writeScript(temp.path() / "xfce4-mouse-settings", "#!/nonexistent/interpreter\n");
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "XFCE");
    ScopedEnv path("PATH", bin());
    QString whyNot;
    EXPECT_FALSE(openSystemMouseSettings(language, &whyNot));
    EXPECT_EQ(whyNot, QStringLiteral("Could not start ") +
                          QString::fromStdString((temp.path() / "xfce4-mouse-settings").string()));
}

}  // namespace
}  // namespace vantor
