// Every new dialog at scale 1 and 2: each control lies inside its window,
// no two controls that take the pointer overlap (one would hide the other),
// and the dialog is written as a PNG for people to look at
// (build/dialogs/NAME@Nx.png and, in Chinese, NAME_zh@Nx.png, edit boxes
// included).
#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <functional>
#include <memory>

#include "app/ui_font.h"
#include "dialogs/color_palette_dlg.h"
#include "dialogs/dialog_test_support.h"
#include "dialogs/dpi_value_dlg.h"
#include "dialogs/fire_key_dlg.h"
#include "dialogs/firmware_reset_dlg.h"
#include "dialogs/profile_name_dlgs.h"
#include "dialogs/shortcut_dlg.h"
#include "model/profile_defaults.h"
#include "model/text_settings.h"
#include "platform/keyboard_hook_test_keys.h"
#include "ui/check_button.h"
#include "ui/image_button.h"
#include "ui/static_controls.h"

namespace vantor {
namespace {

// Adds a DPI step table and a filled settings model to the shared fixture, so the DPI and profile
// dialogs can be built from ready data.
class DialogRenders : public test::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // Sixty steps where step i holds 2*(i+1): step 0 holds 2 and step 59 holds 120.
        steps.count = 60;
        for (int i = 0; i < steps.count; ++i)
            steps.dpiDiv50[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(2 * (i + 1));
        model.config = AppConfig::defaults(std::filesystem::temp_directory_path());
        // Every profile slot is reset in the loaded language, so the add and edit profile dialogs
        // start from a fully set store.
        for (int n = 0; n < kProfileCount; ++n)
            resetProfileDefaults(model.store.profiles[static_cast<std::size_t>(n)], n, language,
                                 kDefaultSensor);
    }

    // Opens the dialog (without a modal run), checks its layout and writes
    // its picture.
    void Check(const QString& name, CDlgBase& dlg, QSize layoutSize,
               const std::function<void()>& prepare = nullptr) {
        // One test builds many dialogs, so the trace names the dialog behind each failed
        // expectation.
        SCOPED_TRACE(name.toStdString());
        // Create builds the window and its controls without a modal loop, so the checks run at
        // once; prepare then acts on the built controls.
        dlg.Create();
        if (prepare)
            prepare();
        // Layout sizes are in scale-1 units: at scale 2 a 429x140 layout must measure 858x280.
        EXPECT_EQ(dlg.size(), layoutSize * ui.scale);
        const Rect window{0, 0, dlg.width(), dlg.height()};
        const auto& controls = dlg.ControlList(0);
        for (const CControlBase* c : controls) {
            const Rect r = c->GetRect();
            // Right and bottom may equal the window's width and height, so a control ending at x
            // 429 in a 429-wide window passes.
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= window.right &&
                        r.bottom <= window.bottom)
                << "control " << c->id() << " reaches outside the window";
        }
        // Each unordered pair is tested once because j starts after i; a control that ignores the
        // pointer may overlap any other.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const CControlBase* a = controls[i];
                const CControlBase* b = controls[j];
                if (a->IsMouseEnabled() && b->IsMouseEnabled()) {
                    EXPECT_FALSE(a->GetRect().intersects(b->GetRect()))
                        << "controls " << a->id() << " and " << b->id() << " overlap";
                }
            }
        // Confirm and cancel stand side by side, confirm first, in every dialog.
        const auto* confirm =
            dynamic_cast<const CImageButton*>(dlg.GetControl(CDlgBase::kConfirmId));
        const auto* cancel = dynamic_cast<const CImageButton*>(dlg.GetControl(CDlgBase::kCancelId));
        // A dialog whose confirm and cancel are not both image buttons skips the order check.
        if (confirm != nullptr && cancel != nullptr) {
            EXPECT_LT(confirm->GetRect().right, cancel->GetRect().left) << "cancel before confirm";
            EXPECT_EQ(confirm->GetRect().top, cancel->GetRect().top);
        }
        const QString dir = QStringLiteral(VANTOR_RENDER_DIR);
        // mkpath creates the output folder when it is missing and leaves it alone when it exists.
        QDir().mkpath(dir);
        const QImage shot = dlg.grab().toImage();
        // The picture must cover the whole window at the device pixel ratio: at ratio 1 a 429x140
        // dialog gives a 429x140 image.
        EXPECT_EQ(shot.size(), dlg.size() * shot.devicePixelRatio());
        EXPECT_TRUE(shot.save(dir + "/" + name + "@" + QString::number(ui.scale) + "x.png"));
        // The dialog built by Create is ended here, before the next one is built.
        dlg.EndDialog(kIdCancel);
    }

    DpiStepTable steps;
    SettingsModel model;
};

