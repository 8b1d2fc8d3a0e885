// CColorPaletteDlg: picks a colour by clicking the palette picture, which is
// the dialog's whole face. A click in one of the two colour areas takes the
// colour of the window's own pixel under the pointer (read from the picture
// the window paints, so no screen capture is needed); the areas' dark
// background is no colour. The caller reads the colour after the confirm
// result and stores it through the DPI or lighting rules.
#pragma once

#include <QImage>
#include <optional>

#include "dialogs/aux_dialog.h"

namespace vantor {

class CColorPaletteDlg : public CAuxDialog {
public:
    // Numbered picture of the palette; the background of its colour areas.
    static constexpr int kPaletteResource = 287;
    static constexpr Colour kAreaBackground = makeColour(15, 15, 15);
    static constexpr int kRedLabelId = 2011;
    static constexpr int kGreenLabelId = 2012;
    static constexpr int kBlueLabelId = 2013;

    CColorPaletteDlg(UiState& ui, const LanguageTable& language, Colour initial,
                     OpenWindowList* openWindows = nullptr, QWidget* parent = nullptr);

    // Runs the dialog: the colour chosen, or nothing when it was cancelled.
    std::optional<Colour> Choose() {
        if (DoModal() != kIdOk)
            return std::nullopt;
        return colour_;
    }
    // The colour shown; after the confirm result, the colour chosen.
    Colour ChosenColour() const { return colour_; }

    // The two colour areas in layout units.
    static bool InColourArea(int layoutX, int layoutY);

protected:
    void CreateControls(const Rect& client) override;
    void DrawWindow(QPainter& p, const Rect& client) override;
    LResult WindowProc(unsigned msg, WParam first, LParam last) override;
    void OnLButtonDown(unsigned flags, int x, int y) override;
    // Enter confirms; Escape is swallowed.
    bool PreTranslateKey(QKeyEvent& event) override;

private:
    // Takes the colour under a press in a colour area; false when the press
    // picked nothing (outside the areas, or on their background).
    bool Pick(int x, int y);
    void ShowComponents();

    Colour colour_;
    QImage palette_;
    CStaticText* components_[3] = {};
};

}  // namespace vantor
