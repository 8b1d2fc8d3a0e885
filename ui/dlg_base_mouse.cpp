// CDlgBase: routing of the mouse to the windowless controls.
#include "ui/dlg_base.h"

#include "platform/pointer_position.h"

namespace vantor {

void CDlgBase::OnMouseMove(unsigned flags, int x, int y) {
    RouteMove(flags, x, y);
}

void CDlgBase::RouteMove(unsigned flags, int x, int y) {
    if (!hoverTracking_)
        hoverTracking_ = TrackMouseEvent(1);

    if (hotControl_ != nullptr && hotControl_->GetRect().contains(x, y) && hoverTracking_) {
        lastMouseX_ = x;
        lastMouseY_ = y;
        if (hotControl_->OnMouseMove(flags, x, y))
            InvalidateRect(hotControl_->GetRect());
        return;
    }
    // While the button is down the pressed control keeps the mouse; a
    // slider's thumb follows it outside too.
    if (buttonDown_) {
        if (hotControl_ != nullptr && hotControl_->OnPressedMoveOutside(flags, x, y))
            InvalidateRect(hotControl_->GetRect());
        return;
    }

    lastMouseX_ = x;
    lastMouseY_ = y;
    CControlBase* oldHot = hotControl_;
    bool found = false;
    if (hoverTracking_) {
        ForEachControl([&](CControlBase* c) {
            if (!c->IsDisplayed() || !c->IsMouseEnabled())
                return;
            c->OnMouseMove(flags, x, y);
            if (c->GetRect().contains(x, y)) {
                hotControl_ = c;
                found = true;
            }
        });
    }
    if (oldHot != nullptr)
        InvalidateRect(oldHot->GetRect());
    if (found) {
        InvalidateRect(hotControl_->GetRect());
        if (!hoverWatch_.isActive())
            hoverWatch_.start();
    } else {
        hotControl_ = nullptr;
    }
}

void CDlgBase::OnMouseLeave() {
    hoverTracking_ = false;
    if (buttonDown_ || hotControl_ == nullptr)
        return;
    const QPoint cursor = CursorPos();
    if (isMaximized() && hotControl_->GetRect().contains(cursor.x(), cursor.y()))
        LeaveHotControl(cursor.x(), cursor.y());
    else
        LeaveHotControl(-1, -1);
}

void CDlgBase::LeaveHotControl(int x, int y) {
    if (hotControl_ != nullptr) {
        lastMouseX_ = x;
        lastMouseY_ = y;
        hotControl_->OnMouseMove(0, x, y);
        InvalidateRect(hotControl_->GetRect());
    }
    hotControl_ = nullptr;
    hoverWatch_.stop();
}

void CDlgBase::HoverWherePointerIs() {
    if (buttonDown_)
        return;
    const std::optional<QPoint> at = PointerInWindow(this);
    if (!at) {
        hoverTracking_ = false;
        LeaveHotControl(-1, -1);
        return;
    }
    if (hotControl_ == nullptr || !hotControl_->GetRect().contains(at->x(), at->y()))
        RouteMove(0, at->x(), at->y());
    if (hotControl_ == nullptr)
        hoverWatch_.stop();
}

void CDlgBase::OnActivate(bool active) {
    if (!active)
        HoverWherePointerIs();
}

void CDlgBase::OnMouseHover(unsigned, int, int) {
    if (hotControl_ == nullptr)
        return;
    const QPoint cursor = CursorPos();
    if (hotControl_->GetRect().contains(cursor.x(), cursor.y())) {
        lastMouseX_ = cursor.x();
        lastMouseY_ = cursor.y();
        InvalidateRect(hotControl_->GetRect());
    }
}

void CDlgBase::FindControlForPress(unsigned flags, int x, int y) {
    // A press means the button was up before it, whatever release went to
    // another window (a dialog that opened during the click).
    buttonDown_ = false;
    // Only a move makes a control hot, and none may come when a dialog
    // closes or this window opens under a still pointer.
    if (hotControl_ == nullptr || !hotControl_->GetRect().contains(x, y))
        RouteMove(flags, x, y);
}

void CDlgBase::OnLButtonDown(unsigned flags, int x, int y) {
    FindControlForPress(flags, x, y);
    // The pointer takes the focus to the control it presses, without the
    // mark, and leaves an edit box that has the keys alone.
    if (!keyClick_)
        ShowFocusMark(false);
    if (!keyClick_ && hotControl_ != nullptr && hotControl_->TakesFocus() &&
        hotControl_->GetRect().contains(x, y) &&
        (focusWidget() == nullptr || focusWidget() == this))
        SetFocusedControl(hotControl_);
    if (pressedControl_ != nullptr && pressedControl_ != hotControl_) {
        pressedControl_->OnPressLost(0);
        pressedControl_ = nullptr;
    }
    if (hotControl_ != nullptr && hotControl_->GetRect().contains(x, y)) {
        buttonDown_ = true;
        pressedControl_ = hotControl_;
        pressedRect_ = hotControl_->GetRect();
        if (hotControl_->OnLButtonDown(flags, x, y))
            InvalidateRect(pressedRect_);
        if (!captured_ && !keyClick_) {
            SetCapture();
            captured_ = true;
        }
        return;
    }
    // Not on a control: the press drags the window.
    pressedRect_ = kNoRect;
    StartSystemMove();
}

void CDlgBase::OnLButtonUp(unsigned flags, int x, int y) {
    if (captured_) {
        ReleaseCapture();
        captured_ = false;
    }
    buttonDown_ = false;
    if (hotControl_ != nullptr) {
        const Rect r = hotControl_->GetRect();
        if (hotControl_->OnLButtonUp(flags, x, y)) {
            // The notification may have closed a popup or switched a page.
            if (hotControl_ == nullptr) {
                doubleClicked_ = false;
                pressedRect_ = kNoRect;
                return;
            }
            if (hotControl_->RepaintsWindow())
                UpdateLive();
            else
                InvalidateRect(r);
        }
        if (hotControl_ != nullptr) {
            if (pressedRect_.contains(x, y) || r.contains(x, y)) {
                lastMouseX_ = x;
                lastMouseY_ = y;
            } else {
                lastMouseX_ = lastMouseY_ = -1;
                hotControl_ = nullptr;
            }
        }
    }
    doubleClicked_ = false;
    pressedRect_ = kNoRect;
}

void CDlgBase::OnLButtonDblClk(unsigned flags, int x, int y) {
    // The second press of a quick pair (New again right after its dialog
    // closed) finds its control as the first did.
    FindControlForPress(flags, x, y);
    CControlBase* target = nullptr;
    ForEachControl([&](CControlBase* c) {
        if (target == nullptr && c->GetRect().contains(x, y))
            target = c;
    });
    if (target == nullptr || hotControl_ == nullptr)
        return;
    if (hotControl_->OnLButtonDblClk(flags, x, y) && hotControl_ != nullptr)
        InvalidateRect(hotControl_->GetRect());
    pressedRect_ = target->GetRect();
    doubleClicked_ = true;
}

void CDlgBase::OnRButtonUp(unsigned flags, int x, int y) {
    for (CControlBase* c : controlLists_[0]) {
        if (c->GetRect().contains(x, y)) {
            if (hotControl_ != nullptr && hotControl_->OnRButtonUp(flags, x, y) &&
                hotControl_ != nullptr)
                InvalidateRect(hotControl_->GetRect());
            return;
        }
    }
}

QString CDlgBase::ToolTipAt(QPoint pos, QRect* area) const {
    const CControlBase* under = nullptr;
    ForEachControl([&](CControlBase* c) {
        if (c->IsDisplayed() && !c->CutText().isEmpty() && c->GetRect().contains(pos.x(), pos.y()))
            under = c;
    });
    if (under == nullptr)
        return {};
    *area = under->GetRect().toQRect();
    return under->CutText();
}

}  // namespace vantor
