#include "dialogs/aux_dialog.h"

#include <QPainter>

#include "dialogs/attention_dlg.h"
#include "platform/draw_text.h"
#include "ui/image_button.h"
#include "ui/static_controls.h"

namespace vantor {

CAuxDialog::CAuxDialog(UiState& ui, const LanguageTable& language, QWidget* parent, int layoutWidth,
                       int layoutHeight, QString frameFile, OpenWindowList* openWindows)
    : CDlgBase(ui, parent, openWindows),
      language_(language),
      frameFile_(std::move(frameFile)),
      layoutWidth_(layoutWidth),
      layoutHeight_(layoutHeight) {
    SetWindowSize(S(layoutWidth), S(layoutHeight));
}

Rect CAuxDialog::Scaled(int left, int top, int right, int bottom) const {
    return {S(left), S(top), S(right), S(bottom)};
}

QString CAuxDialog::Text(int entry) const {
    return QString::fromStdU16String(language_[entry]);
}

void CAuxDialog::Notice(const QString& title, const QString& message) {
    CAttentionDlg::Show(ui(), language_, title, message, this);
}

void CAuxDialog::DrawWindow(QPainter& dc, const Rect& client) {
    DrawStandardWindow(dc, client, frameFile_, layoutWidth_, layoutHeight_);
}

void CAuxDialog::EndWith(int result) {
    ReleaseControlImages();
    EndDialog(result);
}

CImageButton* CAuxDialog::AddCloseButton(const Rect& r) {
    auto* b = AddControl(std::make_unique<CImageButton>(this, kCloseId, r, QString()));
    b->LoadImages(QStringLiteral("skins\\exit_nr.png"), QStringLiteral("skins\\exit_ov.png"));
    return b;
}

CImageButton* CAuxDialog::AddCaptionButton(int id, const Rect& r, int entry) {
    auto* b = AddControl(std::make_unique<CImageButton>(this, id, r, Text(entry), dt::kCenter));
    b->LoadImages(QStringLiteral("skins\\button2_nr.png"), QStringLiteral("skins\\button2_ov.png"));
    return b;
}

CStaticText* CAuxDialog::AddText(int id, const Rect& r, const QString& caption, Colour colour,
                                 unsigned format) {
    return AddControl(std::make_unique<CStaticText>(this, id, r, caption, colour, format));
}

}  // namespace vantor
