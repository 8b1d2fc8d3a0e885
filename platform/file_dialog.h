// FileDialog: the standard open and save dialogs, with the test hook for the
// file name a person would pick. A queued name is returned at once, without a
// dialog; an empty queued name stands for the person cancelling.
#pragma once

#include <QString>

class QWidget;

namespace vantor {

class FileDialog {
public:
    // filter as Qt writes it: "Profile (*.psf)". Empty result: cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter);
    static QString getSaveFileName(QWidget* parent, const QString& caption,
                                   const QString& suggestedPath, const QString& filter);

    static void setNextFileName(const QString& path);
    static bool hasNextFileName();
    static void clearNextFileName();
};

}  // namespace vantor
