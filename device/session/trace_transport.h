// The wire trace of `vantorctl --trace` and `vantor --trace`: every frame
// sent as "> " and every report received as "< ", followed by its 33 bytes in
// upper-case hex, in the order they crossed the wire. TracingTransport wraps
// the transport the frame writer uses; the device link's input reports are
// traced through the same sink.
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "device/feature_transport.h"

namespace vantor {

std::string traceLine(char direction, const FeatureReport& report);

class TraceSink {
public:
    // `out` null: nothing is printed, frames are still counted.
    explicit TraceSink(std::FILE* out) : out_(out) {}
    void sent(const FeatureReport& report) { put('>', report, framesSent_); }
    void received(const FeatureReport& report) { put('<', report, reportsReceived_); }
    int framesSent() const { return framesSent_; }
    int reportsReceived() const { return reportsReceived_; }

private:
    void put(char direction, const FeatureReport& report, std::atomic<int>& counter);

    std::FILE* out_;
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
