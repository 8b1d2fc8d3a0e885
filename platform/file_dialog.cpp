/*
 * Returns the names Qt's standard open and save dialogs give, unless one was queued with
 * setNextFileName; that name, held in one function-local static, answers only the next open or
 * save call.
 */
#include "platform/file_dialog.h"

#include <QFileDialog>
#include <optional>

namespace vantor {
namespace {

std::optional<QString>& Next() {
    static std::optional<QString> next;
    return next;
}

// Copies before resetting, so the call after this one shows a real dialog.
std::optional<QString> TakeNext() {
    std::optional<QString> v = Next();
    Next().reset();
    return v;
}

}  // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                    const QString& filter) {
    // An empty queued string still counts as queued and comes back as a cancel.
    if (auto next = TakeNext())
        return *next;
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& suggestedPath, const QString& filter) {
    if (auto next = TakeNext())
        return *next;
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

void FileDialog::setNextFileName(const QString& path) {
    Next() = path;
}
bool FileDialog::hasNextFileName() {
    return Next().has_value();
}
void FileDialog::clearNextFileName() {
    Next().reset();
}

}  // namespace vantor
