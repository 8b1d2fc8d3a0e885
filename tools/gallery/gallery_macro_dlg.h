// CGalleryMacroDlg: the macro manager's controls on its own frame, bound to
// a small sample macro library: the set box, the macro and action lists with
// their scroll bars, recording and loop controls, the insert-action box and
// the command buttons, so the list views and the manager's popups can be
// judged on the skins.
#pragma once

#include <QString>
#include <vector>

#include "dialogs/aux_dialog.h"
#include "macro/macro_library.h"

namespace vantor {

class CEditBox;
class CWndPopup;

class CGalleryMacroDlg : public CAuxDialog {
public:
    static constexpr int kLayoutWidth = 528;
    static constexpr int kLayoutHeight = 365;
    // The macro shown in the action list: the first macro of the first set.
    static constexpr int kShownMacro = 0;
    // The selected action row.
    static constexpr int kSelectedAction = 3;

    CGalleryMacroDlg(UiState& ui, const LanguageTable& language);
    ~CGalleryMacroDlg() override;

    const MacroLibrary& Library() const { return library_; }

    // The set list below the set box and the insert-action list below its
    // box, as the manager opens them.
    std::vector<CWndPopup*> OpenPopups();
    // The window with its native edit box drawn in.
    QImage RenderWithChildren();

protected:
    void CreateControls(const Rect& client) override;

private:
    void CreateLists();
    void CreateCommands();

    MacroLibrary library_;
    std::unique_ptr<CEditBox> loopCount_;
};

// The sample library: three sets; the first holds more macros than its list
// shows, its first macro more actions than the action list shows.
MacroLibrary GallerySampleLibrary();

}  // namespace vantor
