// CMacroManagerDlg: the library file: loaded when the window opens, saved on
// the saver thread after every change, imported from and exported to files
// the user picks.
#include <QDir>
#include <QFileInfo>

#include "macro/macro_library_file.h"
#include "macrownd/macro_manager_dlg.h"
#include "macrownd/macro_texts.h"
#include "platform/file_dialog.h"

namespace vantor {

namespace {

const QString kFilter = QStringLiteral("mlf file (*.mlf)");
const QString kExtension = QStringLiteral("mlf");

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

}  // namespace

void CMacroManagerDlg::LoadLibrary() {
    // As at start-up: a damaged file is kept beside itself before the
    // manager starts empty, so closing cannot write over the only copy.
    const MacroFileResult result = loadMainMacroLibrary(library_, libraryFile_);
    if (!result && result.keptDamaged)
        damagedNotice_ = PathText(result.keptCopy.path);
}

void CMacroManagerDlg::SaveLibrary() {
    saver_.save({FileText{libraryFile_, formatMacroLibrary(library_)}});
}

void CMacroManagerDlg::Import() {
    const QString chosen =
        FileDialog::getOpenFileName(this, Text(macro_text::kImport), QDir::currentPath(), kFilter);
    if (chosen.isEmpty())
        return;
    // The import writes the library file itself: the saves queued before it
    // must not land after it.
    saver_.drain();
    const MacroFileResult result = importMacroLibrary(library_, ToPath(chosen), libraryFile_);
    if (!result) {
        NoticeText(macro_text::kImportFailed, QDir::toNativeSeparators(chosen));
        return;
    }
    RefreshLists();
    if (!result.rewritten)
        NoticeText(macro_text::kSaveFailed, PathText(libraryFile_));
}

void CMacroManagerDlg::Export() {
    QString chosen =
        FileDialog::getSaveFileName(this, Text(macro_text::kExport), QDir::currentPath(), kFilter);
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QLatin1Char('.') + kExtension;
    if (!saveMacroLibrary(library_, ToPath(chosen)))
        NoticeText(macro_text::kExportFailed, QDir::toNativeSeparators(chosen));
}

}  // namespace vantor
