// RadioGroup: radio buttons that exclude one another, as consecutive bits of
// the program-wide radio word (UiState::radioState), one bit per member in
// the order the members are listed. The window that creates the buttons
// defines its groups and hands each button its group; the toolkit knows no
// identifier of its own.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace vantor {

class RadioGroup {
public:
    static constexpr int kMaxMembers = 8;

    // No group: a button with it follows its own state only.
    constexpr RadioGroup() = default;
    // Members `ids` own bits firstBit, firstBit + 1, ... of the radio word.
    constexpr RadioGroup(int firstBit, std::initializer_list<int> ids) : firstBit_(firstBit) {
        for (int id : ids)
            if (count_ < kMaxMembers)
                ids_[static_cast<std::size_t>(count_++)] = id;
    }

    constexpr bool Empty() const { return count_ == 0; }
    // The bit of member `id`; false when `id` is no member.
    constexpr bool BitOf(int id, int* bit) const {
        for (int i = 0; i < count_; ++i)
            if (ids_[static_cast<std::size_t>(i)] == id) {
                *bit = firstBit_ + i;
                return true;
            }
        return false;
    }
    constexpr std::uint32_t Mask() const {
        std::uint32_t mask = 0;
        for (int i = 0; i < count_; ++i)
            mask |= 1u << (firstBit_ + i);
        return mask;
    }
    // `word` with the group's bits cleared and the bit of `id` set; `word`
    // unchanged when `id` is no member.
    constexpr std::uint32_t Select(std::uint32_t word, int id) const {
        int bit = 0;
        return BitOf(id, &bit) ? (word & ~Mask()) | (1u << bit) : word;
    }
    constexpr bool Selected(std::uint32_t word, int id) const {
        int bit = 0;
        return BitOf(id, &bit) && (word & (1u << bit)) != 0;
    }

private:
    int firstBit_ = 0;
    int count_ = 0;
    std::array<int, kMaxMembers> ids_{};
};

}  // namespace vantor
