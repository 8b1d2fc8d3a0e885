// CDlgBase: a skinned dialog. It draws its own skin (a frame bitmap plus
// pictures) and hosts windowless controls instead of child windows: it owns
// them, paints them into the window's back buffer, routes the mouse to them
// (hover, press, release, double click, right click), lets the user drag the
// window by any point that is not a control, and keeps the popups it has
// opened.
#pragma once

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/bitmap_decode_thread.h"
#include "platform/bitmap_file_rows.h"
#include "platform/msg_window.h"
#include "platform/picture_warmup.h"
#include "ui/control_base.h"
#include "ui/frame_pieces.h"
#include "ui/ui_state.h"

namespace vantor {

class CWndPopup;
class OpenWindowList;

class CDlgBase : public CMsgWindow {
public:
    static constexpr int kListCount = 7;
    static constexpr int kPopupSlotCount = 12;
    // Standard buttons of the auxiliary dialogs.
    static constexpr int kCloseId = 2004;
    static constexpr int kConfirmId = 2010;
    static constexpr int kCancelId = 2011;

    // openWindows: the list an auxiliary dialog enters while it exists (null
    // for the main window).
    explicit CDlgBase(UiState& ui, QWidget* parent = nullptr,
                      OpenWindowList* openWindows = nullptr);
    ~CDlgBase() override;

    UiState& ui() const { return ui_; }
    int scale() const { return ui_.scale; }
    // A layout value times the scale.
    int S(double layoutUnits) const { return static_cast<int>(layoutUnits * ui_.scale); }

    // Takes ownership of a control and lists it (list 0 always, plus group
    // list 1-6 when given); returns it for the caller to set up further.
    template <typename T>
    T* AddControl(std::unique_ptr<T> control, int groupList = 0) {
        static_assert(std::is_base_of_v<CControlBase, T>);
        T* raw = control.get();
        ListControl(std::move(control), groupList);
        return raw;
    }
    const std::vector<CControlBase*>& ControlList(int list) const;
    CControlBase* GetControl(int id) const;
    void ReleaseControlImages();
    CControlBase* HotControl() const { return hotControl_; }
    CControlBase* PressedControl() const { return pressedControl_; }
    void ForgetHotControl() { hotControl_ = nullptr; }
    // Which control looks hovered, decided by where the pointer is now (as
    // the window system tells it), not by the enter and leave events: a
    // compositor may lose a leave. Called when one of the window's popups
    // has closed, when the window loses the focus, and every half second
    // while a control looks hovered, so no hover look outlives the pointer
    // leaving the window. Nothing changes while the button is down.
    void HoverWherePointerIs();

    void SetFrameBitmap(QImage bitmap);
    bool LoadFrameBitmapResource(int id);
    bool LoadFrameBitmapFile(const QString& relativePath);
    // The frame bitmap resource, decoded from now on on a thread of its own
    // and taken at the first paint: a window that starts minimised draws
    // nothing until it is shown, and meanwhile builds its controls. A hide
    // (not a minimise) before that paint lets the decoded frame go.
    void UseFrameBitmapResource(int id);
    Colour BackgroundColour() const { return backgroundColour_; }
    int FrameInset() const { return frameInset_; }

    // Popup slots 0-11 and the popup list.
    CWndPopup* Popup(int slot) const;
    void SetPopup(int slot, CWndPopup* popup);
    void ClosePopup(int slot);
    void AddPopupToList(CWndPopup* popup);
    int PopupListSize() const { return static_cast<int>(popupList_.size()); }
    CWndPopup* PopupAt(int index) const;
    void ClosePopupAt(int index);

    // Keyboard focus over the windowless controls. The focus order holds
    // every control that TakesFocus(), in reading order: rows from top to
    // bottom (a control joins the row of the one above it when its vertical
    // centre lies within that control's height), left to right in a row.
    std::vector<CControlBase*> FocusOrder() const;
    // The control with the focus; null when none has it or it stopped
    // taking the focus (hidden with its page, disabled).
    CControlBase* FocusedControl() const;
    // Moves the focus to `control` (null: to none); a control that does not
    // take the focus is refused (false). Tells the focus observer.
    bool SetFocusedControl(CControlBase* control);
    // Tab and Shift+Tab: the next or previous control of the focus order,
    // wrapping at both ends; from no focus, the first or the last. Native
    // child widgets (edit boxes) take their turn by position.
    bool MoveFocus(bool forward);
    // Activate() of the focused control; false when none or it did nothing.
    bool ActivateFocused();
    // What the keys do for a control that acts on a click: a press and a
    // release of the left button at (x, y) (a double click with
    // `doubleClick`, the right button's release with `right`), through the
    // window's own pointer handlers, so a window that notes where a press
    // was sees it as from the pointer. The pointer is not captured, the
    // focus and its mark stay, and the control is left at rest unless the
    // pointer is on it.
    void KeyClick(CControlBase* control, int x, int y, bool doubleClick = false,
                  bool right = false);
    // The focus mark shows from the first key that moves the focus until
    // the next press of the pointer, as desktops do: a pointer user sees no
    // mark on a control clicked a moment ago.
    bool FocusMarkShown() const { return focusMarkShown_ && FocusedControl() != nullptr; }
    void ShowFocusMark(bool shown);
    // Told of every focus move in every dialog: (dialog, from, to), either
    // may be null. One observer for the program (the accessibility layer);
    // returns the one it replaces.
    using FocusObserver = std::function<void(CDlgBase&, CControlBase*, CControlBase*)>;
    static FocusObserver SetFocusObserver(FocusObserver observer);

