// CProgressBarDlg: the short bar shown while settings are written to the
// mouse; it fills in about half a second and closes by itself.
//
// A worker thread advances the value (ProgressFill); the dialog repaints
// the bar from a 10 ms timer on the user-interface thread, so all drawing
// stays on that thread. When the bar is full and painted, timer 2 ends the
// dialog 20 ms later with the confirm result.
#pragma once

#include <QImage>
#include <functional>
#include <memory>

#include "dialogs/aux_dialog.h"
#include "dialogs/progress_fill.h"

namespace vantor {

class CProgressBarDlg : public CAuxDialog {
public:
    static constexpr unsigned kPaintTimer = 1;
    static constexpr unsigned kCloseTimer = 2;

    // secondText is kept but not shown.
    CProgressBarDlg(UiState& ui, const LanguageTable& language, const QString& caption,
                    const QString& secondText, QWidget* parent,
                    OpenWindowList* openWindows = nullptr);
    ~CProgressBarDlg() override;

    int progress() const { return fill_.value(); }
    // The full bar stays up while `busy` says the work it stands for goes on
    // (asked every 20 ms), so it never closes before that work has ended.
    void KeepOpenWhile(std::function<bool()> busy) { busy_ = std::move(busy); }

protected:
    void OnInitDialog() override;
    void CreateControls(const Rect& client) override;
    void DrawWindow(QPainter& dc, const Rect& client) override;
    void OnTimer(unsigned id) override;

private:
    void Finish();

    QString caption_;
    QString secondText_;
    QImage empty_;  // "skins\Frame_progress_nr.bmp"
    QImage full_;   // "skins\Frame_progress_ov.bmp"
    ProgressFill fill_;
    std::unique_ptr<ProgressWorker> worker_;
    bool ownsAnimation_ = false;
    std::function<bool()> busy_;
};

}  // namespace vantor
