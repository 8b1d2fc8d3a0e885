#include "platform/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <filesystem>

#include "app/folder_lock.h"
#include "app/local_socket.h"
#include "app/socket_folder.h"
#include "platform/local_connection.h"
#include "platform/owner_only_server.h"

namespace vantor {

namespace {

constexpr std::string_view kShowRequest = "show\n";
constexpr std::string_view kAcknowledged = "ok\n";
constexpr std::chrono::seconds kWait{1};
constexpr std::chrono::milliseconds kLockWait{5000};
// A request is one short line; anything longer is not from this program.
constexpr std::size_t kMaxRequest = 64;
// Socket paths are limited to 107 bytes; the display part stays short.
constexpr qsizetype kMaxDisplayTag = 40;

QString sanitised(const QString& text) {
    QString out;
    for (QChar c : text.left(kMaxDisplayTag))
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'.' || c == u'-' ? c : u'_';
    return out;
}

std::filesystem::path pathOf(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

}  // namespace

SingleInstance::SingleInstance(QString serverName) : name_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;  // the server removes the socket

QString SingleInstance::serverNameFor(const QString& folder, const QString& waylandDisplay,
                                      const QString& x11Display) {
    QString display = QStringLiteral("nodisplay");
    if (!waylandDisplay.isEmpty())
        display = sanitised(waylandDisplay);
    else if (!x11Display.isEmpty())
        display = QStringLiteral("x") + sanitised(x11Display);
    return QDir(folder).filePath(QStringLiteral("vantor-") + display);
}

QString SingleInstance::defaultServerName() {
    return serverNameFor(QString::fromStdString(socketFolder().path.string()),
                         qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY"));
}

SingleInstance::Role SingleInstance::tryBecomePrimary() {
    // A folder another user may change could hold anybody's socket: neither
    // listen there nor believe what answers there.
    const std::string folderError =
        QDir::isAbsolutePath(name_)
            ? folderProblem(pathOf(name_).parent_path(), static_cast<unsigned>(::getuid()))
            : "the socket path is not absolute";
    if (!folderError.empty()) {
        error_ =
            QStringLiteral("cannot use %1: %2").arg(name_, QString::fromStdString(folderError));
        return Role::Failed;
    }
    // Held only for the decision. Without a lock file (an unwritable folder)
    // the decision is still made, just not shielded from a simultaneous start.
    // An advisory lock, let go of with the process of a copy that dies, so
    // it needs no stale-lock check and no sync to disk (Qt's lock file did
    // both, a millisecond and more of every start).
    const FolderLock lock =
        FolderLock::acquireFile(pathOf(name_ + QStringLiteral(".lock")), "vantor", kLockWait);

    if (listen())
        return Role::Primary;
    if (sendShowRequest())
        return Role::Secondary;
    // The socket is there but nothing of ours accepts: left by a copy that
    // crashed, or not ours at all.
    ::unlink(name_.toLocal8Bit().constData());
    if (listen())
        return Role::Primary;
    return Role::Failed;
}

void SingleInstance::serve() {
    if (server_ != nullptr)
        server_->startAccepting();
}

bool SingleInstance::listen() {
    // Binding in place fails while a primary's socket is there.
    auto server = std::make_unique<OwnerOnlyServer>([this](LocalConnection& client) {
        client.setReadHandler([this](LocalConnection& c) { answer(c); });
    });
    if (!server->listen(name_, error_))
        return false;
    error_.clear();
    server_ = std::move(server);
    return true;
}

bool SingleInstance::sendShowRequest() {
    // Only a copy of this user's is told to show itself, and only its
    // answer makes this copy exit.
    if (!socketProblem(pathOf(name_)).empty())
        return false;
    int fd = -1;
    std::string error;
    if (connectLocalSocket(pathOf(name_), std::chrono::steady_clock::now() + kWait, fd, error) !=
        Connected::Yes)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (!peerIsThisUser(fd) ||
        sendAll(fd, kShowRequest, std::chrono::steady_clock::now() + kWait) != Sent::All)
        return false;
    // The answer says the request was taken; a busy primary that does not
    // answer in time still exists, so this copy exits all the same.
    std::string answer;
    receiveSome(fd, answer, std::chrono::steady_clock::now() + kWait);
    return true;
}

void SingleInstance::answer(LocalConnection& client) {
    std::string& received = client.received();
    const std::size_t end = received.find('\n');
    if (end == std::string::npos) {
        if (received.size() > kMaxRequest)
            client.close();
        return;
    }
    if (std::string_view(received).substr(0, end + 1) == kShowRequest) {
        if (onShow_)
            onShow_();
        client.write(kAcknowledged);
    }
    client.closeWhenWritten();
}

}  // namespace vantor
