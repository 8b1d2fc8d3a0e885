#include "dialogs/attention_dlg.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
// A wrapped message has the rows between the title line and the button;
// one that grows the notice starts below the title's underline.
constexpr int kWrappedTop = 26;
constexpr int kWrappedBottom = 69;
constexpr int kGrownTop = 34;

// The height the message needs when wrapped, in layout units. The font is
// already at the layout scale, so the width it wraps in is too, and the
// height it takes is brought back to units (rounded up).
int WrappedHeight(const UiState& ui, const QString& message) {
    const int scale = std::max(1, ui.scale);
    const int pixels = QFontMetrics(MakeFont(ui.font))
                           .boundingRect(QRect(0, 0, (kWidth - 2 * kMessageMargin) * scale, 100000),
                                         Qt::TextWordWrap | Qt::AlignHCenter, message)
                           .height();
    return (pixels + scale - 1) / scale;
}

// What a message needs beyond the rows a notice has for it.
int MessageOverflow(const UiState& ui, const QString& message) {
    return std::max(0, WrappedHeight(ui, message) - (kWrappedBottom - kGrownTop));
}

// Test hook for the end-to-end tests, which drive the built program from
// outside: with VANTOR_TEST_NOTICES set (not "" or "0") every notice is also
// written to standard error as "notice: TITLE | MESSAGE".
void ReportNoticeForTests(const QString& title, const QString& message) {
    const char* wanted = std::getenv("VANTOR_TEST_NOTICES");
    if (wanted == nullptr || std::strcmp(wanted, "") == 0 || std::strcmp(wanted, "0") == 0)
        return;
    const QByteArray line = ("notice: " + title + " | " + message + "\n").toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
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
                             const QString& message, QWidget* parent, OpenWindowList* openWindows)
    : CAuxDialog(ui, language, parent, kWidth, kHeight + MessageOverflow(ui, message), kFrameFile,
                 openWindows),
      title_(title),
      message_(message),
      extraHeight_(MessageOverflow(ui, message)) {
    setObjectName(kObjectName);
    // Screen readers announce it as an alert, with its title and message.
    SetAnnouncedAsAlert(true);
    setAccessibleName(title);
    setAccessibleDescription(message);
    LastTitleStore() = title;
    LastMessageStore() = message;
    ReportNoticeForTests(title, message);
}

int CAttentionDlg::Show(UiState& ui, const LanguageTable& language, const QString& title,
                        const QString& message, QWidget* parent, OpenWindowList* openWindows) {
    CAttentionDlg dlg(ui, language, title, message, parent, openWindows);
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
    // One line stands on the classic band (40-60); a message too long for
    // it wraps, and its lines are centred on the same middle, between the
    // title line and the button, instead of losing their end. One that needs
    // more rows than that has them: the notice grew by extraHeight_.
    Rect band = Scaled(0, kMessageTop, kWidth, kMessageBottom);
    const int wrapped = S(WrappedHeight(ui(), message_));
    if (extraHeight_ > 0) {
        band = Scaled(kMessageMargin, kGrownTop, kWidth - kMessageMargin,
                      kWrappedBottom + extraHeight_);
    } else if (wrapped > band.height()) {
        band = Scaled(kMessageMargin, 0, kWidth - kMessageMargin, 0);
        band.top = std::max(S(kWrappedTop), S(50) - wrapped / 2);
        band.bottom = std::min(S(kWrappedBottom), band.top + wrapped);
    }
    AddText(2013, band, message_, kMessageColour,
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
