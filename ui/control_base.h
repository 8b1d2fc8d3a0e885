// CControlBase: a windowless control. It occupies a rectangle of its dialog's
// client area, draws itself into the dialog's off-screen image, keeps a small
// state machine fed by the mouse calls the dialog routes to it, and tells the
// dialog what the user did by sending it the message whose number is the
// control's identifier, with an event code in the last parameter.
#pragma once

#include <QFont>
#include <QString>
#include <Qt>

#include "platform/win_types.h"
#include "ui/skin_images.h"
#include "ui/ui_state.h"

class QPainter;

namespace vantor {

class CDlgBase;

// Caption colours of the buttons.
constexpr Colour kCaptionNormal = makeColour(180, 180, 180);
constexpr Colour kCaptionHover = makeColour(255, 255, 255);
constexpr Colour kCaptionPressed = makeColour(255, 255, 0);

// Event codes of the notifications.
namespace ev {
constexpr int kPressed = 1;
constexpr int kClicked = 2;
constexpr int kDragged = 3;
constexpr int kEntered = 4;
constexpr int kLeft = 5;
constexpr int kDoubleClicked = 10;
constexpr int kRightClicked = 11;
constexpr int kOver = 12;
}  // namespace ev

class CControlBase {
public:
    // owner: the dialog the control belongs to (never null); it receives the
    // notifications and lends the control its UiState.
    CControlBase(CDlgBase* owner, int id, const Rect& rect, const QString& text, bool visible,
                 bool shown, bool disabled, bool mouseEnabled);
    virtual ~CControlBase();
    CControlBase(const CControlBase&) = delete;
    CControlBase& operator=(const CControlBase&) = delete;

    virtual void Draw(QPainter& p, const Rect& clip) = 0;
    // Called with 0 by the dialog when the control loses its pressed status.
    virtual int OnPressLost(int) { return 0; }
    virtual void SetRect(int left, int top, int right, int bottom);
    virtual Rect GetRect() const { return rect_; }
    virtual void SetText(const QString& text);
    virtual QString GetText() const { return text_; }
    virtual void SetVisible(bool v) { visible_ = v; }
    virtual void SetShown(bool s) { shown_ = s; }
    virtual bool OnMouseMove(unsigned flags, int x, int y);
    virtual bool OnLButtonDown(unsigned flags, int x, int y);
    virtual bool OnLButtonUp(unsigned flags, int x, int y);
    virtual bool OnRButtonUp(unsigned flags, int x, int y);
    virtual bool OnLButtonDblClk(unsigned flags, int x, int y);
    // A move outside the control while it holds the pressed button (the
    // dialog routes only moves inside to OnMouseMove); true to repaint.
    virtual bool OnPressedMoveOutside(unsigned, int, int) { return false; }
    // Frees the control's pictures.
    virtual void ReleaseImages() { images_.Release(); }
    // The window is hidden: its decoded pictures go, and are read again
    // when it is next drawn.
    void ForgetDecodedImages() { images_.ForgetDecoded(); }
    // The pictures its first drawing will decode (see SkinImages).
    void CollectFirstPictures(std::vector<PictureSource>& out) const {
        images_.CollectFirstPictures(out);
    }

    // Keyboard. A control takes the focus when it is displayed, enabled,
    // takes the pointer and is of a kind a user acts on (not a scroll bar,
    // not a picture or a text).
    bool TakesFocus() const {
        return IsDisplayed() && !disabled_ && mouseEnabled_ && IsKeyboardStop();
    }
    // Does what a click of the pointer does, through the control's own
    // pointer handlers, so the dialog hears the same notifications in the
    // same order and its handlers run unchanged: a check box turns over, a
    // radio button selects, a combo box opens its popup, a button presses.
    // False when a click has no meaning of its own (a slider's click only
    // moves the thumb to where the pointer is) or the control is disabled.
    virtual bool Activate();
    // A key for the focused control: arrows and Home/End on sliders, the
    // level bars, radio groups and lists. True when the control used it.
    virtual bool OnKey(int qtKey, Qt::KeyboardModifiers modifiers);
    // What a right click does (a profile tab's menu); false when nothing.
    virtual bool OpenContextMenu() { return false; }

