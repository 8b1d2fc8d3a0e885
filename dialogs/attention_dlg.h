// CAttentionDlg: the notice. One message, a title line and a confirm
// button; every rule violation of the program is reported with it.
#pragma once

#include "dialogs/aux_dialog.h"

namespace vantor {

class CAttentionDlg : public CAuxDialog {
public:
    // openWindows: the program's list of open dialogs, which the notice
    // enters while it exists (null for a notice before the main window).
    CAttentionDlg(UiState& ui, const LanguageTable& language, const QString& title,
                  const QString& message, QWidget* parent, OpenWindowList* openWindows = nullptr);

    // Shows a notice modally and returns its result.
    static int Show(UiState& ui, const LanguageTable& language, const QString& title,
                    const QString& message, QWidget* parent, OpenWindowList* openWindows = nullptr);

    // Test hooks: the next notice ends at once with `answer` instead of
    // waiting for a click, and the texts of the last notice shown.
    static void SetNextAnswer(int answer);
    static QString LastTitle();
    static QString LastMessage();

protected:
    void CreateControls(const Rect& client) override;
    void DrawWindow(QPainter& p, const Rect& client) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;

private:
    QString title_;
    QString message_;
    // Layout units the message needs beyond its one line: the notice grows
    // by them, so a long message (a file's path) is shown whole.
    int extraHeight_ = 0;
};

}  // namespace vantor
