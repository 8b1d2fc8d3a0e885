/*
 * Chooses the skinned-text font from a language's name, scaling the height by scaleFactor.
 */
#include "app/ui_font.h"

namespace vantor {

UiFont uiFontForLanguage(std::u16string_view languageName, int scaleFactor) {
    if (languageName == u"中文")
        return UiFont{u"宋体", 12 * scaleFactor, UiFont::kCharSetGb2312};
    return UiFont{u"Tahoma", 16 * scaleFactor, UiFont::kCharSetDefault};
}

}  // namespace vantor
