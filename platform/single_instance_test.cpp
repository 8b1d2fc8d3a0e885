#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <memory>

#include "tests/support/other_user.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

// A program and its arguments behind `prefix` (another user's, or none).
void StartBehind(QProcess& process, const std::vector<std::string>& prefix, const QString& program,
                 const QStringList& arguments) {
    QStringList all;
    for (const std::string& word : prefix)
        all << QString::fromStdString(word);
    all << program << arguments;
    process.setProgram(all.takeFirst());
    process.setArguments(all);
    process.start();
}

// One copy of the probe program on a socket (or "--default"), started by
// this user or behind `prefix`, in `environment` when given.
class Copy {
public:
    explicit Copy(const QString& server, const std::vector<std::string>& prefix = {},
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                  bool umaskZero = false, const QStringList& options = {}) {
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (umaskZero)
            process_.setChildProcessModifier([] { ::umask(0); });
        StartBehind(process_, prefix, QStringLiteral(SINGLE_INSTANCE_PROBE),
                    QStringList(options) << server);
    }
    ~Copy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The next line it prints, or "" after `ms`.
    QString line(int ms = 5000) {
        QElapsedTimer t;
        t.start();
        while (!process_.canReadLine() && t.elapsed() < ms)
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
    test::TempDir dir;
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

// The program decides its role before its application object exists (that
// takes a while): a second copy started meanwhile waits in the socket's
// backlog and is answered once the first takes requests.
TEST_F(SingleInstanceProcesses, ARequestMadeBeforeThePrimaryTakesRequestsWaitsForIt) {
    Copy first(server(), {}, QProcessEnvironment::systemEnvironment(), false,
               {QStringLiteral("--app-after-ms"), QStringLiteral("400")});
    ASSERT_EQ(first.line(), "primary");
    Copy second(server());
    EXPECT_EQ(second.line(), "secondary");
    EXPECT_EQ(second.finished(), 0);
    EXPECT_EQ(first.line(), "show");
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

namespace fs = std::filesystem;

mode_t ModeOf(const QString& path) {
    struct stat st {};
    return ::lstat(path.toLocal8Bit().constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

// Whatever the umask, nobody but this user may open the socket.
TEST_F(SingleInstanceProcesses, TheSocketIsTheUsersAloneWhateverTheUmask) {
    Copy first(server(), {}, QProcessEnvironment::systemEnvironment(), true);
    ASSERT_EQ(first.line(), "primary");
    EXPECT_EQ(ModeOf(server()) & 077, 0u) << std::oct << ModeOf(server());
}

// The names this user's copies would use, with the temporary folder at
// `temp` and no runtime folder or display.
QProcessEnvironment WithoutRuntimeFolder(const fs::path& temp) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("TMPDIR"), QString::fromStdString(temp.string()));
    return env;
}

// A shared temporary folder like /tmp, where every user may create files.
struct SharedTemp {
    SharedTemp() { fs::permissions(dir.path(), static_cast<fs::perms>(01777)); }
    test::TempDir dir;
};

// `folder` and its parents, made by the user `prefix` runs programs as.
void MakeFolderAs(const std::vector<std::string>& prefix, const fs::path& folder) {
    QProcess made;
    StartBehind(made, prefix, QStringLiteral("/bin/mkdir"),
                {QStringLiteral("-p"), QString::fromStdString(folder.string())});
    ASSERT_TRUE(made.waitForFinished(5000));
    ASSERT_EQ(made.exitCode(), 0);
}

// Without $XDG_RUNTIME_DIR another user can create files beside ours in
// the temporary folder: listening where this user's copy would look and
// answering as a copy would must not make it exit; nor may a socket of this
// user that another user's program listens on.
TEST(SingleInstanceOtherUser, AnotherUsersListenerCannotStopTheStart) {
    const std::vector<std::string> other = test::asOtherUser();
    if (other.empty())
        GTEST_SKIP() << "needs the rights to run a program as another user";

    // Where this user's copy looks, relative to the temporary folder.
    SharedTemp scratch;
    QProcess ask;
    ask.setProcessEnvironment(WithoutRuntimeFolder(scratch.dir.path()));
    ask.start(QStringLiteral(SINGLE_INSTANCE_PROBE), {QStringLiteral("--default-name")});
    ASSERT_TRUE(ask.waitForFinished(5000));
    const fs::path name = QString::fromUtf8(ask.readAllStandardOutput()).trimmed().toStdString();
    // (A plain name is one in the temporary folder.)
    const fs::path relative =
        name.is_absolute() ? name.lexically_relative(scratch.dir.path()) : name;
    ASSERT_FALSE(relative.empty()) << name;

    // The other user is there first, folders and all, and answers "ok".
    SharedTemp shared;
    const fs::path squatted = shared.dir.path() / relative;
    MakeFolderAs(other, squatted.parent_path());
    Copy squatter(QString::fromStdString(squatted.string()), other);
    ASSERT_EQ(squatter.line(), "primary");

    Copy mine(QStringLiteral("--default"), {}, WithoutRuntimeFolder(shared.dir.path()));
    const QString role = mine.line();
    EXPECT_NE(role, "secondary") << "another user's program made this copy exit";
    EXPECT_EQ(squatter.line(500), "") << "and it was not even told to show itself";

    // In a folder of this user's own: a socket of another user, then one of
    // this user that another user's program listens on, are both taken over.
    SharedTemp own;
    Copy first(QStringLiteral("--default"), {}, WithoutRuntimeFolder(own.dir.path()));
    ASSERT_EQ(first.line(), "primary");
    const fs::path ours = own.dir.path() / relative;
    first.killHard();
    fs::remove(ours);
    for (bool chowned : {false, true}) {
        SharedTemp theirs;
        MakeFolderAs(other, theirs.dir.path() / "theirs");
        const fs::path bound = theirs.dir.path() / "theirs" / "socket";
        Copy impostor(QString::fromStdString(bound.string()), other);
        ASSERT_EQ(impostor.line(), "primary");
        fs::rename(bound, ours);
        if (chowned) {
            ASSERT_EQ(::lchown(ours.c_str(), ::getuid(), ::getgid()), 0);
        }
        Copy next(QStringLiteral("--default"), {}, WithoutRuntimeFolder(own.dir.path()));
        EXPECT_EQ(next.line(), "primary") << (chowned ? "a socket of ours" : "their socket");
        EXPECT_EQ(impostor.line(500), "");
        next.killHard();
        fs::remove(ours);
    }
}

// A primary answers only its own user's copies.
TEST_F(SingleInstanceProcesses, AnotherUsersShowRequestIsRefused) {
    const std::vector<std::string> other = test::asOtherUser();
    if (other.empty())
        GTEST_SKIP() << "needs the rights to run a program as another user";
    Copy first(server());
    ASSERT_EQ(first.line(), "primary");
    // Opened up by hand, as a careless umask once did.
    fs::permissions(dir.path(), static_cast<fs::perms>(0755));
    fs::permissions(server().toStdString(), static_cast<fs::perms>(0777));
    QProcess request;
    StartBehind(request, other, QStringLiteral(VANTOR_DEMO_CLIENT), {server(), "show"});
    ASSERT_TRUE(request.waitForFinished(10000));
    EXPECT_NE(QString::fromUtf8(request.readAllStandardOutput()).trimmed(), "ok");
    Copy second(server());
    EXPECT_EQ(second.line(), "secondary");
    EXPECT_EQ(first.line(), "show") << "once, for this user's copy";
    EXPECT_EQ(first.line(500), "");
}

TEST(SingleInstanceName, ByDisplay) {
    const QString rt = QStringLiteral("/run/user/1000");
    EXPECT_EQ(SingleInstance::serverNameFor(rt, "wayland-0", ":0"), rt + "/vantor-wayland-0")
        << "Wayland first: the same session gives the same name under XWayland";
    EXPECT_EQ(SingleInstance::serverNameFor(rt, "", ":1"), rt + "/vantor-x_1");
    EXPECT_EQ(SingleInstance::serverNameFor(rt, "", "localhost:10.0"),
              rt + "/vantor-xlocalhost_10.0");
    EXPECT_EQ(SingleInstance::serverNameFor(rt, "", ""), rt + "/vantor-nodisplay");
    EXPECT_EQ(SingleInstance::serverNameFor(rt, "/run/user/7/w y", ""),
              rt + "/vantor-_run_user_7_w_y");
    const QString longName = SingleInstance::serverNameFor(rt, QString(500, u'w'), "");
    EXPECT_LT(longName.size(), 60 + rt.size()) << "socket paths are short";
}

}  // namespace
}  // namespace vantor
