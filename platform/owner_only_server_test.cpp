#include "platform/owner_only_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <chrono>
#include <functional>
#include <string>

#include "app/local_socket.h"
#include "platform/local_connection.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

// Runs the event loop until `done` holds or five seconds pass.
bool PumpUntil(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A client end: connected, non-blocking.
class Client {
public:
    explicit Client(const QString& path) {
        std::string error;
        connectLocalSocket(path.toStdString(), soon(), fd_, error);
    }
    ~Client() { drop(); }
    bool connected() const { return fd_ >= 0; }
    bool send(std::string_view bytes) { return sendAll(fd_, bytes, soon()) == Sent::All; }
    // What arrived so far, without waiting.
    std::string& poll() {
        if (fd_ >= 0)
            receiveSome(fd_, received_, std::chrono::steady_clock::now());
        return received_;
    }
    void drop() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    int fd() const { return fd_; }

private:
    static SocketDeadline soon() {
        return std::chrono::steady_clock::now() + std::chrono::seconds(5);
    }
    int fd_ = -1;
    std::string received_;
};

// Answers each whole line with the line itself repeated `repeat` times.
class EchoServer {
public:
    explicit EchoServer(std::size_t repeat = 1)
        : server([this, repeat](LocalConnection& client) {
              ++accepted;
              last = &client;
              client.setReadHandler([repeat](LocalConnection& c) {
                  for (std::size_t end; (end = c.received().find('\n')) != std::string::npos;) {
                      std::string answer;
                      for (std::size_t n = 0; n < repeat; ++n)
                          answer += c.received().substr(0, end + 1);
                      c.received().erase(0, end + 1);
                      c.write(answer);
                  }
              });
          }) {}
    int accepted = 0;
    QPointer<LocalConnection> last;  // the newest connection
    OwnerOnlyServer server;
};

class OwnerOnlyServerTest : public ::testing::Test {
protected:
    QString path(const char* name = "echo") const {
        return QString::fromStdString((dir.path() / name).string());
    }
    test::TempDir dir;
};

TEST_F(OwnerOnlyServerTest, ASilentClientOrAHalfLineHoldsNobodyElse) {
    EchoServer echo;
    QString error;
    ASSERT_TRUE(echo.server.listen(path(), error)) << error.toStdString();

    Client silent(path());
    Client halfway(path());
    ASSERT_TRUE(silent.connected() && halfway.connected());
    ASSERT_TRUE(halfway.send("sta"));
    ASSERT_TRUE(PumpUntil([&] { return echo.accepted == 2; }));

    Client next(path());
    ASSERT_TRUE(next.send("hello\n"));
    EXPECT_TRUE(PumpUntil([&] { return next.poll() == "hello\n"; })) << next.poll();

    // The rest of the line, in a write of its own, completes it.
    ASSERT_TRUE(halfway.send("tus\nsecond"));
    EXPECT_TRUE(PumpUntil([&] { return halfway.poll() == "status\n"; })) << halfway.poll();
    ASSERT_TRUE(halfway.send(" line\n"));
    EXPECT_TRUE(PumpUntil([&] { return halfway.poll() == "status\nsecond line\n"; }))
        << halfway.poll();
}

// Answers larger than the socket takes at once: a client that does not read
// holds only its own answer, and one that goes before reading it is dropped
// (no SIGPIPE ends the program) while the others are served.
TEST_F(OwnerOnlyServerTest, AClientThatStopsReadingOrVanishesMidAnswerHoldsNothing) {
    EchoServer echo(20000);  // 100 bytes a line: 2 MB an answer
    QString error;
    ASSERT_TRUE(echo.server.listen(path(), error)) << error.toStdString();
    const std::string line(99, 'x');

    Client stuck(path());
    ASSERT_TRUE(stuck.send(line + "\n"));
    Client vanishing(path());
    ASSERT_TRUE(vanishing.send(line + "\n"));
    ASSERT_TRUE(PumpUntil([&] { return echo.accepted == 2; }));
    // Its answer started to arrive, then it goes.
    ASSERT_TRUE(PumpUntil([&] { return !vanishing.poll().empty(); }));
    vanishing.drop();
    // One that takes nothing more before its answer is written: the write
    // finds the reading end gone (EPIPE).
    Client deaf(path());
    ASSERT_TRUE(deaf.send(line + "\n"));
    ASSERT_EQ(::shutdown(deaf.fd(), SHUT_RD), 0);
    ASSERT_TRUE(PumpUntil([&] { return echo.accepted == 3; }));

    std::size_t answer = 0;
    Client reader(path());
    ASSERT_TRUE(reader.send("ping\n"));
    EXPECT_TRUE(PumpUntil([&] {
        answer = reader.poll().size();
        return answer == 5u * 20000;
    })) << answer;

    // The stuck client, reading at last, gets all of its answer.
    EXPECT_TRUE(PumpUntil([&] { return stuck.poll().size() == 100u * 20000; }))
        << stuck.poll().size();
}

// A client that sends and never reads: once a megabyte of answers waits
// for it, its requests stay unread instead of making the program hold more.
TEST_F(OwnerOnlyServerTest, AClientThatSendsButDoesNotReadIsHeldBack) {
    EchoServer echo;
    QString error;
    ASSERT_TRUE(echo.server.listen(path(), error)) << error.toStdString();
    Client greedy(path());
    const std::string line = std::string(99, 'r') + "\n";
    std::string requests;
    while (requests.size() < 8u * 1024 * 1024)
        requests += line;
    // Sends what the socket takes, one turn of the server's event loop
    // after another, until it takes nothing for 50 turns or all is sent.
    std::size_t sent = 0;
    for (int stuck = 0; stuck < 50 && sent < requests.size();) {
        const ssize_t n = ::send(greedy.fd(), requests.data() + sent, requests.size() - sent,
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        stuck = n > 0 ? 0 : stuck + 1;
        sent += n > 0 ? static_cast<std::size_t>(n) : 0;
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(echo.last);
    EXPECT_LT(sent, requests.size()) << "all read while nobody took the answers";
    EXPECT_LT(echo.last->pendingBytes(), 1024u * 1024 + 64 * 1024);

    // Once it reads, it gets every answer, and the server reads on.
    std::size_t got = 0;
    EXPECT_TRUE(PumpUntil([&] {
        if (sent < requests.size()) {
            const ssize_t n = ::send(greedy.fd(), requests.data() + sent, requests.size() - sent,
                                     MSG_DONTWAIT | MSG_NOSIGNAL);
            sent += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        got = greedy.poll().size();
        return got == requests.size();
    })) << got
        << " of " << requests.size();
    EXPECT_EQ(greedy.poll(), requests);
}

TEST_F(OwnerOnlyServerTest, AHandlerMayCloseTheServerItRunsIn) {
    std::unique_ptr<OwnerOnlyServer> server;
    bool handled = false;
    server = std::make_unique<OwnerOnlyServer>([&](LocalConnection& client) {
        client.setReadHandler([&](LocalConnection& c) {
            c.write("bye\n");
            server.reset();  // a command that ends the program's session
            handled = true;
        });
    });
    QString error;
    ASSERT_TRUE(server->listen(path(), error)) << error.toStdString();
    Client client(path());
    ASSERT_TRUE(client.send("quit\n"));
    ASSERT_TRUE(PumpUntil([&] { return handled; }));
    QCoreApplication::processEvents();  // the deferred deletions
    EXPECT_FALSE(QFileInfo::exists(path()));
    std::string rest;
    Received got;
    while ((got = receiveSome(client.fd(), rest,
                              std::chrono::steady_clock::now() + std::chrono::seconds(5))) ==
           Received::Data) {
    }
    EXPECT_EQ(rest, "bye\n");
    EXPECT_NE(got, Received::TimedOut) << "the connection was closed with the server";
}

// A server whose socket file was taken over (removed as stale by another
// copy, which listens there now) leaves the new one in place when it closes.
TEST_F(OwnerOnlyServerTest, ClosingRemovesOnlyItsOwnSocketFile) {
    EchoServer first;
    EchoServer second;
    QString error;
    ASSERT_TRUE(first.server.listen(path(), error)) << error.toStdString();
    EXPECT_FALSE(second.server.listen(path(), error)) << "the path is in use";
    ASSERT_EQ(::unlink(path().toLocal8Bit().constData()), 0);
    ASSERT_TRUE(second.server.listen(path(), error)) << error.toStdString();

    first.server.close();
    ASSERT_TRUE(QFileInfo::exists(path()));
    Client client(path());
    ASSERT_TRUE(client.send("still here\n"));
    EXPECT_TRUE(PumpUntil([&] { return client.poll() == "still here\n"; }));
    second.server.close();
    EXPECT_FALSE(QFileInfo::exists(path()));
}

}  // namespace
}  // namespace vantor
