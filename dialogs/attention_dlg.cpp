#include "dialogs/attention_dlg.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/draw_text.h"
#include "platform/modal_answers.h"

namespace vantor {

namespace {

const QString kObjectName = QStringLiteral("CAttentionDlg");
constexpr Colour kTitleColour = makeColour(82, 146, 254);
constexpr Colour kMessageColour = makeColour(180, 180, 180);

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
                             const QString& message, QWidget* parent)
    : CAuxDialog(ui, language, parent, 319, 102, QStringLiteral("skins\\Frame_warning.bmp")),
      title_(title),
      message_(message) {
    setObjectName(kObjectName);
    LastTitleStore() = title;
    LastMessageStore() = message;
    ReportNoticeForTests(title, message);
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
    AddCaptionButton(kConfirmId, Scaled(240, 70, 309, 90), 4);
    // The title line shows the title the caller passes (every caller passes
    // one from the language table), so a notice says what it is about.
    AddText(2012, TitleLine(175), title_, kTitleColour, dt::kSingleLine | dt::kVCenter);
    // One line stands on the classic band (40-60); a message too long for
    // it wraps, and its lines are centred on the same middle, between the
    // title line and the button, instead of losing their end.
    Rect band = Scaled(0, 40, 319, 60);
    const int wrapped = QFontMetrics(MakeFont(ui().font))
                            .boundingRect(QRect(0, 0, S(303), S(200)),
                                          Qt::TextWordWrap | Qt::AlignHCenter, message_)
                            .height();
    if (wrapped > band.height()) {
        band = Scaled(8, 0, 311, 0);
        band.top = std::max(S(26), S(50) - wrapped / 2);
        band.bottom = std::min(S(69), band.top + wrapped);
    }
    AddText(2013, band, message_, kMessageColour,
            dt::kEditControl | dt::kWordBreak | dt::kVCenter | dt::kCenter);
}

LResult CAttentionDlg::WindowProc(unsigned msg, WParam first, LParam last) {
    if (msg == kConfirmId && last == ev::kClicked) {
        EndWith(kIdOk);
        return 0;
    }
    return CAuxDialog::WindowProc(msg, first, last);
}

}  // namespace vantor