    // The window as it paints now, for tests and the gallery.
    QImage RenderWindow();
    // Goes through a paint of the window without keeping it: the frame and
    // the controls' pictures the next paint needs are then decoded, so that
    // paint only draws.
    void PrepareToPaint();

    // The part of the window whose look can change while it is shown (every
    // control, wherever it may stand): what repaints after the first frame.
    // Outside it the window system's copy of the window serves until the
    // window is shown anew, so the frame is kept only under it. The whole
    // window unless a dialog says better.
    virtual QRegion LiveRegion() const { return QRegion(rect()); }
    // The pixel bytes of the frame the window holds now: the whole picture,
    // or only the pieces under its live region once it has been shown.
    std::size_t FrameBytes() const;

    // Size of the window in pixels, used when it is initialised.
    int WindowWidth() const { return windowWidth_; }
    int WindowHeight() const { return windowHeight_; }

    // A notice: the accessibility layer announces it as an alert when it
    // shows.
    void SetAnnouncedAsAlert(bool alert) { announcedAsAlert_ = alert; }
    bool AnnouncedAsAlert() const { return announcedAsAlert_; }

protected:
    virtual void DrawWindow(QPainter& p, const Rect& client) = 0;
    virtual void DrawControls(QPainter& p, const Rect& clip);
    virtual void CreateControls(const Rect& client) = 0;
    // The standard sequence: background, frame cache, frame image file
    // (layout size w x h, decoded at every paint), DrawUnderControls,
    // controls.
    void DrawStandardWindow(QPainter& p, const Rect& client, const QString& frameFile, int w,
                            int h);
    // What a dialog paints on its frame beneath the controls (fields, wells).
    virtual void DrawUnderControls(QPainter&, const Rect&) {}

    void OnInitDialog() override;
    // Called by OnInitDialog once the controls exist, before the window is
    // shown (the native window's making and mapping take a few
    // milliseconds that work begun here runs beside).
    virtual void BeforeShow() {}
    // Where the window's top-left corner goes before it is first shown;
    // centred on the screen's available area unless a dialog says otherwise.
    virtual QPoint InitialPosition(const QScreen& screen) const;
    void OnModalAnswer(int answer) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    void OnMouseMove(unsigned flags, int x, int y) override;
    void OnMouseHover(unsigned flags, int x, int y) override;
    void OnMouseLeave() override;
    void OnActivate(bool active) override;
    void OnLButtonDown(unsigned flags, int x, int y) override;
    void OnLButtonUp(unsigned flags, int x, int y) override;
    void OnLButtonDblClk(unsigned flags, int x, int y) override;
    void OnRButtonUp(unsigned flags, int x, int y) override;
    QString ToolTipAt(QPoint pos, QRect* area) const override;
    void paintEvent(QPaintEvent* e) override;
    // Keys no PreTranslateKey took: Space and Enter activate the focused
    // control, arrows go to it, Enter without a use falls to the confirm
    // button and Escape to the cancel or close button (OnDialogKey).
    void keyPressEvent(QKeyEvent* e) override;
    // Tab and Shift+Tab that PreTranslateKey left, also from a native
    // child: MoveFocus. (Qt's own focus moves, as when an edit box with the
    // focus is disabled, stay Qt's: they move no mark.)
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Enter or Escape that no control used: the confirm button for Enter,
    // the cancel (else the close) button for Escape, as a click. The main
    // window answers false: it is no dialog to end.
    virtual bool OnDialogKey(int qtKey);
    // Enter while the focus mark shows belongs to the focused control: a
    // dialog's own Enter (confirm) lets it through to the toolkit then.
    bool EnterIsForFocusedControl(const QKeyEvent& e) const;
    // Draws the focus mark over the focused control (from DrawControls).
    void DrawFocusMark(QPainter& p, const Rect& clip) const;
    void hideEvent(QHideEvent* e) override;
    // Leaving the minimised state repaints the whole window (see paintEvent).
    void changeEvent(QEvent* e) override;

