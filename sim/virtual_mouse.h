// VirtualMouse: the mouse from its side of the wire, as a FeatureTransport.
//
// It takes 0x0C write frames and keeps what each command sets, reassembles
// macro downloads, answers the status query, and can press its own DPI and
// polling buttons (input report 5/6). Its cable and receiver can be attached
// and detached at any time; writes go to the cable when it is attached, else
// to the receiver, and fail with neither. Every frame is logged with the time
// of the injected clock, and every protocol fault is counted.
//
// Thread-safe: a writer thread, reader threads and a test thread may all call
// it at once. readInput() blocks without holding the mouse's lock.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/feature_transport.h"
#include "device/hid_backend.h"
#include "sim/frame_log.h"
#include "sim/hid_layout.h"
#include "sim/input_queue.h"
#include "sim/mouse_firmware.h"
#include "sim/sim_clock.h"
#include "sim/state_dump.h"

namespace vantor::sim {

class VirtualMouse : public FeatureTransport {
public:
    struct Options {
        SimClock clock;  // empty: the steady clock
        std::size_t logCapacity = 10000;
        MouseStatus status;
        // What the mouse holds when it starts (kept from an earlier run, as a
        // real mouse keeps it); empty: the factory settings.
        std::optional<MouseSettings> settings;
    };

    VirtualMouse() : VirtualMouse(Options{}) {}
    explicit VirtualMouse(Options options);
    VirtualMouse(const VirtualMouse&) = delete;
    VirtualMouse& operator=(const VirtualMouse&) = delete;

    // Links. Attaching an attached link or detaching a detached one does
    // nothing. A detach fails the reads waiting on that link.
    void attach(LinkKind link);
    void detach(LinkKind link);
    bool attached(LinkKind link) const;

    // FeatureTransport: the active link is the cable when attached, else the
    // receiver, else none.
    LinkKind activeLink() const override;
    bool sendFeature(const FeatureReport& report) override;
    bool getFeature(FeatureReport& report) override;
    // The same on one link's feature collection; false when it is detached.
    bool sendFeatureOn(LinkKind link, const FeatureReport& report);
    bool getFeatureOn(LinkKind link, FeatureReport& report);

    // The mouse's own buttons: step the DPI level (by `step` among the enabled
    // levels, wrapping) or the polling rate (125 → 250 → 500 → 1000 → 125 Hz)
    // and send input report 5/6 on the active link. The change is kept even
    // when no link carries the report; the result says whether one did.
    bool pressDpiButton(int step = 1);
    bool pressPollingButton();
    // Sends any input report on the active link (kinds the program ignores).
    bool sendInputReport(const FeatureReport& report);
    // Waits up to `timeout` for the next input report of one link's input
    // collection.
    InputRead readInput(LinkKind link, FeatureReport& report, std::chrono::milliseconds timeout);
    // Sleeps until the next input report, a detach or `stop`, as a reader
    // blocked in poll() on a hidraw node and its stop signal does.
    InputRead readInput(LinkKind link, FeatureReport& report, StopSignal& stop);

    // What the status query reports.
    void setStatus(const MouseStatus& status);
    MouseStatus status() const;
    // The next n status queries are answered without data (a busy mouse).
    void answerNextQueriesEmpty(int n);

    // Inspection.
    MouseSnapshot snapshot() const;
    MouseSettings settings() const;
    int violations(Violation v) const;
    int totalViolations() const;
    std::vector<FrameLogEntry> log() const;
    std::string dump() const;
    std::string dumpLog() const;

    // Enumeration: the collections of every present device, in arrival order.
    std::vector<HidInterfaceInfo> interfaces() const;
    // Replaces how one product of the mouse enumerates (from its next attach).
    void setMouseLayout(LinkKind link, SimHidDevice device);
    // Other vendors' devices. False for a name already present / not present.
    bool addForeignDevice(SimHidDevice device);
    bool removeForeignDevice(const std::string& name);

private:
    struct Present {
        SimHidDevice device;
        LinkKind link = LinkKind::None;  // None for a foreign device
    };
    static std::size_t slot(LinkKind link) { return link == LinkKind::Receiver ? 1 : 0; }
    bool attachedLocked(LinkKind link) const;
    LinkKind activeLocked() const;
    bool deliverLocked(const FeatureReport& report);

    SimClock clock_;
    mutable std::mutex mutex_;
    MouseFirmware firmware_;
    FrameLog log_;
    std::array<SimHidDevice, 2> layouts_;
    std::vector<Present> present_;  // arrival order
    std::array<InputQueue, 2> inputs_;
};

}  // namespace vantor::sim
