// vantor end to end: the built program with --demo on the offscreen
// platform, in a temporary settings folder, driven through the demo's control
// channel and checked on its wire trace, its exit and its files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <filesystem>
#include <map>
#include <tuple>

#include "app/local_socket.h"
#include "cli/command_channel.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// The text of a UTF-16LE file after its byte-order mark, as UTF-8.
std::string ReadUtf16(const fs::path& p) {
    const std::string bytes = test::readBytes(p);
    if (bytes.size() < 2)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                              static_cast<qsizetype>((bytes.size() - 2) / 2))
        .toStdString();
}

class VantorDemo : public ::testing::Test {
protected:
    void SetUp() override {
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The single-copy socket lives here, apart from any other run.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Q(runtime.path()));
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    void Start(QProcess& p, bool umaskZero = false) {
        if (umaskZero)
            p.setChildProcessModifier([] { ::umask(0); });
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VANTOR_PATH), {QStringLiteral("--demo"), QStringLiteral("--trace"),
                                              QStringLiteral("--config-dir"), Q(data.path()),
                                              QStringLiteral("--demo-control"), socketPath()});
        ASSERT_TRUE(p.waitForStarted(5000));
    }
    QString socketPath() const { return Q(runtime.path() / "control"); }

    // One command on the control channel; its reply line, or "" when the
    // program does not answer within five seconds.
    QString Command(const QString& line) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 5000) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            int fd = -1;
            std::string error;
            if (connectLocalSocket(
                    socketPath().toStdString(),
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(200), fd,
                    error) == Connected::Yes) {
                std::string received;
                if (sendAll(fd, (line + '\n').toStdString(), deadline) == Sent::All)
                    while (received.find('\n') == std::string::npos &&
                           receiveSome(fd, received, deadline) == Received::Data) {
                    }
                ::close(fd);
                return QString::fromStdString(received.substr(0, received.find('\n'))).trimmed();
            }
            QThread::msleep(50);
        }
        return {};
    }
    // Waits until the trace holds `text`; the trace read so far.
    bool TraceShows(const QString& text, int ms = 5000) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            program.waitForReadyRead(50);
            trace += QString::fromUtf8(program.readAllStandardOutput());
            if (trace.contains(text))
                return true;
        }
        return false;
    }

    // vantorctl on the program's settings folder, to its end or `ms`.
    struct CtlRun {
        bool finished = false;
        int code = -1;
        QString out;
        QString err;
    };
    CtlRun Ctl(const QStringList& args, int ms = 20000) {
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(VANTORCTL_PATH),
                  QStringList{QStringLiteral("--config-dir"), Q(data.path())} + args);
        CtlRun r;
        r.finished = run.waitForFinished(ms);
        r.code = run.exitCode();
        r.out = QString::fromUtf8(run.readAllStandardOutput());
        r.err = QString::fromUtf8(run.readAllStandardError());
        return r;
    }
    // The program's vantorctl socket, in the runtime folder.
    fs::path CommandSocket() const {
        for (const auto& e : fs::directory_iterator(runtime.path()))
            if (e.path().filename().string().rfind("vantor-cmd-", 0) == 0)
                return e.path();
        return {};
    }
    void Stop() { ::kill(static_cast<pid_t>(program.processId()), SIGSTOP); }
    void Continue() { ::kill(static_cast<pid_t>(program.processId()), SIGCONT); }

    test::TempDir runtime;
    test::TempDir data;
    QProcessEnvironment env;
    QProcess program;
    QString trace;
};

TEST_F(VantorDemo, FollowsTheMouseAndEndsWhenTheLastLinkGoes) {
    Start(program);
    ASSERT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    // The start-up status query went out and was answered.
    EXPECT_TRUE(TraceShows(QStringLiteral("> 0C 01 20 00")));

    // The mouse's polling button: its report is traced and not written back.
    EXPECT_TRUE(Command(QStringLiteral("press polling")).startsWith(QStringLiteral("ok")));
    EXPECT_TRUE(TraceShows(QStringLiteral("< 05 06 ")));
    QThread::msleep(200);
    trace += QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_FALSE(trace.contains(QStringLiteral("> 0C 01 07 00")));

    // A second start hands over its show request and ends at once.
    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(program.state(), QProcess::Running);

    // Losing the last link ends the program, which saves first.
    EXPECT_TRUE(Command(QStringLiteral("unplug cable")).startsWith(QStringLiteral("ok")));
    EXPECT_TRUE(Command(QStringLiteral("unplug receiver")).startsWith(QStringLiteral("ok")));
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(fs::exists(data.path() / "config.ini"));
    EXPECT_NE(ReadUtf16(data.path() / "default0.psf").find("PollingRateName=1000Hz"),
              std::string::npos);
}

