// CDlgBase: the keyboard. The focus order over the windowless controls and
// the native child widgets, Tab and Shift+Tab, activation, the keys the
// focused control uses, and the focus mark.
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "ui/dlg_base.h"
#include "ui/focus_mark.h"
#include "ui/reading_order.h"

namespace vantor {
namespace {

CDlgBase::FocusObserver& Observer() {
    static CDlgBase::FocusObserver observer;
    return observer;
}

// A column of a window is at least this far (layout units) from the next:
// a check box a few units left of a button is in the button's column.
constexpr int kColumnGapUnits = 16;

// One stop of Tab: a windowless control or a native child (an edit box).
struct FocusStop {
    CControlBase* control = nullptr;
    QWidget* widget = nullptr;
};

bool IsNativeStop(const QWidget* w, const QWidget* window) {
    return !w->isWindow() && w->window() == window && w->isVisible() && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

CDlgBase::FocusObserver CDlgBase::SetFocusObserver(FocusObserver observer) {
    std::swap(Observer(), observer);
    return observer;
}

std::vector<CControlBase*> CDlgBase::FocusOrder() const {
    std::vector<CControlBase*> stops;
    std::vector<Rect> rects;
    for (CControlBase* c : controlLists_[0])
        if (c->TakesFocus()) {
            stops.push_back(c);
            rects.push_back(c->GetRect());
        }
    std::vector<CControlBase*> ordered;
    ordered.reserve(stops.size());
    for (std::size_t i : ReadingOrder(rects, S(kColumnGapUnits)))
        ordered.push_back(stops[i]);
    return ordered;
}

CControlBase* CDlgBase::FocusedControl() const {
    return (focused_ != nullptr && focused_->TakesFocus()) ? focused_ : nullptr;
}

bool CDlgBase::SetFocusedControl(CControlBase* control) {
    if (control != nullptr && !control->TakesFocus())
        return false;
    CControlBase* from = FocusedControl();
    if (control != nullptr && focusWidget() != nullptr && focusWidget() != this)
        setFocus(Qt::OtherFocusReason);  // keys come to the window, not the edit box
    if (from == control && focused_ == control)
        return true;
    focused_ = control;
    if (from != nullptr)
        InvalidateRect(FocusMarkBounds(from->GetRect(), scale()));
    if (control != nullptr)
        InvalidateRect(FocusMarkBounds(control->GetRect(), scale()));
    if (Observer())
        Observer()(*this, from, control);
    return true;
}

void CDlgBase::ShowFocusMark(bool shown) {
    if (focusMarkShown_ == shown)
        return;
    focusMarkShown_ = shown;
    if (CControlBase* c = FocusedControl())
        InvalidateRect(FocusMarkBounds(c->GetRect(), scale()));
}

bool CDlgBase::MoveFocus(bool forward) {
    // Windowless controls and native children in one reading order.
    std::vector<FocusStop> stops;
    std::vector<Rect> rects;
    for (CControlBase* c : controlLists_[0])
        if (c->TakesFocus()) {
            stops.push_back({c, nullptr});
            rects.push_back(c->GetRect());
        }
    for (QWidget* w : findChildren<QWidget*>())
        if (IsNativeStop(w, this)) {
            stops.push_back({nullptr, w});
            rects.push_back(Rect::fromQRect(w->geometry()));
        }
    if (stops.empty())
        return false;
    const std::vector<std::size_t> order = ReadingOrder(rects, S(kColumnGapUnits));

    const QWidget* nativeFocus = focusWidget() != this ? focusWidget() : nullptr;
    CControlBase* current = FocusedControl();
    const auto n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i) {
        const FocusStop& s = stops[order[static_cast<std::size_t>(i)]];
        if ((nativeFocus != nullptr && s.widget == nativeFocus) ||
            (nativeFocus == nullptr && current != nullptr && s.control == current))
            at = i;
    }
    int next = 0;
    if (at < 0)
        next = forward ? 0 : n - 1;
    else
        next = (at + (forward ? 1 : n - 1)) % n;
    const FocusStop& target = stops[order[static_cast<std::size_t>(next)]];
    ShowFocusMark(true);
    if (target.control != nullptr)
        return SetFocusedControl(target.control);
    SetFocusedControl(nullptr);
    target.widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CDlgBase::KeyClick(CControlBase* control, int x, int y, bool doubleClick, bool right) {
    CControlBase* const focus = focused_;
    const bool mark = focusMarkShown_;
    const QPoint pointer = CursorPos();
    keyClick_ = true;
    if (right) {
        RouteMove(0, x, y);  // the pointer would have moved there first
        OnRButtonUp(0, x, y);
    } else {
        if (doubleClick)
            OnLButtonDblClk(mk::kLButton, x, y);
        else
            OnLButtonDown(mk::kLButton, x, y);
        OnLButtonUp(0, x, y);
    }
    keyClick_ = false;
    // The click may have hidden or disabled the control (a page switch).
    if (focused_ != focus && (focus == nullptr || focus->TakesFocus()))
        SetFocusedControl(focus);
    focusMarkShown_ = mark;
    // The pointer is where it was: the control under it is hot, no other.
    if (hotControl_ != nullptr && !hotControl_->GetRect().contains(pointer.x(), pointer.y())) {
        hotControl_->OnMouseMove(0, -1, -1);
        hotControl_ = nullptr;
    }
    if (control != nullptr)
        InvalidateRect(control->GetRect());
}

bool CDlgBase::ActivateFocused() {
    CControlBase* c = FocusedControl();
    if (c == nullptr)
        return false;
    const bool wholeWindow = c->RepaintsWindow();
    if (!c->Activate())
        return false;
    if (wholeWindow)
        UpdateLive();
    return true;
}

bool CDlgBase::EnterIsForFocusedControl(const QKeyEvent& e) const {
    const bool enter = e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
    return enter && FocusMarkShown() && (focusWidget() == nullptr || focusWidget() == this);
}

bool CDlgBase::eventFilter(QObject* watched, QEvent* e) {
    if (CMsgWindow::eventFilter(watched, e))
        return true;
    if (e->type() != QEvent::KeyPress)
        return false;
    const auto* k = static_cast<const QKeyEvent*>(e);
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (!tab || widget == nullptr || widget->window() != this ||
        (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
        return false;
    MoveFocus(k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier) == 0);
    return true;
}

bool CDlgBase::OnDialogKey(int qtKey) {
    const bool enter = qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter;
    std::vector<int> buttons;
    if (enter)
        buttons = {kConfirmId};
    else if (qtKey == Qt::Key_Escape)
        buttons = {kCancelId, kCloseId};
    for (int id : buttons)
        if (CControlBase* button = GetControl(id); button != nullptr && button->TakesFocus())
            return button->Activate();
    return false;
}

void CDlgBase::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    bool used = false;
    if (key == Qt::Key_Space || enter) {
        // Enter goes to the focused control only while the mark shows (the
        // user is on the keyboard); otherwise, or when the control has no
        // use for it, it is the dialog's default. Space on no control does
        // nothing.
        if (!e->isAutoRepeat() && (key == Qt::Key_Space || FocusMarkShown()))
            used = ActivateFocused();
        if (!used && enter && !e->isAutoRepeat())
            used = OnDialogKey(key);
        used = used || key == Qt::Key_Space;
    } else if (key == Qt::Key_Escape) {
        used = !e->isAutoRepeat() && OnDialogKey(key);
    } else if (key == Qt::Key_Menu || (key == Qt::Key_F10 && (mods & Qt::ShiftModifier))) {
        CControlBase* c = FocusedControl();
        used = c != nullptr && c->OpenContextMenu();
    } else if (CControlBase* c = FocusedControl()) {
        used = c->OnKey(key, mods);
        if (used)
            ShowFocusMark(true);
    }
    if (used)
        e->accept();
    else
        CMsgWindow::keyPressEvent(e);
}

void CDlgBase::DrawFocusMark(QPainter& p, const Rect& clip) const {
    const CControlBase* c = FocusedControl();
    if (!focusMarkShown_ || c == nullptr)
        return;
    if (FocusMarkBounds(c->GetRect(), scale()).intersects(clip))
        PaintFocusMark(p, c->GetRect(), scale());
}

}  // namespace vantor
