#include "mainwnd/device_event_relay.h"

#include <QMetaObject>

#include "mainwnd/vantor_dlg.h"

namespace vantor {

namespace {

using State = DeviceEventRelay::State;

// Runs every queued call on the attached window, each outside the lock (a
// handler may take long or end the program).
void DeliverQueued(const std::shared_ptr<State>& state) {
    for (;;) {
        std::function<void(CVantorDlg&)> call;
        CVantorDlg* window = nullptr;
        {
            std::lock_guard lock(state->mutex);
            if (state->queue.empty() || state->window == nullptr)
                return;
            call = std::move(state->queue.front());
            state->queue.pop_front();
            window = state->window;
        }
        call(*window);
    }
}

void AskToDeliver(const std::shared_ptr<State>& state, CVantorDlg* window) {
    QMetaObject::invokeMethod(
        window, [state] { DeliverQueued(state); }, Qt::QueuedConnection);
}

// Queues `call` for the window and, when the queue was empty and a window is
// attached, asks the window's thread to deliver it. Before the first attach
// the call waits; attaching asks for the delivery.
void Post(const std::shared_ptr<State>& state, std::function<void(CVantorDlg&)> call) {
    std::lock_guard lock(state->mutex);
    if (state->detached)
        return;
    state->queue.push_back(std::move(call));
    if (state->queue.size() == 1 && state->window != nullptr)
        AskToDeliver(state, state->window);
}

}  // namespace

DeviceEventRelay::DeviceEventRelay() : state_(std::make_shared<State>()) {}

DeviceLink::InputHandler DeviceEventRelay::inputHandler() const {
    return [state = state_](LinkKind from, const FeatureReport& report) {
        Post(state, [from, report](CVantorDlg& w) { w.OnMouseReport(from, report); });
    };
}

FrameWriterEvents DeviceEventRelay::writerEvents() const {
    FrameWriterEvents events;
    events.sendFailed = [state = state_](FrameTag tag) {
        Post(state, [tag](CVantorDlg& w) { w.OnSendFailed(tag); });
    };
    events.groupInterrupted = [state = state_](FrameTag tag) {
        Post(state, [tag](CVantorDlg& w) { w.OnGroupInterrupted(tag); });
    };
    events.statusReply = [state = state_](const FeatureReport& reply) {
        Post(state, [reply](CVantorDlg& w) { w.OnStatusReply(reply); });
    };
    return events;
}

std::function<void(const HotplugEvent&)> DeviceEventRelay::hotplugHandler() const {
    return [state = state_](const HotplugEvent& event) {
        Post(state, [kind = event.kind](CVantorDlg& w) { w.OnHotplug(kind); });
    };
}

std::function<void(const ScanResult&)> DeviceEventRelay::startScanHandler() const {
    return [state = state_](const ScanResult& found) {
        Post(state, [found](CVantorDlg& w) { w.OnStartScan(found); });
    };
}

void DeviceEventRelay::attach(CVantorDlg* window) {
    std::lock_guard lock(state_->mutex);
    state_->window = window;
    if (window == nullptr) {
        state_->detached = true;
        state_->queue.clear();
        return;
    }
    state_->detached = false;
    // What came before the window: delivered once its event loop runs.
    if (!state_->queue.empty())
        AskToDeliver(state_, window);
}

void DeviceEventRelay::detach() {
    attach(nullptr);
}

void DeviceEventRelay::deliverPending() {
    DeliverQueued(state_);
}

}  // namespace vantor