// The end of the program stops the readers and handles what they took before
// it saves: a report the trace shows is in the file, however the reader
// thread and the signal interleave.
TEST_F(VantorDemo, AChangeJustBeforeTheSessionEndsIsSaved) {
    Start(program);
    ASSERT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    // Through the receiver the mouse's own change is the program's to save.
    EXPECT_TRUE(Command(QStringLiteral("unplug cable")).startsWith(QStringLiteral("ok")));
    EXPECT_TRUE(Command(QStringLiteral("press polling")).startsWith(QStringLiteral("ok")));
    EXPECT_TRUE(TraceShows(QStringLiteral("< 05 06 ")));
    program.terminate();  // SIGTERM, as the session's end sends it
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const std::string saved = ReadUtf16(data.path() / "default0.psf");
    EXPECT_NE(saved.find("PollingRateName=1000Hz"), std::string::npos)
        << saved.substr(saved.find("PollingRateName"), 60);
    EXPECT_NE(saved.find("PollingRateValue=030000"), std::string::npos);
}

// A real mouse keeps what it was set to while it is off, and the program
// takes it that the mouse holds the saved profile (it sends only what
// differs). The demo's mouse starts holding that profile, so what the window
// shows is what the mouse holds, with nothing sent for it.
TEST_F(VantorDemo, TheMouseStartsHoldingTheSavedProfile) {
    Start(program);
    ASSERT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    // Changed on the mouse through the receiver: saved by the program.
    EXPECT_TRUE(Command(QStringLiteral("unplug cable")).startsWith(QStringLiteral("ok")));
    for (int press = 0; press < 3; ++press)  // 500 -> 1000 -> 125 -> 250 Hz
        EXPECT_TRUE(Command(QStringLiteral("press polling")).startsWith(QStringLiteral("ok")));
    QElapsedTimer t;
    t.start();
    while (trace.count(QStringLiteral("< 05 06 ")) < 3 && t.elapsed() < 5000)
        TraceShows(QStringLiteral("< 05 06 "), 50);
    EXPECT_EQ(trace.count(QStringLiteral("< 05 06 ")), 3);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    ASSERT_NE(ReadUtf16(data.path() / "default0.psf").find("PollingRateName=250Hz"),
              std::string::npos);

    trace.clear();
    Start(program);
    const QString status = Command(QStringLiteral("status"));
    EXPECT_TRUE(status.contains(QStringLiteral(" polling=250Hz"))) << status.toStdString();
    EXPECT_TRUE(TraceShows(QStringLiteral("> 0C 01 20 00")));
    EXPECT_FALSE(trace.contains(QStringLiteral("> 0C 01 07 00"))) << "nothing to send for it";
}

// The listing of a folder with each regular file's bytes.
std::map<std::string, std::string> FolderFiles(const fs::path& folder) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::directory_iterator(folder))
        all[e.path().filename().string()] =
            e.is_regular_file() ? test::readBytes(e.path()) : std::string("(special)");
    return all;
}

// A settings file the program may not read stops the start before anything
// is written: it says which file and why (the notice waits for the user, so
// the test reads standard error and ends the program); a damaged one is
// replaced by defaults, kept beside itself and told once.
TEST_F(VantorDemo, UnreadableSettingsStopTheStartAndDamageIsToldOnce) {
    Start(program);
    ASSERT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));

    test::writeBytes(data.path() / "default3.psf", "damaged");
    QProcess damaged;
    Start(damaged);
    QString told;
    QElapsedTimer t;
    t.start();
    while (!told.contains(QStringLiteral("default3.psf.bad")) && t.elapsed() < 5000) {
        damaged.waitForReadyRead(50);
        told += QString::fromUtf8(damaged.readAllStandardError());
    }
    EXPECT_TRUE(told.contains(Q(data.path() / "default3.psf") + QStringLiteral(" was damaged")))
        << told.toStdString();
    damaged.terminate();
    ASSERT_TRUE(damaged.waitForFinished(10000));
    EXPECT_EQ(test::readBytes(data.path() / "default3.psf.bad"), "damaged");

    fs::remove(data.path() / "default1.psf");
    ASSERT_EQ(::mkfifo((data.path() / "default1.psf").c_str(), 0600), 0);
    fs::remove(data.path() / "default4.psf");
    const auto before = FolderFiles(data.path());
    QProcess refused;
    Start(refused);
    QString said;
    t.restart();
    while (!said.contains(QStringLiteral("nothing was changed")) && t.elapsed() < 10000) {
        refused.waitForReadyRead(50);
        said += QString::fromUtf8(refused.readAllStandardError());
    }
    EXPECT_TRUE(said.contains(QStringLiteral("cannot read ") + Q(data.path() / "default1.psf")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("not a regular file"))) << said.toStdString();
    refused.kill();
    refused.waitForFinished(5000);
    auto after = FolderFiles(data.path());
    // The lock file names the last holder, nothing else.
    after.erase("vantor.lock");
    auto expected = before;
    expected.erase("vantor.lock");
    EXPECT_EQ(after, expected) << "not even the missing default4.psf is written";
}

