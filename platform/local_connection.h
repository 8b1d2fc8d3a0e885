// LocalConnection: one accepted client of a local socket of the program,
// served on the thread that made it (the user-interface thread) through its
// event loop. The socket never blocks: bytes are read as they arrive and
// written as the client takes them, so a client that sends half a line,
// stops reading or stops altogether holds nothing but its own connection.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <string_view>

class QSocketNotifier;

namespace vantor {

class LocalConnection : public QObject {
public:
    // Takes `fd`, a connected socket, and makes it non-blocking.
    explicit LocalConnection(int fd, QObject* parent = nullptr);
    ~LocalConnection() override;  // closes the socket

    // Called each time bytes arrived, with all that arrived so far and not
    // yet taken in received(); the handler erases what it used. A closed
    // connection calls it no more.
    void setReadHandler(std::function<void(LocalConnection&)> handler) {
        onRead_ = std::move(handler);
    }
    std::string& received() { return received_; }
    // From now on what arrives is dropped unread; the end of the client is
    // still noticed.
    void ignoreInput() { ignoreInput_ = true; }

    // Queues `bytes` after what is queued; nothing once closed. While more
    // than a megabyte waits, the connection reads nothing more.
    void write(std::string_view bytes);
    // Closes once everything queued is written (at once if nothing is).
    void closeWhenWritten();
    // Closes now; what is unwritten is dropped. The object deletes itself
    // once control is back in the event loop.
    void close();

    bool isOpen() const { return fd_ >= 0; }
    // Bytes queued and not yet taken by the client.
    std::size_t pendingBytes() const { return unsent_.size(); }

private:
    void readAvailable();
    void writeQueued();
    void closeSocket();

    int fd_;
    QSocketNotifier* readable_;  // children of the connection
    QSocketNotifier* writable_;
    std::function<void(LocalConnection&)> onRead_;
    std::string received_;
    std::string unsent_;
    bool ignoreInput_ = false;
    bool closeWhenWritten_ = false;
};

}  // namespace vantor
