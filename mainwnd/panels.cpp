// The right column: headers open and close their panels, the headers below
// an open panel move down, and each panel's controls follow their header.
// Also the window's background: the main frame and the framed areas.
#include <QPainter>

#include "mainwnd/control_ids.h"
#include "mainwnd/text_entries.h"
#include "mainwnd/vantor_dlg.h"

#include "platform/draw_text.h"
#include "platform/image_load.h"
#include "ui/check_button.h"
#include "ui/focus_mark.h"

namespace vantor {

using namespace mainwnd;

namespace {

constexpr int kColumnWidth = kHeaderRight - kHeaderLeft;

// Framed areas of the left column: button list, macro manager, battery, power.
struct Area {
    int top;
    int height;
};
constexpr Area kLeftAreas[] = {{62, 234}, {326, 43}, {423, 82}, {545, 140}};
constexpr int kLeftColumn = 36;
constexpr int kLeftWidth = 230;

}  // namespace

LResult CVantorDlg::OnHeaderClicked(Panel panel) {
    auto* header = Control<CCheckButton>(HeaderId(panel));
    if (header == nullptr)
        return 0;
    const PanelSet toggled = header->checked ? openPanels_.with(panel) : openPanels_.without(panel);
    openPanels_ = PanelsAfterHeaderClick(toggled, panel);
    ShowPanels();
    PlaceRightColumn();
    Refresh();
    UpdateLive();
    return 0;
}

QRegion CVantorDlg::LiveRegion() const {
    if (!liveRegion_.isEmpty())
        return liveRegion_;
    const std::vector<CControlBase*>& all = ControlList(0);
    if (all.empty())
        return QRegion(rect());
    // The column spans what its headers and panel controls span across, all
    // the way down: opening and closing panels moves them up and down.
    int left = L(kHeaderLeft, 0, 0, 0).left;
    int right = L(kHeaderRight, 0, 0, 0).left;
    for (const auto& panel : placed_)
        for (const Placed& placed : panel) {
            left = std::min(left, placed.created.left);
            right = std::max(right, placed.created.right);
        }
    QRegion live(QRect(QPoint(left, 0), QPoint(right - 1, height() - 1)));
    for (const CControlBase* control : all)
        live += FocusMarkBounds(control->GetRect(), scale()).toQRect();
    liveRegion_ = live;
    return liveRegion_;
}

void CVantorDlg::ShowPanels() {
    for (Panel panel : kAllPanels) {
        auto* header = Control<CCheckButton>(HeaderId(panel));
        if (header == nullptr)
            continue;
        header->checked = openPanels_.has(panel);
        // A panel whose header is not shown has nothing to open it with.
        const bool shown = header->checked && header->IsVisible();
        for (CControlBase* c : PanelControls(panel))
            c->SetShown(shown);
    }
}

void CVantorDlg::PlaceRightColumn() {
    const HeaderTops tops = RightColumnLayout(openPanels_, LiftOffAvailable());
    for (Panel panel : kAllPanels) {
        const int top = tops.of(panel);
        if (CControlBase* header = GetControl(HeaderId(panel))) {
            const Rect r = L(kHeaderLeft, top, kHeaderRight, top + kHeaderHeight);
            header->SetRect(r.left, r.top, r.right, r.bottom);
        }
        const int dy = S(top - CreationTop(panel));
        for (const Placed& p : placed_[static_cast<std::size_t>(panel)])
            p.control->SetRect(p.created.left, p.created.top + dy, p.created.right,
                               p.created.bottom + dy);
    }
}

void CVantorDlg::DrawFrames(QPainter& p) {
    if (panelFrame_.isNull())
        return;
    for (const Area& a : kLeftAreas)
        DrawStretched(p,
                      L(kLeftColumn, a.top, kLeftColumn + kLeftWidth, a.top + a.height).toQRect(),
                      panelFrame_, QRect(QPoint(0, 0), LayoutSize(panelFrame_)));
    const HeaderTops tops = RightColumnLayout(openPanels_, LiftOffAvailable());
    for (Panel panel : kAllPanels) {
        const CControlBase* header = GetControl(HeaderId(panel));
        if (!openPanels_.has(panel) || header == nullptr || !header->IsDisplayed())
            continue;
        const int top = tops.of(panel) + kHeaderHeight;
        DrawStretched(
            p, L(kHeaderLeft, top, kHeaderLeft + kColumnWidth, top + PanelHeight(panel)).toQRect(),
            panelFrame_, QRect(QPoint(0, 0), LayoutSize(panelFrame_)));
    }
}

void CVantorDlg::DrawWindow(QPainter& p, const Rect& client) {
    p.fillRect(client.toQRect(), ToQColor(BackgroundColour()));
    DrawFrameCache(p);
    // The headers move while the window paints its background.
    PlaceRightColumn();
    DrawFrames(p);
    // The word before the version number.
    p.setFont(MakeFont(ui().font));
    p.setPen(ToQColor(kCaptionNormal));
    DrawText(p, Text(text::kVersion), L(kLeftColumn, 700, 90, 720),
             dt::kRight | dt::kSingleLine | dt::kVCenter);
    DrawControls(p, client);
}

}  // namespace vantor
