/*
 * Builds a sample macro library and a macro-manager dialog that shows it. GallerySampleLibrary
 * makes three sets. The dialog keeps its own copy in library_, and the list lambdas read from it.
 * CreateControls adds the title and close button, then CreateLists and CreateCommands. OpenPopups
 * opens the set-list and insert-action menus. RenderWithChildren paints loopCount_, an edit box
 * made outside AddControl, onto the rendered window.
 */
#include "tools/gallery/gallery_macro_dlg.h"

#include <QLineEdit>
#include <QPainter>

#include "platform/draw_text.h"
#include "platform/edit_box.h"
#include "tools/gallery/gallery_menu.h"
#include "ui/check_button.h"
#include "ui/combo_button.h"
#include "ui/image_button.h"
#include "ui/list_views.h"
#include "ui/popup_menus.h"
#include "ui/radio_button.h"
#include "ui/static_controls.h"
#include "ui/vscroll_bar.h"

namespace vantor {

namespace {

QString Skin(const char* name) {
    return QStringLiteral("skins\\") + QLatin1String(name);
}

constexpr Colour kLabel = makeColour(180, 180, 180);
constexpr std::uint8_t kVkR = 0x52;
constexpr std::uint8_t kVkShift = 0x10;

// Adds four actions: the code with false, the hold delay, the code with true, then the gap delay.
void Tap(Macro& m, std::uint8_t code, std::uint32_t holdMs, std::uint32_t gapMs) {
    m.appendAction(makeKey(code, false));
    m.appendAction(makeDelay(holdMs));
    m.appendAction(makeKey(code, true));
    m.appendAction(makeDelay(gapMs));
}

}  // namespace

// The sets are "Shooter" with twelve macros, "Editing" with one, and "MOBA" with one macro that
// has no actions.
MacroLibrary GallerySampleLibrary() {
    MacroLibrary library;
    MacroSet& shooter = library.appendSet(u"Shooter");
    Macro& burst = shooter.appendMacro(u"Burst fire");
    for (int shot = 0; shot < 3; ++shot)
        Tap(burst, macro_code::kMouseLeft, 35, 40);
    // Burst fire ends with these two movements, after three four-action taps, for fourteen actions
    // in all.
    burst.appendAction(makeMovement(macro_code::kMoveY, -6));
    burst.appendAction(makeMovement(macro_code::kWheel, 2));
    Macro& reload = shooter.appendMacro(u"Reload cancel");
    // The R tap is followed by a Shift pair with no delays, six actions in all.
    Tap(reload, kVkR, 20, 120);
    reload.appendAction(makeKey(kVkShift, false));
    reload.appendAction(makeKey(kVkShift, true));
    for (const char16_t* name :
         {u"Quick scope", u"Bunny hop", u"Crouch jump", u"Lean peek", u"Grenade cook",
          u"Weapon swap", u"Knife run", u"Spray control", u"Drop ammo", u"Ping enemy"})
        Tap(shooter.appendMacro(name), macro_code::kMouseRight, 50, 10);
    MacroSet& editing = library.appendSet(u"Editing");
    Tap(editing.appendMacro(u"Copy line"), 0x24, 10, 10);
    library.appendSet(u"MOBA").appendMacro(u"Quick cast");
    return library;
}

// library_ is filled from GallerySampleLibrary, and the list lambdas in CreateLists reach it
// through this.
CGalleryMacroDlg::CGalleryMacroDlg(UiState& ui, const LanguageTable& language)
    : CAuxDialog(ui, language, nullptr, kLayoutWidth, kLayoutHeight,
                 Skin("Frame_Macro_Manager.bmp")),
      library_(GallerySampleLibrary()) {
    setObjectName(QStringLiteral("CGalleryMacroDlg"));
}

CGalleryMacroDlg::~CGalleryMacroDlg() = default;

void CGalleryMacroDlg::CreateControls(const Rect&) {
    AddText(2025, Scaled(16, 0, 300, 30), QStringLiteral("Macro manager"),
            makeColour(255, 255, 255), dt::kSingleLine | dt::kVCenter);
    AddCloseButton(Scaled(500, 8, 515, 23));
    CreateLists();
    CreateCommands();
}

void CGalleryMacroDlg::CreateLists() {
    // Set 0 is "Shooter"; the set box, the macro list and the action list all show it.
    const MacroSet& set = *library_.setAt(0);
    AddText(2026, Scaled(16, 38, 184, 56), QStringLiteral("Macro set"), kLabel,
            dt::kSingleLine | dt::kVCenter);
    auto* setBox = AddControl(std::make_unique<CComboButton>(
        this, 1037, 2014, Scaled(16, 58, 184, 80), QString(), QString::fromStdU16String(set.name)));
    setBox->LoadImages(Skin("combo3_nr.png"), Skin("combo3_ov.png"));
    setBox->SetMargins(S(8), S(22));
    setBox->popupOpen = true;

    AddText(2027, Scaled(16, 86, 184, 104), QStringLiteral("Macros"), kLabel,
            dt::kSingleLine | dt::kVCenter);
    auto* macros = AddControl(std::make_unique<CEditShowList>(this, Scaled(16, 106, 170, 286)));
    // The two lambdas give the row count of a set and the name in a row. A missing set gives 0
    // rows, and a missing set or macro gives an empty name.
    macros->Bind({[this](int s) {
                      const MacroSet* set = library_.setAt(static_cast<std::size_t>(s));
                      return set != nullptr ? static_cast<int>(set->macroCount()) : 0;
                  },
                  [this](int s, int row) {
                      const MacroSet* set = library_.setAt(static_cast<std::size_t>(s));
                      const Macro* m =
                          set != nullptr ? set->macroAt(static_cast<std::size_t>(row)) : nullptr;
                      return m != nullptr ? QString::fromStdU16String(m->name) : QString();
                  }});
    macros->SelectSet(0);
    macros->selectedRow = kShownMacro;
    auto* macroScroll = AddControl(
        std::make_unique<CVScrollBar>(this, 2021, Scaled(172, 106, 184, 286), QString()));
    macroScroll->LoadArrows();
    // The scroll bar starts at position 0 and takes the visible and total row counts from the list
    // it sits beside.
    macroScroll->SetScrollInfo(0, macros->VisibleRows(), macros->RowCount());

    AddText(2028, Scaled(200, 38, 364, 56), QStringLiteral("Actions"), kLabel,
            dt::kSingleLine | dt::kVCenter);
    auto* actions = AddControl(std::make_unique<CImageShowList>(this, Scaled(200, 58, 350, 286)));
    // The action list shows the macro in row kShownMacro, the same row the macro list marks as
    // selected.
    actions->Bind(set.macroAt(kShownMacro));
    actions->LoadIcons(Skin("macro_up.png"), Skin("macro_down.png"), Skin("macro_time.png"));
    actions->selectedRow = kSelectedAction;
    auto* actionScroll =
        AddControl(std::make_unique<CVScrollBar>(this, 2022, Scaled(352, 58, 364, 286), QString()));
    actionScroll->LoadArrows();
    actionScroll->SetScrollInfo(0, actions->VisibleRows(), actions->RowCount());
}

void CGalleryMacroDlg::CreateCommands() {
    auto* record = AddControl(std::make_unique<CCheckButton>(
        this, 2018, Scaled(384, 58, 464, 80), QStringLiteral("Record"), dt::kCenter));
    record->LoadImages(Skin("macro_record_nr.png"), Skin("macro_record_nr.png"),
                       Skin("macro_record_dn.png"));
    // The two captions are shown according to the check state.
    record->SetTexts(QStringLiteral("Record"), QStringLiteral("Stop"));
    auto* delays = AddControl(
        std::make_unique<CCheckButton>(this, 2017, Scaled(384, 90, 399, 105), QString()));
    delays->LoadImages(Skin("check_nr.png"), Skin("check_ov.png"), Skin("check_dn.png"));
    delays->checked = true;
    AddText(2029, Scaled(404, 88, 516, 107), QStringLiteral("Record delays"), kLabel,
            dt::kSingleLine | dt::kVCenter);

    // The loop types: once, while held, a number of times (with its count).
    AddText(2030, Scaled(384, 116, 516, 134), QStringLiteral("Playback"), kLabel,
            dt::kSingleLine | dt::kVCenter);
    const struct {
        int id;
        const char* label;
    } loops[] = {{2031, "Once"}, {2032, "While held"}, {2033, "Repeat"}};
    constexpr RadioGroup kLoops{13, {2031, 2032, 2033}};
    for (int k = 0; k < 3; ++k) {
        const int y = 138 + 24 * k;
        auto* radio = AddControl(std::make_unique<CRadioButton>(
            this, loops[k].id, Scaled(384, y, 399, y + 15), QString(), kLoops));
        radio->LoadImages(Skin("radio_nr.png"), Skin("radio_ov.png"), Skin("radio_dn.png"));
        // For "Repeat" the label stops at 462, so it ends before the count box that starts at 466.
        const int right = k == 2 ? 462 : 516;  // the count box follows "Repeat"
        AddText(3600 + k, Scaled(404, y - 2, right, y + 17), QString::fromLatin1(loops[k].label),
                kLabel, dt::kSingleLine | dt::kVCenter);
    }
    // "Repeat" (2033) is chosen, which matches the count box showing 5.
    ui().radioState = kLoops.Select(ui().radioState, 2033);
    // The edit box is kept in loopCount_ instead of being added with AddControl, so RenderWindow
    // alone does not include it.
    loopCount_ = std::make_unique<CEditBox>(this, Scaled(466, 185, 496, 203), QStringLiteral("5"));
    loopCount_->SetFont(MakeFont(ui().font));
    loopCount_->SetColours(makeColour(230, 230, 230), makeColour(16, 16, 16));

    // The insert-action box draws from the five-frame strip.
    auto* insert = AddControl(std::make_unique<CComboButton>(
        this, 1166, 2035, Scaled(384, 224, 484, 246), QString(), QStringLiteral("Insert")));
    insert->LoadStrip();
    insert->SetMargins(S(8), S(22));
    insert->popupOpen = true;

    const struct {
        int id;
        const char* text;
        int left, top;
    } buttons[] = {{2012, "New", 16, 294},     {2013, "Delete", 104, 294},
                   {2023, "Edit", 200, 294},   {2024, "Delete", 284, 294},
                   {2010, "Export", 336, 334}, {2011, "Import", 432, 334}};
    // Every button is 80 by 22 and uses the button3 pictures.
    for (const auto& b : buttons) {
        auto* button = AddControl(std::make_unique<CImageButton>(
            this, b.id, Scaled(b.left, b.top, b.left + 80, b.top + 22), QString::fromLatin1(b.text),
            dt::kCenter));
        button->LoadImages(Skin("button3_nr.png"), Skin("button3_ov.png"));
    }
}

std::vector<CWndPopup*> CGalleryMacroDlg::OpenPopups() {
    std::vector<CWndPopup*> popups;
    // The sets report n + 2; adding and deleting a set report 0 and 1.
    std::vector<MenuRow> sets;
    // The set rows report 2, 3 and 4; adding and deleting a set report 0 and 1.
    int code = 2;
    for (const MacroSet& set : library_.sets())
        sets.push_back({QString::fromStdU16String(set.name), code++});
    sets.push_back({});
    sets.push_back({QStringLiteral("[+]Add a Macro Set"), 0});
    sets.push_back({QStringLiteral("[--]Delete a Macro Set"), 1});
    OpenGalleryMenu(*this, popups, new CMacroSetListPopup(ui(), 1055), 16, 80, 1054, sets);

    std::vector<MenuRow> inserts;
    code = 0;
    // Codes 0 to 8 follow the order of the captions.
    for (const char* choice : {"Left click", "Right click", "Middle click", "Delay", "Key",
                               "Move left", "Move right", "Move up", "Move down"})
        inserts.push_back({QString::fromLatin1(choice), code++});
    OpenGalleryMenu(*this, popups, new CComboActionInsertPopup(ui(), 1168), 384, 246, 1167,
                    inserts);
    return popups;
}

// Renders the window, then paints the count box's widget at its own position. When loopCount_ is
// null, this gives the same picture as RenderWindow.
QImage CGalleryMacroDlg::RenderWithChildren() {
    QImage image = RenderWindow();
    QPainter p(&image);
    if (loopCount_)
        loopCount_->widget()->render(&p, loopCount_->widget()->pos());
    return image;
}

}  // namespace vantor
