#include "dialogs/attention_dlg.h"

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
    // Centred on the classic one-line band (40-60), with room for a second
    // line: a longer message wraps instead of losing its end.
    AddText(2013, Scaled(8, 34, 311, 68), message_, kMessageColour,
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
