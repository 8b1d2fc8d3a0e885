// CAuxDialog: what the small modal dialogs share. Each is a CDlgBase of a
// fixed layout size with a frame picture drawn (scaled) over its background,
// a close button (2004) and often a cancel button (2011), which the base
// turns into the cancel result, and a confirm button (2010) that each dialog
// handles itself. Texts come from the language table.
#pragma once

#include <QString>

#include "app/language_table.h"
#include "ui/dlg_base.h"

namespace vantor {

class CImageButton;
class CStaticText;

class CAuxDialog : public CDlgBase {
public:
    // layoutWidth × layoutHeight in layout units; frameFile a relative skin
    // path such as "skins\\Frame_common.bmp" (empty: no frame picture);
    // openWindows: the list the dialog enters while it exists (may be null).
    CAuxDialog(UiState& ui, const LanguageTable& language, QWidget* parent, int layoutWidth,
               int layoutHeight, QString frameFile, OpenWindowList* openWindows = nullptr);

protected:
    // A layout rectangle multiplied by the layout scale.
    Rect Scaled(int left, int top, int right, int bottom) const;
    // The title line of the small frames, beside their mark and over its
    // underline, ending at `right` (layout units).
    Rect TitleLine(int right) const { return Scaled(21, 11, right, 31); }
    // Language table entry n.
    QString Text(int entry) const;
    const LanguageTable& Language() const { return language_; }
    // Shows a notice over this dialog: title and message as given.
    void Notice(const QString& title, const QString& message);

    // Background colour, the frame picture, then the controls.
    void DrawWindow(QPainter& dc, const Rect& client) override;

    // Releases every control's images, then ends the modal run.
    void EndWith(int result);

    CImageButton* AddCloseButton(const Rect& r);
    // A push button captioned with language entry `entry`, text centred.
    CImageButton* AddCaptionButton(int id, const Rect& r, int entry);
    // A static text; format holds the text format bits.
    CStaticText* AddText(int id, const Rect& r, const QString& caption, Colour colour,
                         unsigned format);

private:
    const LanguageTable& language_;
    QString frameFile_;
    int layoutWidth_;
    int layoutHeight_;
};

}  // namespace vantor
