#include "dialogs/attention_dlg.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/draw_text.h"
#include "platform/image_load.h"
#include "platform/modal_answers.h"

namespace vantor {

namespace {

const QString kObjectName = QStringLiteral("CAttentionDlg");
constexpr Colour kTitleColour = makeColour(82, 146, 254);
constexpr Colour kMessageColour = makeColour(180, 180, 180);
const QString kFrameFile = QStringLiteral("skins\\Frame_warning.bmp");
constexpr int kWidth = 319;
constexpr int kHeight = 102;
// The message's line (layout units): the frame's rows above it and below it
// keep their size when the notice grows.
constexpr int kMessageTop = 40;
constexpr int kMessageBottom = 60;
constexpr int kMessageMargin = 8;

int MessageOverflow(const UiState& ui, const QString& message) {
    const QFontMetrics metrics(MakeFont(ui.font));
    const int needed = metrics
                           .boundingRect(QRect(0, 0, kWidth - 2 * kMessageMargin, 100000),
                                         Qt::TextWordWrap | Qt::AlignHCenter, message)
                           .height();
    return std::max(0, needed - (kMessageBottom - kMessageTop));
}

QString& LastTitleStore() {
    static QString title;
    return title;
}
QString& LastMessageStore() {
    static QString message;
    return message;
}

}  // namespace

CAttentionDlg::CAttentionDlg(UiState& ui, const LanguageTable& language, const QString& title,
                             const QString& message, QWidget* parent)
    : CAuxDialog(ui, language, parent, kWidth, kHeight + MessageOverflow(ui, message), kFrameFile),
      title_(title),
      message_(message),
      extraHeight_(MessageOverflow(ui, message)) {
    setObjectName(kObjectName);
    LastTitleStore() = title;
    LastMessageStore() = message;
}

int CAttentionDlg::Show(UiState& ui, const LanguageTable& language, const QString& title,
                        const QString& message, QWidget* parent) {
    CAttentionDlg dlg(ui, language, title, message, parent);
    return dlg.DoModal();
}

void CAttentionDlg::SetNextAnswer(int answer) {
    ModalAnswers::setNextAnswer(kObjectName, answer);
}
QString CAttentionDlg::LastTitle() {
    return LastTitleStore();
}
QString CAttentionDlg::LastMessage() {
    return LastMessageStore();
}

void CAttentionDlg::CreateControls(const Rect&) {
    AddCloseButton(Scaled(300, 4, 315, 19));
    AddCaptionButton(kConfirmId, Scaled(240, 70 + extraHeight_, 309, 90 + extraHeight_), 4);
    // The title line shows the title the caller passes (every caller passes
    // one from the language table), so a notice says what it is about.
    AddText(2012, TitleLine(175), title_, kTitleColour, dt::kSingleLine | dt::kVCenter);
    AddText(2013,
            Scaled(extraHeight_ > 0 ? kMessageMargin : 0, kMessageTop,
                   kWidth - (extraHeight_ > 0 ? kMessageMargin : 0), kMessageBottom + extraHeight_),
            message_, kMessageColour,
            dt::kEditControl | dt::kWordBreak | dt::kVCenter | dt::kCenter);
}

void CAttentionDlg::DrawWindow(QPainter& p, const Rect& client) {
    if (extraHeight_ == 0) {
        CAuxDialog::DrawWindow(p, client);
        return;
    }
    // The frame in three bands: the rows above the message and below it as
    // they are, the message's own rows stretched over the taller middle.
    p.fillRect(client.toQRect(), ToQColor(BackgroundColour()));
    QImage frame;
    if (LoadBitmapFile(ResolvePath(ui().appFolder, kFrameFile), frame, nullptr, scale())) {
        const int s = scale();
        const int grown = kMessageBottom + extraHeight_;
        DrawStretched(p, QRect(0, 0, kWidth * s, kMessageTop * s), frame,
                      QRect(0, 0, kWidth, kMessageTop));
        DrawStretched(p, QRect(0, kMessageTop * s, kWidth * s, (grown - kMessageTop) * s), frame,
                      QRect(0, kMessageTop, kWidth, kMessageBottom - kMessageTop));
        DrawStretched(p, QRect(0, grown * s, kWidth * s, (kHeight - kMessageBottom) * s), frame,
                      QRect(0, kMessageBottom, kWidth, kHeight - kMessageBottom));
    }
    DrawUnderControls(p, client);
    DrawControls(p, client);
}

LResult CAttentionDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    if (msg == kConfirmId && last == ev::kClicked) {
        EndWith(kIdOk);
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

}  // namespace vantor
