// The profile add and rename dialogs with real key events in their box: the
// add dialog shows the first hidden profile under the typed name, names that
// are empty or too long are refused with their notice and change nothing,
// spaces are a name, Enter confirms and Escape does not.
#include "dialogs/profile_name_dlgs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <filesystem>

#include "dialogs/dialog_test_support.h"
#include "model/profile_defaults.h"
#include "model/text_settings.h"
#include "platform/edit_box.h"

namespace vantor {
namespace {

using test::Key;
using test::RunModal;

// Starts every test from the default configuration, rooted in the temporary directory, and from
// every profile reset to its defaults.
class ProfileNameDialogs : public test::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        model.config = AppConfig::defaults(std::filesystem::temp_directory_path());
        for (int n = 0; n < kProfileCount; ++n)
            resetProfileDefaults(model.store.profiles[static_cast<std::size_t>(n)], n, language,
                                 kDefaultSensor);
        // Something the add dialog's reset must clear.
        model.store.profiles[2].dpi.levelCodes[0] = 99;
    }
    // Reads a profile's stored name back from the model.
    std::u16string Name(int n) const {
        return textValue(model.store.profiles[static_cast<std::size_t>(n)],
                         TextSetting::ProfileName);
    }
    // Types `text` into the box key by key, after emptying it.
    static void Type(CProfileNameDlg& dlg, const QString& text) {
        // Emptying first means the typed text replaces whatever the box held.
        QLineEdit* edit = dlg.NameBox()->widget();
        edit->selectAll();
        Key(*edit, Qt::Key_Delete);
        for (const QChar c : text)
            Key(*edit, c == u' ' ? Qt::Key_Space : Qt::Key_A, QString(c));
    }

    SettingsModel model;
};

