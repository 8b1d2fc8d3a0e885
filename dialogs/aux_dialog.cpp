#include "dialogs/aux_dialog.h"

#include <QPainter>

#include "platform/draw_text.h"
#include "ui/image_button.h"

namespace vantor {

CAuxDialog::CAuxDialog(UiState& ui, const LanguageTable& language, QWidget* parent, int layoutWidth,
                       int layoutHeight, QString frameFile)
    : CDlgBase(ui, parent),
      language_(language),
      frameFile_(std::move(frameFile)),
      layoutWidth_(layoutWidth),
      layoutHeight_(layoutHeight) {
    windowWidth_ = S(layoutWidth);
    windowHeight_ = S(layoutHeight);
}

Rect CAuxDialog::Scaled(int left, int top, int right, int bottom) const {
    return {S(left), S(top), S(right), S(bottom)};
}

QString CAuxDialog::Text(int entry) const {
    return QString::fromStdU16String(language_[entry]);
}

void CAuxDialog::DrawWindow(QPainter& dc, const Rect& client) {
    // The standard sequence, with the labels between the frame and the
    // controls: the frame is drawn, then DrawControls, which we extend.
    DrawStandardWindow(dc, client, frameFile_, layoutWidth_, layoutHeight_);
}

void CAuxDialog::DrawControls(QPainter& dc, const Rect& clip) {
    DrawLabels(dc);
    CDlgBase::DrawControls(dc, clip);
}

void CAuxDialog::DrawLabels(QPainter& dc) const {
    dc.save();
    dc.setFont(MakeFont(ui().font.face, ui().font.height, ui().font.charset));
    for (const DialogLabel& l : labels_) {
        dc.setPen(ToQColor(l.colour));
        DrawText(dc, l.caption, l.rect, l.format | dt::kWordEllipsis | dt::kVCenter);
    }
    dc.restore();
}

const DialogLabel* CAuxDialog::Label(int id) const {
    for (const DialogLabel& l : labels_)
        if (l.id == id)
            return &l;
    return nullptr;
}

void CAuxDialog::EndWith(int result) {
    ReleaseControlImages();
    EndDialog(result);
}

CImageButton* CAuxDialog::AddCloseButton(const Rect& r) {
    auto* b = new CImageButton(this, kCloseId, r, QString());
    b->LoadImages(QStringLiteral("skins\\exit_nr.png"), QStringLiteral("skins\\exit_ov.png"));
    AddControl(b);
    return b;
}

CImageButton* CAuxDialog::AddCaptionButton(int id, const Rect& r, int entry) {
    auto* b = new CImageButton(this, id, r, Text(entry), dt::kCenter);
    b->LoadImages(QStringLiteral("skins\\button2_nr.png"), QStringLiteral("skins\\button2_ov.png"));
    AddControl(b);
    return b;
}

void CAuxDialog::AddText(int id, const Rect& r, const QString& caption, Colour colour,
                         unsigned format) {
    labels_.push_back({id, r, caption, colour, format});
}

}  // namespace vantor
