#include "mainwnd/device_event_relay.h"

#include <QMetaObject>

#include "mainwnd/vantor_dlg.h"

namespace vantor {

namespace {

// Queues `call` for the attached window on its own thread.
template <typename State, typename Call>
void Post(const std::shared_ptr<State>& state, Call call) {
    std::lock_guard lock(state->mutex);
    if (CVantorDlg* window = state->window)
        QMetaObject::invokeMethod(
            window, [window, call = std::move(call)] { call(*window); }, Qt::QueuedConnection);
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
    events.statusReply = [state = state_](const FeatureReport& reply) {
        Post(state, [reply](CVantorDlg& w) { w.OnStatusReply(reply); });
    };
    return events;
}

void DeviceEventRelay::attach(CVantorDlg* window) {
    std::lock_guard lock(state_->mutex);
    state_->window = window;
}

void DeviceEventRelay::detach() {
    attach(nullptr);
}

}  // namespace vantor
