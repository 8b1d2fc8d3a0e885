/*
 * Implements the base shared by the small modal dialogs. It sizes the window from layout units
 * through S, looks texts up in the language table and builds the common close, caption and text
 * controls. DrawWindow hands the frame picture and layout size to DrawStandardWindow, and
 * DrawUnderControls paints each registered field as a dark box with a thin border. Edit boxes are
 * owned here, and each one registers its rectangle as a field so that the field is painted behind
 * it. Notices run modally over the dialog through CAttentionDlg.
 */
#include "dialogs/aux_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "dialogs/attention_dlg.h"
#include "platform/draw_text.h"
#include "platform/edit_box.h"
#include "ui/image_button.h"
#include "ui/static_controls.h"

namespace vantor {

namespace {

constexpr int kNoticeTitleEntry = 150;
constexpr Colour kEditText = makeColour(230, 230, 230);
constexpr Colour kFieldBackground = makeColour(16, 16, 16);
constexpr Colour kFieldFrame = makeColour(78, 78, 86);

}  // namespace

CAuxDialog::CAuxDialog(UiState& ui, const LanguageTable& language, QWidget* parent, int layoutWidth,
                       int layoutHeight, QString frameFile, OpenWindowList* openWindows)
    : CDlgBase(ui, parent, openWindows),
      language_(language),
      frameFile_(std::move(frameFile)),
      layoutWidth_(layoutWidth),
      layoutHeight_(layoutHeight) {
    // The window size is the layout size passed through S, so a 500×291 layout at scale 2 opens as
    // 1000×582.
    SetWindowSize(S(layoutWidth), S(layoutHeight));
}

CAuxDialog::~CAuxDialog() = default;

Rect CAuxDialog::Scaled(int left, int top, int right, int bottom) const {
    return {S(left), S(top), S(right), S(bottom)};
}

QString CAuxDialog::Text(int entry) const {
    return QString::fromStdU16String(language_[entry]);
}

void CAuxDialog::ShowNotice(int entry) {
    // The flag is raised only while the notice's modal run lasts, because Notice returns when the
    // notice closes. Code that checks NoticeOpen, such as a timer, therefore sees true while the
    // notice is up.
    noticeOpen_ = true;
    Notice(Text(kNoticeTitleEntry), Text(entry));
    noticeOpen_ = false;
}

bool CAuxDialog::IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool CAuxDialog::IsEnterOrEscape(const QKeyEvent& event) {
    return IsEnter(event) || event.key() == Qt::Key_Escape;
}

void CAuxDialog::Notice(const QString& title, const QString& message) {
    // No OpenWindowList is passed, so this notice is not entered in the program's list of open
    // dialogs, and its result is discarded.
    CAttentionDlg::Show(ui(), language_, title, message, this);
}

void CAuxDialog::DrawWindow(QPainter& dc, const Rect& client) {
    DrawStandardWindow(dc, client, frameFile_, layoutWidth_, layoutHeight_);
}

void CAuxDialog::DrawUnderControls(QPainter& dc, const Rect&) {
    for (const Rect& field : fields_) {
        const QRect r = field.toQRect();
        // The rectangle grown by one scaled pixel on each side is filled with the frame colour
        // first. The inner fill then covers all of it except that border.
        dc.fillRect(r.adjusted(-S(1), -S(1), S(1), S(1)), ToQColor(kFieldFrame));
        dc.fillRect(r, ToQColor(kFieldBackground));
    }
}

CEditBox* CAuxDialog::AddEditBox(const Rect& r, const QString& text) {
    auto box = std::make_unique<CEditBox>(this, r, text);
    box->SetFont(MakeFont(QStringLiteral("Tahoma"), ui().font.height, ui().font.charSet));
    box->SetColours(kEditText, kFieldBackground);
    box->widget()->setAlignment(Qt::AlignCenter);
    // The caret is placed after the last character, so typing appends to the text that is shown.
    box->widget()->setCursorPosition(static_cast<int>(text.size()));
    // editBoxes_ owns the box for the life of the dialog. The returned pointer stays valid when
    // the vector grows, because moving a unique_ptr does not move the box it holds.
    editBoxes_.push_back(std::move(box));
    AddField(r);
    return editBoxes_.back().get();
}

void CAuxDialog::EndWith(int result) {
    ReleaseControlImages();
    EndDialog(result);
}

CImageButton* CAuxDialog::AddCloseButton(const Rect& r) {
    auto* b = AddControl(std::make_unique<CImageButton>(this, kCloseId, r, QString()));
    b->LoadImages(QStringLiteral("skins\\exit_nr.png"), QStringLiteral("skins\\exit_ov.png"));
    b->SetAccessibleName(Text(kCloseTextEntry));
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
