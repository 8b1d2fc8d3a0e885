#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <memory>

#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

// One copy of the probe program on a socket.
class Copy {
public:
    explicit Copy(const QString& server) {
        process_.setProgram(QStringLiteral(SINGLE_INSTANCE_PROBE));
        process_.setArguments({server});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
    }
    ~Copy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The next line it prints, or "" after five seconds.
    QString line() {
        QElapsedTimer t;
        t.start();
        while (!process_.canReadLine() && t.elapsed() < 5000)
            process_.waitForReadyRead(100);
        return QString::fromUtf8(process_.readLine()).trimmed();
    }
    // Exit code once it ended on its own, -1 when it did not within five seconds.
    int finished() {
        if (!process_.waitForFinished(5000) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        return process_.exitCode();
    }
    void killHard() {
        process_.kill();  // SIGKILL: nothing is cleaned up
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
};

class SingleInstanceProcesses : public ::testing::Test {
protected:
    QString server(const char* name = "vantor-test") const {
        return QString::fromStdString((dir.path() / name).string());
    }
    TempDir dir;
};

TEST_F(SingleInstanceProcesses, ASecondCopyHandsOverTheShowRequestAndExits) {
    Copy first(server());
    ASSERT_EQ(first.line(), "primary");
    for (int n = 0; n < 2; ++n) {
        Copy second(server());
        EXPECT_EQ(second.line(), "secondary") << "start " << n;
        EXPECT_EQ(second.finished(), 0);
        EXPECT_EQ(first.line(), "show") << "taken before the second copy ended";
    }
}

TEST_F(SingleInstanceProcesses, ASocketLeftByAKilledCopyIsTakenOver) {
    {
        Copy crashed(server());
        ASSERT_EQ(crashed.line(), "primary");
        crashed.killHard();
    }
    ASSERT_TRUE(QFileInfo::exists(server())) << "the crash left its socket";

    Copy next(server());
    EXPECT_EQ(next.line(), "primary");
    Copy second(server());
    EXPECT_EQ(second.line(), "secondary");
    EXPECT_EQ(second.finished(), 0);
    EXPECT_EQ(next.line(), "show");
}

TEST_F(SingleInstanceProcesses, CopiesStartedTogetherOnAStaleSocketAgreeOnOnePrimary) {
    {
        Copy crashed(server());
        ASSERT_EQ(crashed.line(), "primary");
        crashed.killHard();
    }
    // Each finds the dead socket; only one may remove it and listen.
    std::vector<std::unique_ptr<Copy>> copies;
    for (int n = 0; n < 6; ++n)
        copies.push_back(std::make_unique<Copy>(server()));
    int primaries = 0;
    int secondaries = 0;
    for (auto& copy : copies) {
        const QString role = copy->line();
        primaries += role == "primary";
        secondaries += role == "secondary";
    }
    EXPECT_EQ(primaries, 1);
    EXPECT_EQ(secondaries, 5);
}

TEST_F(SingleInstanceProcesses, EachDisplayHasItsOwnCopyAndACleanExitRemovesTheSocket) {
    Copy one(server("vantor-x_0"));
    Copy two(server("vantor-x_1"));
    EXPECT_EQ(one.line(), "primary");
    EXPECT_EQ(two.line(), "primary");

    {
        SingleInstance inProcess(server("vantor-x_2"));
        ASSERT_EQ(inProcess.tryBecomePrimary(), SingleInstance::Role::Primary)
            << inProcess.error().toStdString();
        EXPECT_TRUE(QFileInfo::exists(server("vantor-x_2")));
    }
    EXPECT_FALSE(QFileInfo::exists(server("vantor-x_2")));
}

TEST_F(SingleInstanceProcesses, TheRequestReachesTheHandlerOnTheCreatingThread) {
    SingleInstance primary(server());
    int shown = 0;
    primary.setShowRequestHandler([&] {
        EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
        ++shown;
    });
    ASSERT_EQ(primary.tryBecomePrimary(), SingleInstance::Role::Primary);

    QProcess second;
    second.start(QStringLiteral(SINGLE_INSTANCE_PROBE), {server()});
    QElapsedTimer t;
    t.start();
    while (second.state() != QProcess::NotRunning && t.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        second.waitForFinished(10);
    }
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()).trimmed(), "secondary");
    EXPECT_EQ(shown, 1);
}

TEST_F(SingleInstanceProcesses, AFolderThatCannotHoldTheSocketFails) {
    SingleInstance instance(server("missing-folder/vantor"));
    EXPECT_EQ(instance.tryBecomePrimary(), SingleInstance::Role::Failed);
    EXPECT_TRUE(instance.error().contains(QStringLiteral("missing-folder")))
        << instance.error().toStdString();
}

TEST(SingleInstanceName, ByUserAndDisplay) {
    TempDir runtime;
    const QString rt = QString::fromStdString(runtime.path().string());
    EXPECT_EQ(SingleInstance::serverNameFor(1000, rt, "wayland-0", ":0"), rt + "/vantor-wayland-0")
        << "Wayland first: the same session gives the same name under XWayland";
    EXPECT_EQ(SingleInstance::serverNameFor(1000, rt, "", ":1"), rt + "/vantor-x_1");
    EXPECT_EQ(SingleInstance::serverNameFor(1000, "", "", "localhost:10.0"),
              "vantor-1000-xlocalhost_10.0");
    EXPECT_EQ(SingleInstance::serverNameFor(1001, "relative", "", ""), "vantor-1001-nodisplay");
    EXPECT_EQ(SingleInstance::serverNameFor(7, "/no/such/runtime", "/run/user/7/w y", ""),
              "vantor-7-_run_user_7_w_y");
    const QString longName = SingleInstance::serverNameFor(7, "", QString(500, u'w'), "");
    EXPECT_LT(longName.size(), 60) << "socket paths are short";
}

}  // namespace
}  // namespace vantor