TEST_F(ProfileNameDialogs, AddingShowsTheFirstHiddenProfileUnderTheTypedName) {
    // With two profiles shown, the first hidden profile is index 2.
    ASSERT_EQ(model.config.profileShowCount(), 2);
    CAddProfileDlg dlg(ui, language, model, &openWindows);
    const int result = RunModal(dlg, [&] {
        EXPECT_EQ(dlg.NameBox()->GetText(), QString());
        // A dialog given the list registers itself in it while it runs.
        EXPECT_EQ(openWindows.at(0), &dlg);
        Type(dlg, QStringLiteral("Sniper"));
        test::ClickControl(dlg, CDlgBase::kConfirmId);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(dlg.AddedProfile(), 2);
    EXPECT_EQ(Name(2), u"Sniper");
    // The level code of 99 planted in SetUp must have been reset by the add.
    EXPECT_NE(model.store.profiles[2].dpi.levelCodes[0], 99) << "reset to its defaults";
    // The add reveals one more profile: the show count goes from 2 to 3.
    EXPECT_EQ(model.config.profileShowCount(), 3);
    EXPECT_TRUE(dlg.Result().profilesChanged);
    EXPECT_TRUE(dlg.Result().configChanged);
    EXPECT_EQ(NoticesShown(), 0);

    // Enter twice before the first is handled adds one profile.
    CAddProfileDlg twice(ui, language, model);
    RunModal(twice, [&] {
        Type(twice, QStringLiteral("Spare"));
        // Each Return posts its own confirm. sendPostedEvents delivers both, and the second finds
        // the first already stored, so only index 3 is added and the count goes from 3 to 4.
        Key(*twice.NameBox()->widget(), Qt::Key_Return);
        Key(*twice.NameBox()->widget(), Qt::Key_Return);
    });
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(twice.AddedProfile(), 3);
    EXPECT_EQ(model.config.profileShowCount(), 4);
}

TEST_F(ProfileNameDialogs, EmptyBlankAndTooLongNamesAreRefusedAndSpacesAroundANameAreKept) {
    const SettingsModel before = model;
    CAddProfileDlg dlg(ui, language, model);
    const int result = RunModal(dlg, [&] {
        // Confirming the empty box shows the empty-name notice (147) and keeps the dialog running.
        test::ClickControl(dlg, CDlgBase::kConfirmId);
        EXPECT_TRUE(dlg.IsModalRunning());
        EXPECT_EQ(NoticesShown(), 1);
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(147));

        // A 25-character name gets the too-long notice (148). Neither the profiles nor the
        // configuration change.
        Type(dlg, QString(25, u'x'));
        Key(*dlg.NameBox()->widget(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(dlg.IsModalRunning());
        EXPECT_EQ(NoticesShown(), 2);
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(148));
        EXPECT_EQ(model.store.profiles, before.store.profiles);
        EXPECT_EQ(model.config, before.config);

        // Three spaces are refused as well, which brings the notice count to three.
        Type(dlg, QStringLiteral("   "));
        Key(*dlg.NameBox()->widget(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(dlg.IsModalRunning()) << "a blank name cannot be seen in the list";
        EXPECT_EQ(NoticesShown(), 3);
        // A name with spaces around a letter is accepted and ends the dialog.
        Type(dlg, QStringLiteral("  a "));
        Key(*dlg.NameBox()->widget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(Name(2), u"  a ") << "not trimmed";
}

TEST_F(ProfileNameDialogs, CancellingTheAddDialogLeavesTheCounterAndWithAllShownItSaysSo) {
    const SettingsModel before = model;
    CAddProfileDlg cancel(ui, language, model);
    EXPECT_EQ(RunModal(cancel,
                       [&] {
                           Type(cancel, QStringLiteral("Unused"));
                           // Cancelling after typing a name leaves the configuration and profiles
                           // exactly as they were.
                           test::ClickControl(cancel, CDlgBase::kCancelId);
                       }),
              kIdCancel);
    EXPECT_EQ(model.config, before.config);
    EXPECT_EQ(model.store.profiles, before.store.profiles);
    CAddProfileDlg escape(ui, language, model);
    EXPECT_EQ(RunModal(escape,
                       [&] {
                           Type(escape, QStringLiteral("Unused"));
                           Key(*escape.NameBox()->widget(), Qt::Key_Escape);
                       }),
              kIdCancel);
    EXPECT_EQ(model.config, before.config) << "Escape cancels as the button does";
    EXPECT_EQ(model.store.profiles, before.store.profiles);

    // With the show count at 5, an add is refused with the all-shown notice (143) and the dialog
    // stays open. Closing it leaves AddedProfile at -1.
    model.config.setProfileShowCount(5);
    CAddProfileDlg full(ui, language, model);
    RunModal(full, [&] {
        Type(full, QStringLiteral("Six"));
        test::ClickControl(full, CDlgBase::kConfirmId);
        EXPECT_TRUE(full.IsModalRunning());
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(143));
        test::ClickControl(full, CDlgBase::kCloseId);
    });
    EXPECT_EQ(full.AddedProfile(), -1);
}

TEST_F(ProfileNameDialogs, RenamingStartsFromTheNameAndStoresTheNewOne) {
    setTextValue(model.store.profiles[1], TextSetting::ProfileName, u"Old");
    CEditProfileDlg dlg(ui, language, model, 1);
    const int result = RunModal(dlg, [&] {
        EXPECT_EQ(dlg.NameBox()->GetText(), QStringLiteral("Old"));
        // Emptying the name and pressing Return gives the empty-name notice and keeps the old
        // name.
        Type(dlg, QString());
        Key(*dlg.NameBox()->widget(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(CAttentionDlg::LastMessage(), Entry(147));
        EXPECT_EQ(Name(1), u"Old");
        Type(dlg, QStringLiteral("Work"));
        test::ClickControl(dlg, CDlgBase::kConfirmId);
    });
    EXPECT_EQ(result, kIdOk);
    EXPECT_EQ(Name(1), u"Work");
    EXPECT_TRUE(dlg.Result().profilesChanged);
    // A rename leaves the show count at 2.
    EXPECT_EQ(model.config.profileShowCount(), 2) << "a rename shows nothing new";
}

}  // namespace
}  // namespace vantor
