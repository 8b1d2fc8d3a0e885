// CAuxDialog: what the small modal dialogs share. Each is a CDlgBase of a
// fixed layout size with a frame picture drawn (scaled) over its background,
// a close button (2004) and often a cancel button (2011), which the base
// turns into the cancel result, and a confirm button (2010) that each dialog
// handles itself. Texts come from the language table. A dialog given the
// application's OpenWindowList is listed there while it exists.
#pragma once

#include <QString>
#include <memory>
#include <vector>

class QKeyEvent;

#include "app/language_table.h"
#include "ui/dlg_base.h"

namespace vantor {

class CEditBox;
class CImageButton;
class CStaticText;
class OpenWindowList;

class CAuxDialog : public CDlgBase {
public:
    // layoutWidth × layoutHeight in layout units; frameFile a relative skin
    // path such as "skins\\Frame_common.bmp" (empty: no frame picture);
    // openWindows: the list the dialog enters while it exists (may be null).
    CAuxDialog(UiState& ui, const LanguageTable& language, QWidget* parent, int layoutWidth,
               int layoutHeight, QString frameFile, OpenWindowList* openWindows = nullptr);
    ~CAuxDialog() override;

    // The language entry that names the close button (a picture) for
    // screen readers; the main window's close button shares it.
    static constexpr int kCloseTextEntry = 425;
    // The names of a key capture field (the key combination, a macro
    // action's key) for screen readers: at rest, and waiting for a key.
    static constexpr int kKeyFieldNameEntry = 418;
    static constexpr int kKeyFieldArmedNameEntry = 419;

protected:
    // A layout rectangle multiplied by the layout scale.
    Rect Scaled(int left, int top, int right, int bottom) const;
    // The title line of the small frames, beside their mark and over its
    // underline, ending at `right` (layout units).
    Rect TitleLine(int right) const { return Scaled(21, 11, right, 31); }
    // Language table entry n.
    QString Text(int entry) const;
    const LanguageTable& Language() const { return language_; }
    // The notice (titled with entry 150) showing language entry `entry`.
    // While it is up NoticeOpen() is true, so timers can hold off.
    void ShowNotice(int entry);
    bool NoticeOpen() const { return noticeOpen_; }
    // Enter (either key) or Escape.
    static bool IsEnterOrEscape(const QKeyEvent& event);
    static bool IsEnter(const QKeyEvent& event);
    // Shows a notice over this dialog: title and message as given.
    void Notice(const QString& title, const QString& message);

    // Background colour, the frame picture, the fields, then the controls.
    void DrawWindow(QPainter& dc, const Rect& client) override;
    void DrawUnderControls(QPainter& dc, const Rect& client) override;
    // A dark framed field painted on the frame (behind an edit box or a
    // value the dialog shows).
    void AddField(const Rect& r) { fields_.push_back(r); }

    // Releases every control's images, then ends the modal run.
    void EndWith(int result);

    CImageButton* AddCloseButton(const Rect& r);
    // A push button captioned with language entry `entry`, text centred.
    CImageButton* AddCaptionButton(int id, const Rect& r, int entry);
    // A static text; format holds the text format bits.
    CStaticText* AddText(int id, const Rect& r, const QString& caption, Colour colour,
                         unsigned format);
    // A native single-line edit box on a field, text centred in light grey
    // in the dialog's Tahoma, caret at the end of `text`. The dialog owns it.
    CEditBox* AddEditBox(const Rect& r, const QString& text);

private:
    const LanguageTable& language_;
    QString frameFile_;
    int layoutWidth_;
    int layoutHeight_;
    std::vector<std::unique_ptr<CEditBox>> editBoxes_;
    std::vector<Rect> fields_;
    bool noticeOpen_ = false;
};

}  // namespace vantor
