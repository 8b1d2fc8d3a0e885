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
    // path such as "skins\\Frame_common.bmp" (empty: no frame picture).
    CAuxDialog(UiState& ui, const LanguageTable& language, QWidget* parent, int layoutWidth,
               int layoutHeight, QString frameFile);

protected:
    // A layout rectangle multiplied by the layout scale.
    Rect Scaled(int left, int top, int right, int bottom) const;
    // Language table entry n.
    QString Text(int entry) const;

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
