// LanguageTable: the 500 numbered display texts of the program. Every text a
// user sees is fetched from here by its fixed entry number.
#pragma once

#include <array>
#include <string>

namespace vantor {

class LanguageTable {
public:
    static constexpr int kEntryCount = 500;

    // Entry n, or an empty text for an entry the file did not define or a
    // number outside 0-499.
    const std::u16string& operator[](int n) const {
        static const std::u16string kEmpty;
        return (n >= 0 && n < kEntryCount) ? entries_[static_cast<std::size_t>(n)] : kEmpty;
    }
    void set(int n, std::u16string text) {
        if (n >= 0 && n < kEntryCount)
            entries_[static_cast<std::size_t>(n)] = std::move(text);
    }
    void clear() { entries_.fill({}); }

private:
    std::array<std::u16string, kEntryCount> entries_{};
};

}  // namespace vantor