    // Pictures: a strip of frames from a numbered PNG resource, or skin files
    // (program paths) by slot: 0 normal, 1 hover, 2 pressed or selected.
    bool LoadStrip(int resourceId, int frames) {
        return images_.LoadStrip(ui_->resources, resourceId, frames, scale());
    }
    bool LoadImage(int slot, const QString& path);
    void LoadImages(const QString& normal, const QString& hover, const QString& pressed = {});
    const SkinImages& Images() const { return images_; }

    void SetFont(int height, const QString& face);
    const QFont& Font() const { return font_; }

    int id() const { return id_; }
    bool IsVisible() const { return visible_; }
    bool IsShown() const { return shown_; }
    bool IsDisabled() const { return disabled_; }
    void SetDisabled(bool d) { disabled_ = d; }
    // A dimmed control is drawn faded, the look of a control at rest while
    // its dialog does something else (the macro manager while it records).
    void SetDimmed(bool d) { dimmed_ = d; }
    bool IsDimmed() const { return dimmed_; }
    bool IsMouseEnabled() const { return mouseEnabled_; }
    void SetMouseEnabled(bool e) { mouseEnabled_ = e; }
    // A control whose click changes more than its own rectangle (a tab that
    // selects, a header that opens a panel): the dialog repaints the whole
    // window after the click instead of the control alone.
    bool RepaintsWindow() const { return repaintsWindow_; }
    void SetRepaintsWindow(bool r) { repaintsWindow_ = r; }
    // Drawn and routed only when visible and shown.
    bool IsDisplayed() const { return visible_ && shown_; }
    int state() const { return state_; }
    void SetMargins(int left, int right) { marginLeft_ = left, marginRight_ = right; }
    // Repaints the control's rectangle in its dialog.
    void Invalidate() const;
    // The whole caption when its last drawing cut it short (the dialog shows
    // it as a tooltip); empty when all of it showed.
    const QString& CutText() const { return cutText_; }
    // What a screen reader calls the control when its caption says nothing
    // (a picture button, a box whose label is a text beside it); empty: the
    // caption.
    void SetAccessibleName(const QString& name) { accessibleName_ = name; }
    const QString& AccessibleName() const { return accessibleName_; }

protected:
    // Whether the kind belongs in the focus order (see TakesFocus).
    virtual bool IsKeyboardStop() const { return true; }
    // A press and release of the left button at (x, y), as the pointer
    // makes them (CDlgBase::KeyClick); the control is left at rest (state
    // 0) unless the pointer rests on it. False when the point is outside or
    // the control disabled.
    bool ClickAt(int x, int y);
    bool ClickCentre() {
        return ClickAt((rect_.left + rect_.right) / 2, (rect_.top + rect_.bottom) / 2);
    }
    LResult Notify(unsigned msg, WParam first, LParam event) const;
    UiState& ui() const { return *ui_; }
    int scale() const { return ui_->scale; }
    bool Inside(int x, int y) const { return rect_.contains(x, y); }
    // Loads a skin file (a program path) into images slot.
    QString AppFolder() const { return ui_->appFolder; }

    // The shared button state machine: 0 normal, 1 hover, 2 pressed. Each
    // returns whether state changed; ButtonUp sets *clicked for a release
    // inside (the caller then runs its click action and notifies).
    bool ButtonMove(int x, int y);
    bool ButtonDown(int x, int y, bool notify = true);
    bool ButtonUp(int x, int y, bool* clicked);

    // Caption in rect less the margins, format | dt::kCaptionLine, transparent.
    void DrawCaption(QPainter& p, const QString& caption, Colour colour, unsigned format) const;

    CDlgBase* owner_;
    int id_;
    Rect rect_;
    bool visible_;
    bool shown_;
    bool disabled_;
    bool mouseEnabled_;
    bool repaintsWindow_ = false;
    QString text_;
    QFont font_;
    SkinImages images_;
    int state_ = 0;
    int marginLeft_ = 0;
    int marginRight_ = 0;
    mutable QString cutText_;
    bool dimmed_ = false;
    QString accessibleName_;

private:
    UiState* ui_;
};

}  // namespace vantor