// vantorctl while the program runs: the program holds the settings folder,
// so vantorctl hands it the command line. The change goes out once, through
// the program's own writer, and the program's later saves keep it; two runs
// started together both keep theirs; a refusal is vantorctl's own.
TEST_F(VantorDemo, VantorctlChangesReachTheMouseThroughTheRunningProgram) {
    Start(program);
    ASSERT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    auto ctl = [this](const QStringList& args) {
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(QStringLiteral(VANTORCTL_PATH),
                  QStringList{QStringLiteral("--config-dir"), Q(data.path())} + args);
        EXPECT_TRUE(run.waitForFinished(20000));
        return std::make_tuple(run.exitCode(), QString::fromUtf8(run.readAllStandardOutput()),
                               QString::fromUtf8(run.readAllStandardError()));
    };

    const auto [code, out, err] =
        ctl({QStringLiteral("dpi"), QStringLiteral("1"), QStringLiteral("900")});
    EXPECT_EQ(code, 0) << err.toStdString();
    EXPECT_TRUE(
        out.contains(QStringLiteral("applied-by: vantor (process %1)").arg(program.processId())))
        << out.toStdString();
    // Level 1 at step 8 (900 DPI), level 2 current of six.
    const QRegularExpression dpiFrame(QStringLiteral("> 0C 01 05 00 .. 01 12 26 3F 08 "));
    ASSERT_TRUE(TraceShows(QStringLiteral(" 12 26 3F 08 ")));
    // Another round trip through the user-interface thread: nothing more follows.
    EXPECT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    QThread::msleep(300);
    trace += QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_EQ(trace.count(dpiFrame), 1) << trace.toStdString();

    const auto [refused, refusedOut, refusedErr] =
        ctl({QStringLiteral("dpi"), QStringLiteral("1"), QStringLiteral("90000")});
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(refusedErr.count(u'\n'), 1) << refusedErr.toStdString();
    const auto [direct, directOut, directErr] = ctl({QStringLiteral("status")});
    EXPECT_EQ(direct, 1) << "the program holds the mouse";
    EXPECT_TRUE(directErr.contains(QStringLiteral("holds the mouse"))) << directErr.toStdString();

    // A file named on vantorctl's command line is where vantorctl was started.
    QProcess exporter;
    exporter.setProcessEnvironment(env);
    exporter.setWorkingDirectory(Q(runtime.path()));
    exporter.start(QStringLiteral(VANTORCTL_PATH),
                   {QStringLiteral("--config-dir"), Q(data.path()), QStringLiteral("profile"),
                    QStringLiteral("export"), QStringLiteral("exported.psf")});
    ASSERT_TRUE(exporter.waitForFinished(20000));
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    EXPECT_TRUE(fs::is_regular_file(runtime.path() / "exported.psf"));

    QProcess first;
    QProcess second;
    for (auto [p, slot, name] : {std::tuple{&first, "1", "Sniper"}, {&second, "2", "Racer"}}) {
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(VANTORCTL_PATH),
                 {QStringLiteral("--config-dir"), Q(data.path()), QStringLiteral("profile"),
                  QStringLiteral("rename"), QString::fromLatin1(slot), QString::fromLatin1(name)});
    }
    ASSERT_TRUE(first.waitForFinished(20000));
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);

    // The program's own change through the mouse's button, then its save at
    // the end: both keep what vantorctl changed.
    EXPECT_TRUE(Command(QStringLiteral("press polling")).startsWith(QStringLiteral("ok")));
    EXPECT_TRUE(TraceShows(QStringLiteral("< 05 06 ")));
    EXPECT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);
    const auto [shown, shownOut, shownErr] =
        ctl({QStringLiteral("--json"), QStringLiteral("show"), QStringLiteral(";"),
             QStringLiteral("profile"), QStringLiteral("list")});
    EXPECT_EQ(shown, 0) << shownErr.toStdString();
    EXPECT_FALSE(shownOut.contains(QStringLiteral("applied-by"))) << "the program has ended";
    EXPECT_TRUE(shownOut.contains(QStringLiteral("\"dpi\": 900"))) << shownOut.toStdString();
    EXPECT_TRUE(shownOut.contains(QStringLiteral("Sniper"))) << shownOut.toStdString();
    EXPECT_TRUE(shownOut.contains(QStringLiteral("Racer"))) << shownOut.toStdString();
}