    template <typename F>
    void ForEachControl(F f) const {
        for (const auto& list : controlLists_)
            for (CControlBase* c : list)
                f(c);
    }
    void InvalidateRect(const Rect& r) { update(r.toQRect()); }
    // Repaints everything that can have changed: the live region.
    void UpdateLive() { update(LiveRegion()); }
    // Decodes the pictures of the shown controls on a thread of their own
    // (PictureWarmup) until the first paint (or a hide) lets them go, so that
    // paint finds them decoded; for a window that is built while it waits
    // for something else, as the main window waits for the mouse, and while
    // its native window is made and mapped (BeforeShow).
    void WarmUpPictures();
    // Draws the frame picture (whole, read back from its file, or the kept
    // pieces) under the region being painted.
    void DrawFrameCache(QPainter& p);
    void ReleasePressedControl();
    // Subclasses set the size (in pixels) in their constructor.
    void SetWindowSize(int width, int height) { windowWidth_ = width, windowHeight_ = height; }
    // The frame bitmap stretched to the window, empty before one is set (and
    // outside painting while the window is hidden, if it was loaded from a
    // resource or file, which the next paint reads again).
    const QImage& FrameCache() const { return frameCache_; }
    // The bold UI-font face every dialog text starts from (set at initialisation).
    const QFont& DialogFont() const { return dialogFont_; }

private:
    void ListControl(std::unique_ptr<CControlBase> control, int groupList);
    // Hands pendingIcon_ to the window system, once.
    void ApplyWindowIcon();
    // Hover routing of a move: the control under the point becomes hot.
    void RouteMove(unsigned flags, int x, int y);
    // A press (or double click) finds its control by position.
    void FindControlForPress(unsigned flags, int x, int y);
    // The hot control is told the pointer is at (x, y), outside it, and is
    // hot no more.
    void LeaveHotControl(int x, int y);
    void ClosePopupWindow(CMsgWindow* popup);
    // Reads the frame bitmap again after a hide let it go.
    void RestoreFrame();
    // The frame for a paint of `region`: the file's rows or the kept pieces
    // when they cover it, else the whole picture again.
    void RestoreFrameFor(const QRegion& region);
    // After a paint of the whole frame (queued, so the frame is on the screen
    // first): nothing is kept when the frame's file can give back any of its
    // pixels as they were drawn (an uncompressed bitmap, drawn pixel for
    // pixel), else only the pieces under the live region.
    void KeepLiveFrameOnly();
    // The file the frame was read from, open for reading back its rows;
    // null when it is not such a file or its pixels are not `cache`'s.
    std::unique_ptr<BitmapFileRows> OpenFrameRows(const QImage& cache) const;
    // Lets go of the rows and the pieces that stand in for the frame cache.
    void DropKeptFrame();
    // The frame cache for a bitmap of layout size `frame` in a window of
    // `window` pixels, and what goes with it; any thread.
    struct FrameCacheParts {
        QImage pixels;
        int inset = 0;
        Colour background = 0;
    };
    static FrameCacheParts MakeFrameCache(const QImage& bitmap, QSize frame, QSize window,
                                          int scale);
    void InstallFrameCache(FrameCacheParts parts);

    UiState& ui_;
    OpenWindowList* openWindows_;

    int windowWidth_ = 2254;
    int windowHeight_ = 1480;
    Colour backgroundColour_ = makeColour(186, 226, 239);
    QFont dialogFont_;
    int frameWidth_ = 100;
    int frameHeight_ = 100;
    QImage frameCache_;
    // Instead of frameCache_ once the window has been shown: the file's rows
    // when it has them, else the pieces under the live region.
    std::unique_ptr<BitmapFileRows> frameRows_;
    FramePieces framePieces_;
    bool frameTrimQueued_ = false;
    QRegion paintRegion_;  // what the paint under way draws
    std::unique_ptr<BitmapDecodeThread> frameDecode_;
    std::unique_ptr<PictureWarmup> pictureWarmup_;
    // The window icon, handed to the window system once the first frame is
    // drawn or the window is minimised (ApplyWindowIcon); null once handed.
    QIcon pendingIcon_;
    QSize frameDecodeWindow_;  // the window size the decode thread made the cache for
    int frameInset_ = 0;
    bool announcedAsAlert_ = false;
    // Where the frame bitmap came from, to read it again: a resource id or a
    // file, neither for a bitmap handed over.
    int frameResource_ = 0;
    QString frameFile_;

    // Mouse routing (dlg_base_mouse.cpp).
    bool hoverTracking_ = false;
    bool buttonDown_ = false;
    Rect pressedRect_ = kNoRect;
    bool doubleClicked_ = false;
    bool captured_ = false;
    int lastMouseX_ = -1;
    int lastMouseY_ = -1;
    QTimer hoverWatch_;  // runs while a control is hot: HoverWherePointerIs

    // The controls, in the order they were added; the lists point into them.
    std::vector<std::unique_ptr<CControlBase>> controls_;
    std::array<std::vector<CControlBase*>, kListCount> controlLists_{};
    CControlBase* hotControl_ = nullptr;
    CControlBase* pressedControl_ = nullptr;
    // Keyboard (dlg_base_keys.cpp).
    CControlBase* focused_ = nullptr;
    bool focusMarkShown_ = false;
    bool keyClick_ = false;  // KeyClick runs: no capture of the pointer

    std::array<QPointer<CMsgWindow>, kPopupSlotCount> popupSlots_{};
    std::vector<QPointer<CMsgWindow>> popupList_;
};

}  // namespace vantor