TEST_F(DialogRenders, EachDialogAtBothScalesInBothLanguages) {
    // The empty suffix is English and "_zh" is Chinese, so there are four rounds, each writing one
    // picture per dialog.
    for (const char* suffix : {"", "_zh"}) {
        for (int scale : {1, 2}) {
            // The texts, and the font the language loader picks for them.
            const std::string file = suffix[0] == 0 ? "Lan_EN.txt" : "Lan.txt";
            // The table is cleared before reading, so each round starts from an empty table.
            language.clear();
            ASSERT_TRUE(readLanguageFile(VANTOR_APP_FOLDER "/config/" + file, language));
            // The font is chosen from entry 0 and the scale before ui.scale changes; the dialogs
            // below read both.
            ui.font = uiFontForLanguage(language[0], scale);
            ui.scale = scale;
            const auto name = [&](const char* base) { return QString::fromLatin1(base) + suffix; };
            {
                CDPIValueSettingDlg dlg(ui, language, steps, 15);
                Check(name("dpi_value"), dlg, {429, 140});
            }
            {
                CColorPaletteDlg dlg(ui, language, makeColour(53, 160, 222));
                Check(name("color_palette"), dlg, {500, 291});
            }
            {
                CFireKeyDlg dlg(ui, language, nullptr);
                Check(name("fire_key"), dlg, {429, 140});
            }
            {
                // The shortcut dialog watches keys inside its own window.
                CShortcutDlg dlg(ui, language, nullptr, nullptr, CKeyboardHook::Mode::InWindow);
                Check(name("shortcut"), dlg, {429, 140}, [&] {
                    // Shift ticked and A pressed.
                    static_cast<CCheckButton*>(dlg.GetControl(CShortcutDlg::kShiftId))->checked =
                        true;
                    // A real A key press, so the picture shows a filled shortcut with Shift.
                    test::TapNativeKey(&dlg, test::kXKeyA);
                });
            }
            {
                CAddProfileDlg dlg(ui, language, model);
                Check(name("add_profile"), dlg, {429, 140});
            }
            {
                CFirmwareResetDlg dlg(ui, language, nullptr);
                Check(name("firmware_reset"), dlg, {429, 140}, [&] {
                    // The text keeps the frame's side margins: beside it the
                    // window looks as it does without any text.
                    const QImage with = dlg.grab().toImage();
                    static_cast<CStaticText*>(dlg.GetControl(3001))->SetCaption(QString());
                    const QImage without = dlg.grab().toImage();
                    // The band is 16 pixels per scale on each side, over rows 60 to 107 in scale-1
                    // units (120 to 215 at scale 2).
                    const int band = 16 * scale;
                    for (int y = 60 * scale; y < 108 * scale; ++y)
                        for (int x = 0; x < band; ++x) {
                            ASSERT_EQ(with.pixel(x, y), without.pixel(x, y)) << x << "," << y;
                            const int right = with.width() - 1 - x;
                            ASSERT_EQ(with.pixel(right, y), without.pixel(right, y))
                                << right << "," << y;
                        }
                    // The caption is put back from entry 140, so the saved picture shows the
                    // question.
                    static_cast<CStaticText*>(dlg.GetControl(3001))
                        ->SetCaption(QString::fromStdU16String(language[140]));
                });
            }
            {
                // Profile 1 is named "Work" before the edit dialog reads it.
                setTextValue(model.store.profiles[1], TextSetting::ProfileName, u"Work");
                CEditProfileDlg dlg(ui, language, model, 1);
                Check(name("edit_profile"), dlg, {429, 140});
            }
        }
    }
}

}  // namespace
}  // namespace vantor
