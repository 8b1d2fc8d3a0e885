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

// Queues `call` for the attached window and, when the queue was empty, asks
// the window's thread to deliver it.
void Post(const std::shared_ptr<State>& state, std::function<void(CVantorDlg&)> call) {
    std::lock_guard lock(state->mutex);
    CVantorDlg* window = state->window;
    if (window == nullptr)
        return;
    state->queue.push_back(std::move(call));
    if (state->queue.size() == 1)
        QMetaObject::invokeMethod(
            window, [state] { DeliverQueued(state); }, Qt::QueuedConnection);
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

void DeviceEventRelay::attach(CVantorDlg* window) {
    std::lock_guard lock(state_->mutex);
    state_->window = window;
    if (window == nullptr)
        state_->queue.clear();
}

void DeviceEventRelay::detach() {
    attach(nullptr);
}

void DeviceEventRelay::deliverPending() {
    DeliverQueued(state_);
}

}  // namespace vantor