// A command vantorctl has given up on is never applied: with the program
// stopped past vantorctl's wait, vantorctl says nothing was changed, and
// once the program runs again the command stays unapplied.
TEST_F(VantorDemo, AStoppedProgramNeverAppliesACommandVantorctlGaveUpOn) {
    Start(program);
    ASSERT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    env.insert(QStringLiteral("VANTORCTL_TIMEOUT"), QStringLiteral("1"));
    Stop();
    const CtlRun late = Ctl({QStringLiteral("profile"), QStringLiteral("rename"),
                             QStringLiteral("2"), QStringLiteral("Stale")},
                            40000);
    Continue();
    ASSERT_TRUE(late.finished);
    EXPECT_EQ(late.code, 1);
    EXPECT_TRUE(late.err.contains(QStringLiteral("within 1 s"))) << late.err.toStdString();
    EXPECT_TRUE(late.err.contains(QStringLiteral("nothing was changed"))) << late.err.toStdString();

    // Two more commands through the program: the stale one was read by then.
    for (int n = 0; n < 2; ++n) {
        const CtlRun listed = Ctl({QStringLiteral("profile"), QStringLiteral("list")});
        EXPECT_EQ(listed.code, 0) << listed.err.toStdString();
        EXPECT_FALSE(listed.out.contains(QStringLiteral("Stale"))) << listed.out.toStdString();
    }
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(ReadUtf16(data.path() / "default1.psf").find("Stale"), std::string::npos);
}

// Every wait of vantorctl on a stopped program ends and says what it waited
// for: the connection (the program's queue is full), the sending of a large
// command; a command too large for the program is refused before sending,
// and the program refuses one on reading.
TEST_F(VantorDemo, EveryWaitForAStoppedProgramEnds) {
    Start(program);
    ASSERT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    const fs::path socket = CommandSocket();
    ASSERT_FALSE(socket.empty());
    env.insert(QStringLiteral("VANTORCTL_TIMEOUT"), QStringLiteral("1"));
    Stop();

    const QString chunk(100000, u'x');
    QStringList large{QStringLiteral("show")};
    for (int n = 0; n < 6; ++n)
        large << chunk;
    const CtlRun unsent = Ctl(large);
    ASSERT_TRUE(unsent.finished) << "still sending";
    EXPECT_EQ(unsent.code, 1);
    EXPECT_TRUE(unsent.err.contains(QStringLiteral("did not take the whole command within 1 s")))
        << unsent.err.toStdString();
    EXPECT_TRUE(unsent.err.contains(QStringLiteral("nothing was changed")));

    for (int n = 0; n < 5; ++n)
        large << chunk;
    const CtlRun oversized = Ctl(large);
    ASSERT_TRUE(oversized.finished) << "still sending";
    EXPECT_EQ(oversized.code, 2);
    EXPECT_TRUE(oversized.err.contains(QStringLiteral("larger than the 1048576 bytes")))
        << oversized.err.toStdString();

    // Connections queued until the queue is full: queued ones stay there
    // while the program is stopped, even once their clients are gone.
    std::vector<int> queued;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
    bool full = false;
    for (int n = 0; n < 900 && !full; ++n) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            queued.push_back(fd);
            continue;
        }
        full = errno == EAGAIN;
        ::close(fd);
    }
    ASSERT_TRUE(full) << queued.size() << " connections and still room";
    const CtlRun unconnected = Ctl({QStringLiteral("show")});
    for (int fd : queued)
        ::close(fd);
    ASSERT_TRUE(unconnected.finished) << "still waiting to connect";
    EXPECT_EQ(unconnected.code, 1);
    EXPECT_TRUE(unconnected.err.contains(QStringLiteral("did not take the connection within 1 s")))
        << unconnected.err.toStdString();
    Continue();

    // A request that grows past the limit is answered with a refusal.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int fd = -1;
    std::string error;
    ASSERT_EQ(connectLocalSocket(socket, deadline, fd, error), Connected::Yes) << error;
    const std::string field(1000000, 'a');
    std::string request = "vantorctl 2 2\n" + std::to_string(ctl::monotonicMs() + 10000) + "\n";
    request += std::to_string(field.size()) + "\n" + field + "\n";
    request += std::to_string(field.size()) + "\n" + field + "\n";
    sendAll(fd, request, deadline);
    std::string received;
    while (receiveSome(fd, received, deadline) == Received::Data) {
    }
    ::close(fd);
    ctl::HostedReply reply;
    std::size_t used = 0;
    ASSERT_EQ(ctl::decodeReply(received, reply, &used), ctl::Decoded::Complete) << received;
    EXPECT_EQ(reply.code, 2);
    EXPECT_NE(reply.err.find("larger than"), std::string::npos) << reply.err;
    EXPECT_EQ(Ctl({QStringLiteral("show")}).code, 0) << "and goes on answering";
}

