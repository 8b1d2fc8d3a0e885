// The wire trace of `vantorctl --trace` and `vantor --trace`: every frame
// sent as "> " and every report received as "< ", followed by its 33 bytes in
// upper-case hex, in the order they crossed the wire. TracingTransport wraps
// the transport the frame writer uses; the device link's input reports are
// traced through the same sink.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

#include "device/feature_transport.h"

namespace vantor {

std::string traceLine(char direction, const FeatureReport& report);

class TraceSink {
public:
    // `out` null: nothing is printed, frames are still counted.
    explicit TraceSink(std::FILE* out) : out_(out) {}
    // Called on the writer thread as each frame goes out (the window
    // benchmark's "frame-sent" stamp).
    void setSentObserver(std::function<void()> observer) { sentObserver_ = std::move(observer); }
    void sent(const FeatureReport& report) {
        put('>', report, framesSent_);
        if (sentObserver_)
            sentObserver_();
    }
    void received(const FeatureReport& report) { put('<', report, reportsReceived_); }
    // A line about the program rather than the wire: "# " and the text.
    void note(const std::string& text);
    int framesSent() const { return framesSent_; }
    int reportsReceived() const { return reportsReceived_; }

private:
    void put(char direction, const FeatureReport& report, std::atomic<int>& counter);

    std::FILE* out_;
    std::function<void()> sentObserver_;
    std::mutex mutex_;
    std::atomic<int> framesSent_{0};
    std::atomic<int> reportsReceived_{0};
};

class TracingTransport : public FeatureTransport {
public:
    TracingTransport(FeatureTransport& inner, TraceSink& sink) : inner_(inner), sink_(sink) {}

    LinkKind activeLink() const override { return inner_.activeLink(); }
    bool sendFeature(const FeatureReport& report) override;
    bool getFeature(FeatureReport& report) override;

private:
    FeatureTransport& inner_;
    TraceSink& sink_;
};

}  // namespace vantor
