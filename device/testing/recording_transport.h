// RecordingTransport: a FeatureTransport for tests that keeps every frame sent
// with the writer clock's time, answers gets from a queue of replies and
// fails sends on request. Safe to use from the writer thread while the test
// thread reads it.
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "device/feature_transport.h"
#include "device/writer_clock.h"

namespace vantor::test {

class RecordingTransport : public FeatureTransport {
public:
    struct Event {
        enum Kind { Send, Get } kind;
        FeatureReport report;
        std::chrono::microseconds at;
    };

    explicit RecordingTransport(const WriterClock& clock) : clock_(clock) {}

    LinkKind activeLink() const override { return link_; }
    void setLink(LinkKind link) { link_ = link; }

    bool sendFeature(const FeatureReport& report) override {
        std::lock_guard lock(mutex_);
        if (link_ == LinkKind::None)
            return false;
        events_.push_back({Event::Send, report, clock_.now()});
        return !(failSend_ && failSend_(report));
    }
    bool getFeature(FeatureReport& report) override {
        std::lock_guard lock(mutex_);
        events_.push_back({Event::Get, report, clock_.now()});
        if (link_ == LinkKind::None || replies_.empty())
            return false;
        report = replies_.front();
        replies_.pop_front();
        return true;
    }

    // Sends for which `fail` returns true are recorded but reported failed.
    void failSendsWhen(std::function<bool(const FeatureReport&)> fail) {
        std::lock_guard lock(mutex_);
        failSend_ = std::move(fail);
    }
    void queueReply(const FeatureReport& reply) {
        std::lock_guard lock(mutex_);
        replies_.push_back(reply);
    }

    std::vector<Event> events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<FeatureReport> sent() const {
        std::lock_guard lock(mutex_);
        std::vector<FeatureReport> out;
        for (const Event& e : events_)
            if (e.kind == Event::Send)
                out.push_back(e.report);
        return out;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    const WriterClock& clock_;
    std::atomic<LinkKind> link_{LinkKind::Cable};
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::deque<FeatureReport> replies_;
    std::function<bool(const FeatureReport&)> failSend_;
};

}  // namespace vantor::test
