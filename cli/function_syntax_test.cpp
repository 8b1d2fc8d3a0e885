/*
 * Checks that every button function form survives assignment and description, that macros are
 * found by SET/NAME even when set names hold a slash, that bad forms are refused without touching
 * the profile, and how the global options are split from the command's arguments. The fixture
 * resets profile 0 to its defaults and builds a two-set macro library.
 */
#include "cli/function_syntax.h"

#include <gtest/gtest.h>

#include "cli/ctl_error.h"
#include "cli/global_options.h"
#include "edit/function_tables.h"
#include "model/profile_defaults.h"
#include "model/profile_test_support.h"

namespace vantor::ctl {
namespace {

class FunctionSyntax : public ::testing::Test {
protected:
    FunctionSyntax() {
        resetProfileDefaults(p, 0, language, kDefaultSensor);
        // The first set, whose name describeFunction puts in front of every macro.
        MacroSet& first = macros.appendSet(u"Games");
        first.appendMacro(u"Burst").appendAction(MacroAction{{0x41, 0, 0, 0}});
        // A set name holding a slash, for the split search in macro().
        macros.appendSet(u"Work/Office").appendMacro(u"Sign");
    }
    // Slot 2 by default, away from slot 0, which holds the only left click.
    bool assign(const std::string& f, int slot = 2) {
        return assignFunction(p, slot, f, macros, language).accepted();
    }
    std::string described(int slot = 2) {
        return describeFunction(p.keys[static_cast<std::size_t>(slot)], language, macros);
    }

    LanguageTable language = vantor::test::testLanguage();
    MacroLibrary macros;
    ProfileSettings p;
};

TEST_F(FunctionSyntax, EveryFormReadsBackAsItWasWritten) {
    for (const edit::FunctionEntry& e : edit::fixedFunctions()) {
        ASSERT_TRUE(assign(std::string(e.key))) << e.key;
        EXPECT_EQ(described(), e.key);
    }
    for (const std::string f : {"fire:5:0", "fire:255:255", "key:Ctrl+Shift+A", "key:Alt+F4",
                                "key:Win+D", "key:Ctrl", "key:Page Up"}) {
        ASSERT_TRUE(assign(f)) << f;
        // Those two codes are also fixed entries, so they read back by their menu names.
        if (f != "key:Alt+F4" && f != "key:Win+D") {  // those are menu entries
            EXPECT_EQ(described(), f);
        }
    }
    ASSERT_TRUE(assign("KEY:ctrl+shift+a")) << "names ignore case";
    // Prefix, modifiers and key name ignore case: this stores the same code as Ctrl+Shift+A.
    EXPECT_EQ(p.keys[2].code, (KeyCode{0x70, 0x03, 0x04}));
}

TEST_F(FunctionSyntax, MacrosComeFromTheFirstSetByName) {
    ASSERT_TRUE(assign("macro:Games/Burst"));
    EXPECT_EQ(p.keys[2].code, (KeyCode{0x90, 0, 0}));
    EXPECT_EQ(described(), "macro:Games/Burst") << "read back as it is written";
    const ProfileSettings before = p;
    // Both parts name library entries, but in the second set; the refusal message has to mention
    // the first set.
    const auto r = assignFunction(p, 2, "macro:Work/Office/Sign", macros, language);
    EXPECT_NE(r.message.find("first set"), std::string::npos) << r.message;
    EXPECT_FALSE(assign("macro:Games/Nothing"));
    // Without a slash no split is tried and the macro is refused.
    EXPECT_FALSE(assign("macro:Burst"));
    // None of the refused assignments changed the profile.
    EXPECT_EQ(p, before);
}

TEST_F(FunctionSyntax, MalformedFunctionsAreRefusedAndChangeNothing) {
    const ProfileSettings before = p;
    // Covers empty text, unknown names, a rapid fire the rule refuses, a missing count,
    // non-numbers, an empty key, two keys, unknown key names and the raw code form, which
    // assignFunction does not read.
    for (const std::string f : {"", "lefty", "fire:4:1", "fire:50", "fire:a:b",
                                "key:", "key:Ctrl+A+B", "key:Shift_L", "key:Nokey", "code:100100"})
        EXPECT_FALSE(assign(f)) << f;
    EXPECT_FALSE(assign("disable", 0)) << "the only left click";
    EXPECT_EQ(p, before);
}

TEST(GlobalOptions, OptionsBeforeTheCommandAndTheirErrors) {
    const GlobalOptions o =
        parseGlobalOptions({"--config-dir", "/tmp/x", "--device=sim:receiver", "--sensor", "0x3370",
                            "--trace", "dpi", "1", "--json", "apply", "--all"});
    EXPECT_EQ(o.configDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(o.device, DeviceChoice::Sim);
    EXPECT_EQ(o.simLink, SimLink::Receiver);
    EXPECT_EQ(o.simSensor, 0x3370);
    EXPECT_TRUE(o.trace);
    // Global options are taken wherever they stand; the rest, "--all" included, stays in order in
    // args.
    EXPECT_TRUE(o.json) << "global options are taken after the command too";
    EXPECT_EQ(o.command, "dpi");
    EXPECT_EQ(o.args, (std::vector<std::string>{"1", "apply", "--all"}))
        << "every other option belongs to the command";
    EXPECT_EQ(parseGlobalOptions({"show", "--device", "sim:none"}).simLink, SimLink::None);
    EXPECT_THROW(parseGlobalOptions({"show", "--sensor", "3335"}), CtlError)
        << "the same checks after the command";

    // Each bad command line must fail as a usage error with a message; a parse that returns is
    // itself a test failure.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--sensor", "3335", "status"},
          {"--device", "sim", "--sensor", "1234", "status"},
          {"--device", "usb"},
          {"--device", "sim:wifi"},
          {"--config-dir"},
          {"--config-dir", "a", "--config-dir", "b"},
          {"--frobnicate"}}) {
        try {
            parseGlobalOptions(bad);
            ADD_FAILURE() << bad[0] << " accepted";
        } catch (const CtlError& e) {
            EXPECT_EQ(e.code, kExitUsage);
            EXPECT_FALSE(e.message.empty());
        }
    }
}

}  // namespace
}  // namespace vantor::ctl
