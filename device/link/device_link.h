// DeviceLink: finds the mouse among the HID collections (by cable, through its
// receiver, or both), keeps one feature handle per product open, runs one
// input-report reader thread per product, and carries feature reports on the
// write handle: the cable's when it is open, else the receiver's.
//
// Threads: scans run on the user-interface thread; sends and gets come from
// the frame writer thread; each reader thread owns its own handle. Handles are
// swapped under a short lock and used outside it, so a slow device never
// blocks a scan.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "device/feature_transport.h"
#include "device/hid_backend.h"

namespace vantor {

inline constexpr int kHighestMemberIndex = 99;

struct ScanResult {
    bool deviceFound = false;
    bool cableFound = false;
    bool receiverFound = false;
    // A collection of the mouse exists but may not be opened (permissions).
    std::string accessDeniedPath;
    LinkKind accessDeniedLink = LinkKind::None;  // which product that collection belongs to
};

class DeviceLink : public FeatureTransport {
public:
    // Called on a reader thread for every input report 5 with byte 1 = 6.
    using InputHandler = std::function<void(LinkKind from, const FeatureReport& report)>;

    DeviceLink(HidBackend& backend, InputHandler onInput);
    ~DeviceLink() override;  // stops and joins the readers, closes the handles
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Probes member indexes 0-99, (re)starts readers, reopens feature handles.
    ScanResult ScanDevices();
    const ScanResult& lastScan() const { return scan_; }

    // FeatureTransport, safe from any thread.
    LinkKind activeLink() const override;
    bool sendFeature(const FeatureReport& report) override;
    bool getFeature(FeatureReport& report) override;

    bool readerBusy(LinkKind product) const;
    bool featureHandleOpen(LinkKind product) const;
    // Stops and joins the readers for good (later scans start none); the
    // feature handles stay open for the frames still to be sent. Every report
    // a reader took has been handed to the input handler when this returns.
    void stopInput();
    // Stops the readers and closes both feature handles (also done by the destructor).
    void shutdown();

private:
    struct Product {
        std::uint16_t productId = 0;
        LinkKind kind = LinkKind::None;
        int inputIndex = -1;
        int featureIndex = -1;
        std::shared_ptr<HidDevice> featureHandle;  // guarded by mutex_
        // Set (under mutex_) only while the reader runs.
        std::atomic<bool> readerBusy{false};
        // The input collection a scan found while the reader was still busy,
        // for the reader to go on with once its own handle fails (mutex_).
        std::string nextInputPath;
        std::size_t nextInputLength = 0;
        StopSignal readerStop;  // raised to end the reader, lowered before a new one
        std::thread reader;
    };

    void probe(const std::vector<HidInterfaceInfo>& list, int index, ScanResult& result);
    void openFeatureHandle(Product& p, const std::vector<HidInterfaceInfo>& list);
    void closeFeatureHandle(Product& p);
    void startReader(Product& p, const std::vector<HidInterfaceInfo>& list);
    void readerBody(Product& p, std::string path, std::size_t length);
    void readUntilFailure(Product& p, const std::string& path, std::size_t length);
    std::shared_ptr<HidDevice> writeHandle() const;

    HidBackend& backend_;
    InputHandler onInput_;
    Product cable_;
    Product receiver_;
    ScanResult scan_;
    bool inputStopped_ = false;  // scans run on one thread, as does stopInput
    mutable std::mutex mutex_;
};

}  // namespace vantor