// vantorctl says a change is done only once the program has written it: a
// kill of the program right after vantorctl's answer keeps the change. The
// profile file's rename is held until the test lets it go.
TEST_F(VantorDemo, DoneMeansTheChangeIsOnDisk) {
    const fs::path gate = runtime.path() / "gate";
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(HOLD_RENAME_LIBRARY));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0"));
    env.insert(QStringLiteral("VANTOR_HOLD_RENAME_GATE"), Q(gate));
    Start(program);
    ASSERT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    QElapsedTimer t;
    t.start();
    while (!fs::exists(data.path() / "default4.psf") && t.elapsed() < 10000)
        QThread::msleep(20);
    test::writeBytes(gate, "");
    env.remove(QStringLiteral("LD_PRELOAD"));

    QProcess ctl;
    ctl.setProcessEnvironment(env);
    ctl.start(QStringLiteral(VANTORCTL_PATH),
              {QStringLiteral("--config-dir"), Q(data.path()), QStringLiteral("profile"),
               QStringLiteral("rename"), QStringLiteral("2"), QStringLiteral("Kept")});
    t.restart();
    while (!fs::exists(Q(gate).toStdString() + ".held") && t.elapsed() < 10000)
        QThread::msleep(10);
    ASSERT_TRUE(fs::exists(Q(gate).toStdString() + ".held")) << "the save never came";

    // A user who kills the program once vantorctl said done.
    const bool doneBeforeWritten = ctl.waitForFinished(1000);
    if (doneBeforeWritten) {
        program.kill();
        program.waitForFinished(5000);
    }
    fs::remove(gate);
    if (!doneBeforeWritten) {
        ASSERT_TRUE(ctl.waitForFinished(20000));
        program.kill();
        program.waitForFinished(5000);
    }
    EXPECT_FALSE(doneBeforeWritten) << "vantorctl said done while the file was being written";
    EXPECT_EQ(ctl.exitCode(), 0) << ctl.readAllStandardError().toStdString();
    EXPECT_NE(ReadUtf16(data.path() / "default1.psf").find("Kept"), std::string::npos);
}

// Whatever the umask, each socket of the program (the single-copy socket,
// vantorctl's and the demo's control socket) is the user's alone.
TEST_F(VantorDemo, EverySocketIsTheUsersAloneWhateverTheUmask) {
    Start(program, true);
    ASSERT_TRUE(Command(QStringLiteral("status")).startsWith(QStringLiteral("ok")));
    int sockets = 0;
    for (const auto& e : fs::directory_iterator(runtime.path())) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0 || !S_ISSOCK(st.st_mode))
            continue;
        ++sockets;
        EXPECT_EQ(st.st_mode & 077, 0u) << e.path() << " " << std::oct << st.st_mode;
    }
    EXPECT_EQ(sockets, 3);
}

// The window system is chosen before Qt starts: with none to open, the
// program says why and ends with its own code instead of Qt's abort; a
// requested platform that cannot start is dropped with a note, and the trace
// names the platform that runs.
TEST_F(VantorDemo, StartsOnAPlatformThatCanRunOrSaysWhyNone) {
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_SOCKET"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    Start(program);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 3);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError())
                    .contains(QStringLiteral("neither WAYLAND_DISPLAY nor DISPLAY is set")));

    QProcess fallback;
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("no-such-compositor"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland;offscreen"));
    Start(fallback);
    ASSERT_TRUE(fallback.waitForReadyRead(10000));
    fallback.waitForReadyRead(1000);
    EXPECT_TRUE(QString::fromUtf8(fallback.readAllStandardOutput())
                    .contains(QStringLiteral("# platform: offscreen (chosen: offscreen)")));
    EXPECT_TRUE(QString::fromUtf8(fallback.readAllStandardError())
                    .contains(QStringLiteral("no Wayland compositor answers at "
                                             "WAYLAND_DISPLAY=no-such-compositor")));
    fallback.kill();
    fallback.waitForFinished(5000);
}

}  // namespace
}  // namespace vantor
