/*
 * Builds and paints the gallery window. The constructor sizes the window from the layout constants
 * and loads its frame. CreateControls adds the title buttons, hands the button and value families
 * to CreateButtonExhibits and CreateValueExhibits, then adds one push button per picture family.
 * DrawWindow paints the background, frame, panels and titles, then the scenery and the mouse
 * picture, and the controls last so they sit on top. OpenPopups and OpenMenuPopups create popup
 * windows with new, place them in layout units around the window, and return them in a vector. L
 * turns layout coordinates into a scaled Rect.
 */
#include "tools/gallery/gallery_dlg.h"

#include <QPainter>
#include <string>

#include "model/polling_rate.h"
#include "platform/draw_text.h"
#include "platform/image_load.h"
#include "tools/gallery/gallery_macro_dlg.h"
#include "tools/gallery/gallery_menu.h"
#include "ui/image_button.h"
#include "ui/item_popup.h"
#include "ui/popup_menus.h"

namespace vantor {

namespace {

// Same path form as in the button file, but it takes a Latin-1 C string.
QString Skin(const char* name) {
    return QStringLiteral("skins\\") + QLatin1String(name);
}

}  // namespace

// The window size is the layout size passed through S. The skins/resources folder is added to
// ui.resources before frame bitmap resource 364 is loaded.
CGalleryDlg::CGalleryDlg(UiState& ui, const LanguageTable& language)
    : CDlgBase(ui, nullptr), language_(language) {
    setObjectName(QStringLiteral("CGalleryDlg"));
    SetWindowSize(S(kLayoutWidth), S(kLayoutHeight));
    ui.resources.Add(ui.appFolder + QStringLiteral("skins/resources"));
    LoadFrameBitmapResource(364);
}

// The table's entry is returned as long as it is not empty. Otherwise the fallback is read as
// UTF-8, so a missing translation still shows text.
QString CGalleryDlg::Text(int entry, const char* fallback) const {
    const std::u16string& t = language_[entry];
    return t.empty() ? QString::fromUtf8(fallback) : QString::fromStdU16String(t);
}

// Right and bottom are edges, not widths. Each of the four values is scaled separately through S.
Rect CGalleryDlg::L(int left, int top, int right, int bottom) const {
    return {S(left), S(top), S(right), S(bottom)};
}

// The client rectangle goes unused; every position comes from layout coordinates through L.
void CGalleryDlg::CreateControls(const Rect&) {
    // Title bar.
    AddControl(std::make_unique<CImageButton>(this, 2002, L(1072, 12, 1087, 27), QString()))
        ->LoadImages(Skin("min_nr.png"), Skin("min_ov.png"));
    // The exit button sits just right of the minimise button, with a 5-unit gap (1087 to 1092).
    AddControl(std::make_unique<CImageButton>(this, 2001, L(1092, 12, 1107, 27), QString()))
        ->LoadImages(Skin("exit_nr.png"), Skin("exit_ov.png"));

    // The two exhibit families are added between the title buttons and the push buttons.
    CreateButtonExhibits();
    CreateValueExhibits();

    // Push buttons of every picture family.
    AddControl(std::make_unique<CImageButton>(this, 2062, L(71, 335, 231, 359),
                                              QStringLiteral("Macro manager")))
        ->LoadImages(Skin("button1_nr.png"), Skin("button1_ov.png"));
    AddControl(
        std::make_unique<CImageButton>(this, 2012, L(520, 699, 600, 721), QStringLiteral("New")))
        ->LoadImages(Skin("button3_nr.png"), Skin("button3_ov.png"));
    AddControl(
        std::make_unique<CImageButton>(this, 2013, L(610, 699, 690, 721), QStringLiteral("Delete")))
        ->LoadImages(Skin("button3_nr.png"), Skin("button3_ov.png"));
    AddControl(std::make_unique<CImageButton>(this, 3330, L(877, 590, 1077, 614),
                                              QStringLiteral("Mouse settings")))
        ->LoadImages(Skin("button4_nr.png"), Skin("button4_ov.png"));
    AddControl(std::make_unique<CImageButton>(this, 2071, L(470, 700, 490, 720), QString()))
        ->LoadImages(Skin("add_nr.png"), Skin("add_ov.png"));
    AddControl(
        std::make_unique<CImageButton>(this, 2045, L(880, 700, 949, 720), QStringLiteral("Reset")))
        ->LoadImages(Skin("button2_nr.png"), Skin("button2_ov.png"));
    AddControl(std::make_unique<CImageButton>(this, 3502, L(960, 700, 1029, 720),
                                              QStringLiteral("Profiles")))
        ->LoadImages(Skin("button2_nr.png"), Skin("button2_ov.png"));
    // The caption is language entry 4, with "OK" as the fallback.
    AddControl(std::make_unique<CImageButton>(this, 2047, L(1040, 700, 1109, 720), Text(4, "OK")))
        ->LoadImages(Skin("button2_nr.png"), Skin("button2_ov.png"));
}

// The bar picture is stretched from left to right and is 25 units tall. The title starts 12 units
// in and is centred vertically. If the picture fails to load, the text is still drawn on the
// background.
void CGalleryDlg::DrawSectionTitle(QPainter& p, int left, int top, int right,
                                   const QString& title) {
    QImage bar;
    if (LoadImageFile(ResolvePath(ui().appFolder, Skin("header2_nr.png")), bar, scale()))
        p.drawImage(QRect(S(left), S(top), S(right - left), S(25)), bar);
    p.setFont(MakeFont(ui().font));
    p.setPen(QColor(255, 255, 255));
    DrawText(p, title, L(left + 12, top, right, top + 25), dt::kSingleLine | dt::kVCenter);
}

// Order matters: each later layer paints over the earlier ones, and DrawControls comes last so the
// controls stay on top.
void CGalleryDlg::DrawWindow(QPainter& p, const Rect& client) {
    p.fillRect(client.toQRect(), ToQColor(BackgroundColour()));
    DrawFrameCache(p);
    // Panel backgrounds as the main window draws them.
    QImage panel;
    // If the bitmap fails to load, all six panels are skipped together.
    if (LoadBitmapFile(ResolvePath(ui().appFolder, Skin("Frame_Lighting_Setting.bmp")), panel,
                       nullptr, scale())) {
        // The same bitmap is stretched into each of the six panel rectangles.
        const Rect panels[] = {L(36, 62, 266, 296),  L(36, 326, 266, 369),  L(36, 423, 266, 505),
                               L(36, 545, 266, 685), L(846, 62, 1108, 258), L(846, 288, 1108, 468)};
        for (const Rect& r : panels)
            p.drawImage(r.toQRect(), panel);
    }
    DrawSectionTitle(p, 36, 37, 266, QStringLiteral("Buttons"));
    DrawSectionTitle(p, 36, 398, 266, QStringLiteral("Battery"));
    DrawSectionTitle(p, 36, 520, 266, QStringLiteral("Power"));
    DrawScenery(p);
    QImage mouse;
    // The mouse picture comes from a subfolder of the skins, so the backslash separator appears
    // inside the name as well.
    if (LoadImageFile(ResolvePath(ui().appFolder, Skin("mouse\\mouse_nr.png")), mouse, scale()))
        p.drawImage(L(457, 171, 672, 569).toQRect(), mouse);
    DrawControls(p, client);
}

// NumberedRows turns the plain captions into menu rows; placement and creation are left to
// OpenGalleryMenu.
void CGalleryDlg::OpenItemPopup(std::vector<CWndPopup*>& popups, CItemPopup* popup, int x, int y,
                                unsigned message, const QStringList& rows) {
    OpenGalleryMenu(*this, popups, popup, x, y, message, NumberedRows(rows));
}

// Five popups are created with new, and the caller receives the pointers in creation order.
std::vector<CWndPopup*> CGalleryDlg::OpenPopups() {
    std::vector<CWndPopup*> popups;
    // The window's top-left corner on screen. Only the profile popup uses it, because that popup
    // is created directly with screen coordinates instead of through OpenGalleryMenu.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    // rows defaults to empty, so a popup opened without captions gets no numbered rows.
    auto open = [&](CItemPopup* popup, int x, int y, unsigned message,
                    const QStringList& rows = {}) {
        OpenItemPopup(popups, popup, x, y, message, rows);
    };
    QStringList categories;
    for (const char* c : {"Left click", "Right click", "Middle click", "Forward", "Back", "DPI",
                          "Rapid fire", "Disable", "Macro", "Key combination", "Multimedia",
                          "Office", "Windows", "Profile", "Lighting"})
        categories << QString::fromLatin1(c);
    // The popups carry the message numbers the main window gives them.
    const CategoryMenuMessages categoryMessages{1029, 1033, 1040, 1048, 1043,
                                                1160, 1157, 1062, 1035};
    // Fifteen category captions plus the nine message numbers in CategoryMenuMessages.
    open(new CComboPopup(ui(), categories, categoryMessages), 244, 81, 1027);
    open(new CDPIPopup(ui(), 1042), 405, 191, 1041,
         {QStringLiteral("DPI loop"), QStringLiteral("DPI +"), QStringLiteral("DPI -")});
    open(new CComboLightingPopup(ui(), 1146), 880, 322, 1145,
         {QStringLiteral("Breathing"), QStringLiteral("Neon"), QStringLiteral("Wave"),
          QStringLiteral("Off")});
    // The profile popup is built by hand: item pictures first, then Create with a screen rectangle
    // offset from origin, then five item texts, then Redraw, before it joins the list.
    auto* profiles = new CComboProfilePopup(ui(), 1126, QStringLiteral("Default"),
                                            QStringLiteral("[+] Add a profile"));
    profiles->LoadItemImages(Skin("header2_nr.png"), Skin("header2_ov.png"), Skin("header2_nr.png"),
                             Skin("header2_ov.png"));
    profiles->Create(
        this, {origin.x() + S(580), origin.y() + S(470), origin.x() + S(810), origin.y() + S(680)},
        1125, 0);
    // Texts go to items 1 through 5.
    for (int k = 1; k <= 5; ++k)
        profiles->SetItemText(k, QStringLiteral("Profile %1").arg(k));
    profiles->Redraw();
    popups.push_back(profiles);
    // The profile slot menu, as a right click on a slot tab opens it.
    open(new CProfileRKeyPopup(ui(), 1165), 296, 550, 1164,
         {QStringLiteral("Import profile"), QStringLiteral("Export profile"),
          QStringLiteral("Rename profile"), QStringLiteral("Remove profile")});
    return popups;
}

// Each row is the function's language entry, or its key when the entry is empty.
// std::string(entry.key) makes a terminated copy that lives until Text has read it.
QStringList CGalleryDlg::MenuTexts(edit::FunctionMenu menu) const {
    QStringList rows;
    for (const edit::FunctionEntry& entry : edit::menuFunctions(menu))
        rows << Text(entry.languageEntry, std::string(entry.key).c_str());
    return rows;
}

// step is 175, so the menus start at x = 40, 215, 390 and 565. The macro-set menu follows at 40 +
// 700 - 14 = 726, which is exactly the right edge of the library menu (565 + 161).
std::vector<CWndPopup*> CGalleryDlg::OpenMenuPopups() {
    std::vector<CWndPopup*> popups;
    // Side by side, one popup width (161) and a gap apart.
    const int step = 161 + 14;
    OpenItemPopup(popups, new CMultimediaPopup(ui(), 1045), kMenuLeft, kMenuTop, 1051,
                  MenuTexts(edit::FunctionMenu::Multimedia));
    OpenItemPopup(popups, new COfficePopup(ui(), 1162), kMenuLeft + step, kMenuTop, 1052,
                  MenuTexts(edit::FunctionMenu::Office));
    OpenItemPopup(popups, new CWindowsManagePopup(ui(), 1159), kMenuLeft + 2 * step, kMenuTop, 1053,
                  MenuTexts(edit::FunctionMenu::Windows));
    // The macro library menu: the manager's entry, then the sets of the
    // sample library, each opening its macros; the first set's are open.
    const MacroLibrary library = GallerySampleLibrary();
    // Row 0 is the manager's entry, then an empty row that acts as a separator. The sets follow
    // with codes 1, 2, 3, each flagged true to open its macros.
    std::vector<MenuRow> sets{{QStringLiteral("Create New Macro Set"), 0}, {}};
    int code = 1;
    for (const MacroSet& set : library.sets())
        sets.push_back({QString::fromStdU16String(set.name), code++, true});
    OpenGalleryMenu(*this, popups, new CMacroLibraryPopup(ui(), {1047, 1050, 1052, 1053}),
                    kMenuLeft + 3 * step, kMenuTop, 1053, sets);
    QStringList macros;
    // The first set of the sample library, "Shooter", gives twelve macro names.
    for (const Macro& macro : library.sets().front().macros())
        macros << QString::fromStdU16String(macro.name);
    // 26 units lower than the other menus, and placed against the library menu's right edge.
    OpenItemPopup(popups, new CMacroSetPopup(ui(), 0, 1050), kMenuLeft + 4 * step - 14,
                  kMenuTop + 26, 1052, macros);
    QStringList rates;
    // One row per entry of kPollingRates, in table order.
    for (const PollingRate& rate : kPollingRates)
        rates << QString::fromStdU16String(std::u16string(rate.displayText));
    OpenItemPopup(popups, new CComboPollingRatePopup(ui(), 1136), 880, 420, 1055, rates);
    return popups;
}

}  // namespace vantor
