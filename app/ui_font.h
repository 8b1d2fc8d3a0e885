// UiFont: the face, height and character set of every skinned text. The
// language file decides it: Chinese texts get the Chinese face, every other
// language gets Tahoma.
#pragma once

#include <string>
#include <string_view>

namespace vantor {

struct UiFont {
    static constexpr int kCharSetAnsi = 0;
    static constexpr int kCharSetDefault = 1;
    static constexpr int kCharSetGb2312 = 134;

    // Before any language file is read.
    std::u16string face = u"宋体";
    int height = 12;
    int charSet = kCharSetGb2312;

    friend bool operator==(const UiFont&, const UiFont&) = default;
};

// The font for a language whose entry 0 is `languageName`: "宋体" at
// 12 x scale, GB2312, when it is exactly "中文"; otherwise "Tahoma" at
// 16 x scale, default character set.
UiFont uiFontForLanguage(std::u16string_view languageName, int scaleFactor);

}  // namespace vantor
