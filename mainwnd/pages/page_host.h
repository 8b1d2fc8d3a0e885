// PageHost: what a page of the main window asks of the window that holds it.
// A page owns its controls' handlers, its own state and the refresh of its
// controls; the window keeps the frame (layout, panels, timers, the apply
// cycle) and is the one road after a setting rule ran: Commit schedules the
// writes the result names, saves what it says changed, shows the controls
// again and turns a refusal into its notice.
#pragma once

#include <QString>
#include <functional>

#include "edit/edit_result.h"
#include "mainwnd/main_window_context.h"
#include "mainwnd/pages/refusal_notices.h"
#include "ui/control_base.h"
#include "ui/dlg_base.h"

namespace vantor::mainwnd {

class PageHost {
public:
    // A message's two numbers; a payload, when the message has one, is read
    // through Payload<T>() or routed to a typed handler by RouteTyped.
    using Handler = std::function<void(WParam first, LParam last)>;

    // The window: its controls, popup slots and scale; the owner of the
    // page's popups and the parent of its dialogs.
    virtual CDlgBase& Window() = 0;
    virtual const MainWindowContext& Context() const = 0;

    // Message `msg` (a control's notification or a popup's report) reaches
    // `handler`; its result is 0.
    virtual void Route(unsigned msg, Handler handler) = 0;
    // Window timer `id` runs `handler` each time it fires.
    virtual void RouteTimer(int id, std::function<void()> handler) = 0;
    virtual void StartNumberedTimer(int id, int ms) = 0;
    virtual void StopNumberedTimer(int id) = 0;

    // The one road after a rule (see above); `facts` word a refusal's notice.
    virtual void Commit(const edit::EditResult& result, const NoticeFacts& facts) = 0;
    void Commit(const edit::EditResult& result) { Commit(result, NoticeFacts{}); }
    // Flags groups for the next write without starting it: a slider being
    // dragged sends the value it is let go at.
    virtual void HoldWrite(const PendingWrites& groups) = 0;
    // A notice under the common title, shown without a modal run.
    virtual void ShowNotice(const QString& message) = 0;
    // Gathers the values that live in controls into the current profile.
    virtual void Collect() = 0;
    virtual void Refresh() = 0;
    // The DPI level ordinal the window keeps for the collect.
    virtual void SetCurrentLevel(int ordinal) = 0;
    virtual void OpenMacroManager() = 0;

    ProfileSettings& Profile() const { return Context().model.store.current(); }
    SettingsModel& Model() const { return Context().model; }
    QString Text(int entry) const { return QString::fromStdU16String(Context().language[entry]); }
    UiState& Ui() { return Window().ui(); }
    template <typename T>
    T* Control(int id) {
        return dynamic_cast<T*>(Window().GetControl(id));
    }
    void InvalidateControl(int id) {
        if (CControlBase* c = Window().GetControl(id))
            c->Invalidate();
    }

    // A control notification that acts on a click only.
    void RouteClick(unsigned id, std::function<void()> onClick) {
        Route(id, [onClick = std::move(onClick)](WParam, LParam action) {
            if (action == ev::kClicked)
                onClick();
        });
    }
    // A report whose payload is a T: the handler gets it, or null when the
    // message came without one.
    template <typename T>
    void RouteTyped(unsigned msg, std::function<void(WParam first, const T* payload)> handler) {
        Route(msg, [this, handler = std::move(handler)](WParam first, LParam) {
            handler(first, Window().Payload<T>());
        });
    }

protected:
    ~PageHost() = default;
};

}  // namespace vantor::mainwnd
