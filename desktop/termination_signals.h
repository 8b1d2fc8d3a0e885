// TerminationSignals: SIGTERM, SIGINT and SIGHUP (the session ending, Ctrl+C
// in a terminal) end the program the way its exit command does, so a change
// made just before is still saved. The signal handler only writes a byte to a
// pipe; the handler given here runs on the user-interface thread.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace vantor {

class TerminationSignals : public QObject {
public:
    // One object at a time; it restores the default handlers when destroyed.
    explicit TerminationSignals(std::function<void()> handler);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    std::function<void()> handler_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vantor
