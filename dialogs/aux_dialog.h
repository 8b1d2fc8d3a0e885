// CAuxDialog: what the small modal dialogs share. Each is a CDlgBase of a
// fixed layout size with a frame picture drawn (scaled) over its background,
// a close button (2004) and often a cancel button (2011), which the base
// turns into the cancel result, and a confirm button (2010) that each dialog
// handles itself. Texts come from the language table.
#pragma once

#include <QString>
#include <vector>

#include "app/language_table.h"
#include "ui/dlg_base.h"

namespace vantor {

class CImageButton;

// A label of a dialog: drawn with the UI font, never reacting to the mouse.
struct DialogLabel {
    int id;
    Rect rect;
    QString caption;
    Colour colour;
    unsigned format;
};

class CAuxDialog : public CDlgBase {
public:
    // The label with this identifier, or null.
    const DialogLabel* Label(int id) const;

    // layoutWidth × layoutHeight in layout units; frameFile a relative skin
    // path such as "skins\\Frame_common.bmp" (empty: no frame picture).
    CAuxDialog(UiState& ui, const LanguageTable& language, QWidget* parent, int layoutWidth,
               int layoutHeight, QString frameFile);

protected:
    // A layout rectangle multiplied by the layout scale.
    Rect Scaled(int left, int top, int right, int bottom) const;
    // Language table entry n.
    QString Text(int entry) const;

    // Background colour, the frame picture, the labels, then the controls.
    void DrawWindow(QPainter& dc, const Rect& client) override;
    void DrawControls(QPainter& dc, const Rect& clip) override;
    void DrawLabels(QPainter& dc) const;

    // Releases every control's images, then ends the modal run.
    void EndWith(int result);

    CImageButton* AddCloseButton(const Rect& r);
    // A push button captioned with language entry `entry`, text centred.
    CImageButton* AddCaptionButton(int id, const Rect& r, int entry);
    // A label; format holds the text format bits (word ellipsis is added).
    void AddText(int id, const Rect& r, const QString& caption, Colour colour, unsigned format);

private:
    const LanguageTable& language_;
    QString frameFile_;
    int layoutWidth_;
    int layoutHeight_;
    std::vector<DialogLabel> labels_;
};

}  // namespace vantor
