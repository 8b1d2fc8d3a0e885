#include "dialogs/progress_bar_dlg.h"

#include <QPainter>
#include <atomic>

#include "platform/draw_text.h"
#include "platform/image_load.h"
#include "ui/skin_images.h"

namespace vantor {

namespace {

constexpr int kFrameWidth = 429;
constexpr int kFrameHeight = 140;
constexpr int kBarTop = 66;
constexpr int kBarHeight = 12;
constexpr Colour kCaptionColour = makeColour(190, 190, 190);

// One animation at a time across the program.
std::atomic<bool> animationRunning{false};

}  // namespace

CProgressBarDlg::CProgressBarDlg(UiState& ui, const LanguageTable& language, const QString& caption,
                                 const QString& secondText, QWidget* parent,
                                 OpenWindowList* openWindows)
    : CAuxDialog(ui, language, parent, kFrameWidth, kFrameHeight, QString(), openWindows),
      caption_(caption),
      secondText_(secondText) {
    setObjectName(QStringLiteral("CProgressBarDlg"));
}

CProgressBarDlg::~CProgressBarDlg() {
    worker_.reset();  // stops and joins the thread before the value goes
    if (ownsAnimation_)
        animationRunning.store(false);
}

void CProgressBarDlg::OnInitDialog() {
    CAuxDialog::OnInitDialog();
    LoadBitmapFile(ResolvePath(ui().appFolder, QStringLiteral("skins\\Frame_progress_nr.bmp")),
                   empty_, nullptr, scale());
    LoadBitmapFile(ResolvePath(ui().appFolder, QStringLiteral("skins\\Frame_progress_ov.bmp")),
                   full_, nullptr, scale());
    bool expected = false;
    ownsAnimation_ = animationRunning.compare_exchange_strong(expected, true);
    if (!ownsAnimation_) {
        // Another bar is animating. Without an animation of its own this one
        // would never reach its end, so it closes right away.
        SetTimer(kCloseTimer, 20);
        return;
    }
    worker_ = std::make_unique<ProgressWorker>(fill_);
    SetTimer(kPaintTimer, 10);
}

void CProgressBarDlg::CreateControls(const Rect&) {
    AddText(2012, Scaled(10, 3, 164, 23), caption_, kCaptionColour, dt::kSingleLine | dt::kVCenter);
}

void CProgressBarDlg::DrawWindow(QPainter& dc, const Rect& client) {
    const int s = scale();
    dc.fillRect(client.toQRect(), ToQColor(BackgroundColour()));
    if (!empty_.isNull())
        DrawStretched(dc, QRect(0, 0, kFrameWidth * s, kFrameHeight * s), empty_,
                      QRect(0, 0, kFrameWidth, kFrameHeight));
    const int w = ProgressFill::FillWidth(fill_.value(), kFrameWidth);
    if (!full_.isNull() && w > 0)
        DrawStretched(dc, QRect(0, kBarTop * s, w * s, kBarHeight * s), full_,
                      QRect(0, kBarTop, w, kBarHeight));
    DrawControls(dc, client);
}

void CProgressBarDlg::OnTimer(unsigned id) {
    if (id == kPaintTimer) {
        const bool full = fill_.full();
        InvalidateRect(Scaled(0, kBarTop, kFrameWidth, kBarTop + kBarHeight));
        if (full) {
            // The full bar is on its way to the screen; close shortly after.
            KillTimer(kPaintTimer);
            SetTimer(kCloseTimer, 20);
        }
        return;
    }
    if (id == kCloseTimer) {
        if (busy_ && busy_())
            return;  // the timer runs on: asked again in 20 ms
        KillTimer(kCloseTimer);
        Finish();
        return;
    }
    CAuxDialog::OnTimer(id);
}

void CProgressBarDlg::Finish() {
    worker_.reset();
    empty_ = QImage();
    full_ = QImage();
    if (ownsAnimation_) {
        animationRunning.store(false);
        ownsAnimation_ = false;
    }
    EndWith(kIdOk);
}

}  // namespace vantor
