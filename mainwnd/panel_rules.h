// The right column's panels: which ones stay open when a header is opened,
// and where the headers stand for a set of open panels. Both are plain
// functions of the open set, so the window and its tests share them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vantor::mainwnd {

enum class Panel : int { Dpi, Lighting, Pointer, Polling, LiftOff, Debounce };
inline constexpr int kPanelCount = 6;
inline constexpr std::array<Panel, kPanelCount> kAllPanels = {
    Panel::Dpi, Panel::Lighting, Panel::Pointer, Panel::Polling, Panel::LiftOff, Panel::Debounce};

// The header control that opens and closes each panel, and back.
int HeaderId(Panel panel);
std::optional<Panel> PanelOfHeader(int headerId);

class PanelSet {
public:
    constexpr PanelSet() = default;
    constexpr PanelSet(std::initializer_list<Panel> panels) {
        for (Panel p : panels)
            bits_ = static_cast<std::uint8_t>(bits_ | bit(p));
    }
    constexpr bool has(Panel p) const { return (bits_ & bit(p)) != 0; }
    constexpr PanelSet with(Panel p) const { return PanelSet(bits_ | bit(p)); }
    constexpr PanelSet without(Panel p) const { return PanelSet(bits_ & ~bit(p)); }
    constexpr PanelSet without(PanelSet other) const { return PanelSet(bits_ & ~other.bits_); }
    friend constexpr bool operator==(PanelSet, PanelSet) = default;

private:
    constexpr explicit PanelSet(unsigned bits) : bits_(static_cast<std::uint8_t>(bits)) {}
    static constexpr unsigned bit(Panel p) { return 1u << static_cast<int>(p); }
    std::uint8_t bits_ = 0;
};

// The panels open when the window is created.
inline constexpr PanelSet kInitialPanels{Panel::Dpi, Panel::Lighting};

// `open` is the open set after the clicked header toggled. When the clicked
// panel is now open, the others that would not fit are closed; closing a
// header closes nothing else.
PanelSet PanelsAfterHeaderClick(PanelSet open, Panel clicked);

// Header positions in layout units. Every header is 25 high at x 846.
inline constexpr int kHeaderLeft = 846;
inline constexpr int kHeaderRight = 1108;
inline constexpr int kHeaderHeight = 25;
// Where each header is created; its panel's controls are laid out below it
// and move with it.
int CreationTop(Panel panel);
// The height of each panel's framed area under its header: the amount the
// headers below it move down while it is open.
int PanelHeight(Panel panel);

struct HeaderTops {
    std::array<int, kPanelCount> top{};
    int of(Panel p) const { return top[static_cast<std::size_t>(p)]; }
};
// The header positions for a set of open panels. Without the lift-off header
// the pointer header moves up into its place.
HeaderTops RightColumnLayout(PanelSet open, bool liftOffAvailable);

}  // namespace vantor::mainwnd
