/*
 * Drives a DemoControlServer end to end. Each test starts the vantor-demo client as a child
 * process against a socket in a temporary folder. Meanwhile the test thread keeps processing
 * events, because the server reads and answers on the thread that owns it. Before each test the
 * fixture plugs the cable and listens. The tests then check the client's exit code, its output
 * lines and the virtual mouse's state. The cases cover single commands, lines from standard input,
 * overlong lines, stale and live socket files, owner-only access, and the client's own usage and
 * reach errors.
 */
#include "demo/demo_control_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstring>

#include "tests/support/other_user.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

struct ClientRun {
    int code = -1;
    QString out;
    QString err;
};

// Runs vantor-demo (behind `prefix`: as another user) to its end while this
// thread serves the channel.
ClientRun client(const QStringList& args, const QByteArray& input = {},
                 const std::vector<std::string>& prefix = {}) {
    QProcess p;
    QStringList all;
    for (const std::string& word : prefix)
        all << QString::fromStdString(word);
    all << QStringLiteral(VANTOR_DEMO_CLIENT) << args;
    // takeFirst makes the first word of the prefix the program, or the client itself when there is
    // no prefix; the rest become its arguments.
    p.start(all.takeFirst(), all);
    // A null input leaves standard input alone; a given input is written and then closed, so the
    // client reads it to its end.
    if (!input.isNull()) {
        p.write(input);
        p.closeWriteChannel();
    }
    QElapsedTimer t;
    t.start();
    // Alternates up to 20 ms of event handling (which lets the in-process server answer) with a 10
    // ms wait for the client, and gives up after 10 seconds.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForFinished(10);
    }
    ClientRun run;
    // code stays -1 when the client is still running at the time limit or did not exit normally.
    if (p.state() == QProcess::NotRunning && p.exitStatus() == QProcess::NormalExit)
        run.code = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

class Channel : public ::testing::Test {
protected:
    void SetUp() override {
        backend.plug(LinkKind::Cable);
        // ASSERT here stops the test at once when the socket cannot be opened.
        ASSERT_TRUE(server.listen(path)) << server.error().toStdString();
    }
    test::TempDir dir;
    QString path = QString::fromStdString((dir.path() / "demo.sock").string());
    sim::VirtualMouse mouse;
    sim::SimHidBackend backend{mouse};
    DemoControlServer server{backend};
};

TEST_F(Channel, OneCommandFromTheCommandLine) {
    ClientRun r = client({path, "press", "polling"});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // Polling at 1000 Hz is held by the mouse as a 1 ms interval.
    EXPECT_EQ(r.out, "ok polling 1000Hz\n");
    EXPECT_EQ(mouse.settings().pollingIntervalMs, 1);

    r = client({path, "battery", "150"});
    // A refused command makes the client exit 1, and the battery keeps the 80 it started with.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "error: battery takes a percentage 0-100, not \"150\"\n");
    EXPECT_EQ(mouse.status().batteryPercent, 80);
}

TEST_F(Channel, LinesFromStandardInputEachGetTheirReply) {
    // The empty line gets no reply, so five lines give four replies.
    const ClientRun r = client({path}, "unplug cable\n\nplug receiver\nbattery 15\nstatus\n");
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              "ok cable unplugged\nok receiver plugged\nok battery 15\n"
              "ok cable=unplugged receiver=plugged battery=15 charging=off online=on level=2 "
              "polling=500Hz\n");

    const ClientRun bad = client({path}, "charging maybe\nonline off\n");
    // An error does not stop later lines: online off still runs, but the run exits 1.
    EXPECT_EQ(bad.code, 1) << "one error makes the run fail";
    EXPECT_EQ(bad.out, "error: usage: charging on|off|full\nok online off\n");
}

TEST_F(Channel, AnOverlongLineIsRefusedAndNothingRuns) {
    // 300 digits exceed the server's 256-byte line limit, so the line is refused whole and the
    // battery stays at 80.
    const ClientRun r = client({path, "battery", QString(300, u'1')});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "error: line too long\n");
    EXPECT_EQ(mouse.status().batteryPercent, 80);
}

TEST_F(Channel, AStaleSocketIsReplacedButALiveOneIsNot) {
    // A bound socket file nobody listens on: what a killed program leaves.
    const std::string stale = (dir.path() / "stale.sock").string();
    // Binding and then closing leaves a socket file with nobody listening on it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, stale.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(stale)));

    // Connecting to the stale file finds no listener, so listen unlinks it and binds again.
    DemoControlServer second(backend);
    EXPECT_TRUE(second.listen(QString::fromStdString(stale))) << second.error().toStdString();
    EXPECT_EQ(client({QString::fromStdString(stale), "status"}).code, 0);

    // third aims at the fixture's path, where the first server still answers; listen must refuse
    // without unlinking it.
    DemoControlServer third(backend);
    EXPECT_FALSE(third.listen(path)) << "the first server still answers there";
    EXPECT_TRUE(third.error().contains("in use")) << third.error().toStdString();
    EXPECT_EQ(client({path, "status"}).code, 0) << "and keeps answering";
}

// Whatever the umask, nobody but this user may open the channel; and should
// its file be opened up, another user's command is still not run.
TEST_F(Channel, OnlyThisUserControlsTheMouse) {
    // With umask 0 a plain bind would leave the socket open to all, so the mode check below
    // depends on the server restricting it.
    const mode_t old = ::umask(0);
    DemoControlServer open{backend};
    const QString openPath = QString::fromStdString((dir.path() / "open.sock").string());
    const bool listening = open.listen(openPath);
    ::umask(old);
    ASSERT_TRUE(listening) << open.error().toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(openPath.toLocal8Bit().constData(), &st), 0);
    // 077 masks the group and other permission bits, which must all be clear.
    EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;

    // An empty prefix means this machine cannot run a program as another user.
    const std::vector<std::string> other = test::asOtherUser();
    if (other.empty())
        GTEST_SKIP() << "needs the rights to run a program as another user";
    // Opening the folder and the socket to everyone leaves only the server's own owner check to
    // keep the other user out.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(openPath.toLocal8Bit().constData(), 0777), 0);
    const ClientRun theirs = client({openPath, "unplug", "cable"}, {}, other);
    // The other user's client ends with exit 3, as an unreachable channel does below, and gets no
    // ok reply.
    EXPECT_EQ(theirs.code, 3) << theirs.out.toStdString();
    EXPECT_FALSE(theirs.out.startsWith("ok"));
    EXPECT_TRUE(client({openPath, "status"}).out.startsWith("ok cable=plugged"))
        << "the cable is still plugged";
}

TEST(DemoClient, UsageAndAnUnreachableChannel) {
    // No arguments at all give the usage text and exit 2.
    ClientRun r = client({});
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.startsWith("usage: vantor-demo PATH")) << r.err.toStdString();
    test::TempDir dir;
    // A path with no socket behind it makes the client exit 3 with "cannot reach".
    r = client({QString::fromStdString((dir.path() / "nobody").string()), "status"});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains("cannot reach")) << r.err.toStdString();
}

}  // namespace
}  // namespace vantor
