// The language files the build ships: both load, name their language, pick
// their font and carry every text the program asks for.
#include <gtest/gtest.h>

#include <set>

#include "app/language_loader.h"
#include "app/stdio_file_ex.h"
#include "app/text.h"
#include "tests/support/temp_dir.h"

namespace vantor {
namespace {

using test::TempDir;

namespace fs = std::filesystem;

const fs::path kConfig = VANTOR_BUILT_CONFIG_DIR;

// Every entry the program's windows fetch by number.
std::vector<int> requiredEntries() {
    std::vector<int> n = {1,   2,   4,   5,   26,  33,  34,  42,  140, 141, 144,
                          146, 147, 150, 151, 155, 156, 180, 190, 191, 273};
    for (int range : {20, 85, 100, 170, 238})
        for (int i = 0; i < (range == 100 ? 10 : range == 170 ? 7 : 5); ++i)
            n.push_back(range + i);
    // The macro manager and its dialogs.
    for (int i = 200; i <= 259; ++i)
        if (i != 215 && i != 227 && i != 228)
            n.push_back(i);
    // A profile import's refusals and repair; buttons that lose their macro.
    for (int i = 400; i <= 404; ++i)
        n.push_back(i);
    for (int i = 410; i <= 414; ++i)
        n.push_back(i);
    return n;
}

std::set<int> definedEntries(const LanguageTable& table) {
    std::set<int> out;
    for (int i = 0; i < LanguageTable::kEntryCount; ++i)
        if (!table[i].empty())
            out.insert(i);
    return out;
}

struct Shipped {
    LanguageTable table;
    UiFont font;
    LanguageLoadInfo info;
    bool ok = false;
};

Shipped loadShipped(const char* selector) {
    // The build's selector picks English; the Chinese file is reached through
    // a user folder whose own selector says otherwise.
    TempDir user;
    if (selector) {
        CStdioFileEx f;
        f.Open(user.path() / kLanguageSelectorFileName, CStdioFileEx::kOpenForWrite);
        f.WriteString(std::u16string(u"[ChangeLanguage]\nLanguage=") + fromUtf8(selector) + u"\n");
        f.Close();
    }
    Shipped s;
    s.ok = LoadLanguage({user.path(), kConfig}, 2, s.table, s.font, &s.info);
    return s;
}

TEST(ShippedLanguages, BothLoadCompleteAndAlike) {
    const Shipped en = loadShipped(nullptr);
    const Shipped zh = loadShipped("ZH");
    ASSERT_TRUE(en.ok) << en.info.problem;
    ASSERT_TRUE(zh.ok) << zh.info.problem;
    EXPECT_EQ(en.info.languagePath, kConfig / kEnglishLanguageFileName);
    EXPECT_EQ(zh.info.languagePath, kConfig / kLanguageFileName);
    EXPECT_EQ(en.info.stopLine, 0) << "every line of Lan_EN.txt was read";
    EXPECT_EQ(zh.info.stopLine, 0) << "every line of Lan.txt was read";

    EXPECT_EQ(en.table[0], u"English");
    EXPECT_EQ(zh.table[0], u"中文");
    EXPECT_EQ(en.font, (UiFont{u"Tahoma", 32, 1}));
    EXPECT_EQ(zh.font, (UiFont{u"宋体", 24, 134}));

    for (int n : requiredEntries()) {
        EXPECT_FALSE(en.table[n].empty()) << "English entry " << n;
        EXPECT_FALSE(zh.table[n].empty()) << "Chinese entry " << n;
    }
    EXPECT_EQ(definedEntries(en.table), definedEntries(zh.table))
        << "both languages define the same entries";
    EXPECT_TRUE(en.table[190].ends_with(u": ")) << "the macro prefix keeps its space";
    EXPECT_EQ(en.table[412], u", ") << "the list separator keeps its space";
    // Texts that name a file or a list carry the place for it.
    for (int n : {400, 401, 402, 403, 410, 414}) {
        EXPECT_NE(en.table[n].find(u"%1"), std::u16string::npos) << "English entry " << n;
        EXPECT_NE(zh.table[n].find(u"%1"), std::u16string::npos) << "Chinese entry " << n;
    }
    for (int n = 85; n < 90; ++n)
        EXPECT_EQ(en.table[n], u"Profile " + formatDecimal(n - 84));
}

}  // namespace
}  // namespace vantor
