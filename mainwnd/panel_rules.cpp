#include "mainwnd/panel_rules.h"

#include "mainwnd/control_ids.h"

namespace vantor::mainwnd {

namespace {

using enum Panel;

// One row of the header table: when `clicked` has just opened and `openPanel`
// is open (rows of one header are tried in order, the first match wins),
// `closes` are closed.
struct HeaderRule {
    Panel clicked;
    Panel openPanel;
    PanelSet closes;
};

constexpr HeaderRule kHeaderRules[] = {
    {Dpi, Lighting, {Polling, Debounce, LiftOff, Pointer}},
    {Dpi, Polling, {LiftOff, Debounce, Pointer}},
    {Dpi, LiftOff, {Debounce, Pointer}},
    {Lighting, Dpi, {Polling, Debounce, LiftOff, Pointer}},
    {Lighting, Polling, {Debounce, LiftOff, Pointer}},
    {Lighting, LiftOff, {Debounce, Pointer}},
    {Pointer, Dpi, {Lighting, LiftOff, Debounce, Polling}},
    {Pointer, Lighting, {Polling, LiftOff, Debounce}},
    {Pointer, Polling, {LiftOff, Debounce}},
    {LiftOff, Dpi, {Lighting, Polling, Debounce, Pointer}},
    {LiftOff, Lighting, {Polling, Debounce, Pointer}},
    {LiftOff, Polling, {Debounce, Pointer}},
    {Polling, Dpi, {Lighting, Debounce, LiftOff, Pointer}},
    {Polling, Lighting, {Debounce, LiftOff, Pointer}},
    {Polling, LiftOff, {Debounce, Pointer}},
};

struct PanelGeometry {
    Panel panel;
    int headerId;
    int creationTop;
    int height;
};

// The headers are created one under the other, 30 units apart; the pointer
// panel is the last in the column, so its height only sizes its frame.
constexpr PanelGeometry kGeometry[kPanelCount] = {
    {Dpi, id::kHeaderDpi, 37, 196},         {Lighting, id::kHeaderLighting, 67, 180},
    {Pointer, id::kHeaderPointer, 187, 80}, {Polling, id::kHeaderPolling, 97, 180},
    {LiftOff, id::kHeaderLiftOff, 127, 85}, {Debounce, id::kHeaderDebounce, 157, 85},
};

constexpr bool GeometryInPanelOrder() {
    for (int i = 0; i < kPanelCount; ++i)
        if (static_cast<int>(kGeometry[i].panel) != i)
            return false;
    return true;
}
static_assert(GeometryInPanelOrder());

const PanelGeometry& geometry(Panel p) {
    return kGeometry[static_cast<std::size_t>(p)];
}

}  // namespace

int HeaderId(Panel panel) {
    return geometry(panel).headerId;
}

std::optional<Panel> PanelOfHeader(int headerId) {
    for (const PanelGeometry& g : kGeometry)
        if (g.headerId == headerId)
            return g.panel;
    return std::nullopt;
}

int CreationTop(Panel panel) {
    return geometry(panel).creationTop;
}

int PanelHeight(Panel panel) {
    return geometry(panel).height;
}

PanelSet PanelsAfterHeaderClick(PanelSet open, Panel clicked) {
    if (!open.has(clicked))
        return open;
    for (const HeaderRule& rule : kHeaderRules) {
        if (rule.clicked == clicked && open.has(rule.openPanel))
            return open.without(rule.closes);
    }
    return open;
}

HeaderTops RightColumnLayout(PanelSet open, bool liftOffAvailable) {
    auto grow = [&](Panel p) { return open.has(p) ? PanelHeight(p) : 0; };
    HeaderTops t;
    auto set = [&](Panel p, int top) { t.top[static_cast<std::size_t>(p)] = top; };
    set(Dpi, CreationTop(Dpi));
    set(Lighting, CreationTop(Lighting) + grow(Dpi));
    set(Polling, CreationTop(Polling) + grow(Dpi) + grow(Lighting));
    set(LiftOff, CreationTop(LiftOff) + grow(Dpi) + grow(Lighting) + grow(Polling));
    // The debounce header is never shown; it keeps its place.
    set(Debounce, CreationTop(Debounce));
    // The pointer header takes the place after the last header that is shown.
    const int pointerBase = liftOffAvailable ? CreationTop(Debounce) : CreationTop(LiftOff);
    set(Pointer,
        pointerBase + grow(Dpi) + grow(Lighting) + grow(Polling) + grow(LiftOff) + grow(Debounce));
    return t;
}

}  // namespace vantor::mainwnd
