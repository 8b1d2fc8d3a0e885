/*
 * Implements the two macro-manager list views on one row engine. CListViewBase lays out
 * fixed-height rows from firstVisible and draws the background, the selection fill, an optional
 * per-row extra and the text. It turns keys and Enter into clicks at the centre of a row, while
 * each subclass supplies the row count, text and text rectangle. CEditShowList reads its rows
 * through a bound MacroNameSource for the chosen set and can lay an edit box over the selected
 * row. CImageShowList reads the actions of a bound Macro and draws a release, press or delay icon
 * left of the text; selectedRow and firstVisible are public state that the dialog and these
 * methods both change.
 */
#include "ui/list_views.h"

#include <QPainter>
#include <algorithm>

#include "model/macro_action_text.h"
#include "platform/draw_text.h"
#include "ui/dlg_base.h"

namespace vantor {

CListViewBase::CListViewBase(CDlgBase* owner, int id, const Rect& rect)
    : CControlBase(owner, id, rect, QString(), true, true, false, true) {}

int CListViewBase::VisibleRows() const {
    // Adds ten scaled units before dividing, so a cut-off last row counts once at least half of it
    // shows: a 195-unit list at scale 1 gives (195 + 10) / 20 = 10 rows, a 189-unit list gives 9.
    return (rect_.height() + 10 * scale()) / RowHeight();
}

int CListViewBase::RowAt(int y) const {
    if (y < rect_.top)
        return -1;
    // Rows are counted from firstVisible, so with firstVisible 5 and a 20-unit row height, y = top
    // + 45 is row 7; a point below the last existing row gives -1.
    const int row = firstVisible + (y - rect_.top) / RowHeight();
    return row < RowCount() ? row : -1;
}

bool CListViewBase::OnMouseMove(unsigned, int x, int y) {
    return ButtonMove(x, y);
}

// A release over the list after a press on it reports a click.
bool CListViewBase::OnLButtonUp(unsigned, int x, int y) {
    bool clicked = false;
    const bool changed = ButtonUp(x, y, &clicked);
    if (clicked)
        Notify(id_, 0, ev::kClicked);
    return changed;
}

bool CListViewBase::Activate() {
    // Only a selected row that lies inside the VisibleRows window is activated; with no selection,
    // a row scrolled away or a disabled list, nothing is sent and false is returned.
    if (disabled_ || selectedRow < firstVisible || selectedRow >= RowCount() ||
        selectedRow >= firstVisible + VisibleRows())
        return false;
    // Centre of the selected row: with top 100, firstVisible 2, selectedRow 4 and scale 1, y = 100
    // + 2 * 20 + 10 = 150.
    const int y = rect_.top + (selectedRow - firstVisible) * RowHeight() + RowHeight() / 2;
    owner_->KeyClick(this, (rect_.left + rect_.right) / 2, y, true);
    // After the owner's click, a list that is no longer the owner's hot control has its state_
    // reset to 0.
    if (owner_->HotControl() != this)
        state_ = 0;
    return true;
}

bool CListViewBase::OnKey(int qtKey, Qt::KeyboardModifiers) {
    const int count = RowCount();
    if (disabled_ || count < 1)
        return false;
    // Whole rows only: the last one the list shows may be cut by its edge.
    const int page = std::max(1, rect_.height() / RowHeight());
    int row = selectedRow;
    switch (qtKey) {
        case Qt::Key_Up:
            // With no selection (-1), Up goes to row 0, and Down also reaches row 0 since -1 + 1 =
            // 0.
            row = selectedRow < 0 ? 0 : selectedRow - 1;
            break;
        case Qt::Key_Down:
            row = selectedRow + 1;
            break;
        case Qt::Key_Home:
            row = 0;
            break;
        case Qt::Key_End:
            row = count - 1;
            break;
        case Qt::Key_PageUp:
            // Paging moves by whole shown rows and may overshoot; the clamp below pulls it back,
            // so Page Down from row 8 of 10 with a page of 9 lands on row 9.
            row = selectedRow - page;
            break;
        case Qt::Key_PageDown:
            row = selectedRow + page;
            break;
        default:
            return false;
    }
    return SelectRow(std::clamp(row, 0, count - 1));
}

bool CListViewBase::SelectRow(int row) {
    if (disabled_ || row < 0 || row >= RowCount())
        return false;
    // Whole rows only: the last one the list shows may be cut by its edge.
    const int page = std::max(1, rect_.height() / RowHeight());
    // Scrolls only when the row is outside the whole-row page: a row above it becomes the first
    // shown, a row below it the last; with page 9, firstVisible 0 and row 12, firstVisible becomes
    // 12 - 9 + 1 = 4.
    if (row < firstVisible || row >= firstVisible + page) {
        firstVisible = row < firstVisible ? row : row - page + 1;
        if (onScrolled)
            onScrolled();
    }
    const int y = rect_.top + (row - firstVisible) * RowHeight() + RowHeight() / 2;
    // The selection goes through ClickAt at the row's centre, so the keyboard takes the same path
    // as a pointer click, and its result is returned.
    return ClickAt((rect_.left + rect_.right) / 2, y);
}

void CListViewBase::Draw(QPainter& p, const Rect&) {
    p.fillRect(rect_.toQRect(), ToQColor(kBackground));
    const int count = RowCount();
    // A list scrolled past its last row shows only the background; an empty list falls through and
    // the loop below stops at once.
    if (firstVisible >= count && count > 0)
        return;
    p.save();
    p.setClipRect(rect_.toQRect());
    p.setFont(font_);
    p.setPen(Qt::white);
    // One row beyond VisibleRows is tried so a partly shown bottom row is drawn; the clip
    // rectangle set above cuts it at the list's edge.
    for (int i = 0; i < VisibleRows() + 1; ++i) {
        const int row = firstVisible + i;
        if (row < 0 || row >= count)
            break;
        const Rect r{rect_.left, rect_.top + i * RowHeight(), rect_.right,
                     rect_.top + (i + 1) * RowHeight()};
        if (row == selectedRow)
            p.fillRect(r.toQRect(), ToQColor(kSelection));
        // The extra is drawn after the selection fill and before the text, so an icon sits on the
        // selection colour.
        DrawRowExtra(p, row, r);
        DrawText(p, RowText(row), TextRect(r), dt::kCaptionLine);
    }
    p.restore();
}

CEditShowList::CEditShowList(CDlgBase* owner, const Rect& rect) : CListViewBase(owner, kId, rect) {}

int CEditShowList::RowCount() const {
    // With no count function bound, the list has no rows.
    return source_.count ? source_.count(set_) : 0;
}

QString CEditShowList::RowText(int row) const {
    return source_.name ? source_.name(set_, row) : QString();
}

Rect CEditShowList::TextRect(const Rect& row) const {
    return row.shrunk(2 * scale(), 0, 2 * scale(), 0);
}

void CEditShowList::SelectSet(int index) {
    set_ = index;
    firstVisible = 0;
    // Changing the set scrolls to the top and selects its first row, or nothing when the set is
    // empty.
    selectedRow = RowCount() > 0 ? 0 : -1;
    Invalidate();
}

void CEditShowList::ScrollToEnd() {
    // Puts the last row at the bottom of the VisibleRows window: 25 rows with 10 visible give
    // firstVisible 15; fewer rows than fit give 0.
    const int first = RowCount() - VisibleRows();
    firstVisible = first > 0 ? first : 0;
    Invalidate();
}

CEditBox* CEditShowList::OpenEditBox() {
    // No box opens when the selected row is scrolled above the list, which also covers no
    // selection (-1) while firstVisible is 0 or more.
    if (selectedRow < firstVisible)
        return nullptr;
    const int top = rect_.top + (selectedRow - firstVisible) * RowHeight();
    // The box covers exactly the selected row; assigning edit_ destroys any box already open
    // without passing its text to onEditClosed.
    edit_ = std::make_unique<CEditBox>(
        owner_, Rect{rect_.left, top, rect_.right, top + RowHeight()}, RowText(selectedRow));
    edit_->SetFont(font_);
    edit_->SetFocus();
    return edit_.get();
}

void CEditShowList::CloseEditBox() {
    if (!edit_)
        return;
    // The text is read before the box is destroyed, and onEditClosed runs afterwards, so the
    // callback sees EditBox() as null.
    const QString text = edit_->GetText();
    edit_.reset();
    if (onEditClosed)
        onEditClosed(text);
}

bool CEditShowList::OnLButtonDown(unsigned, int x, int y) {
    if (disabled_ || !Inside(x, y))
        return false;
    // A press below the last row keeps the old selection but still sets the pressed state 2.
    state_ = 2;
    const int row = RowAt(y);
    if (row >= 0)
        selectedRow = row;
    // An open edit box is closed and its text reported before the owner hears kPressed.
    CloseEditBox();
    Notify(kId, 0, ev::kPressed);
    return true;
}

bool CEditShowList::OnLButtonDblClk(unsigned, int x, int y) {
    // Only a double click on an existing row notifies; false is returned even then.
    if (disabled_ || !Inside(x, y) || RowAt(y) < 0)
        return false;
    Notify(kId, 0, ev::kDoubleClicked);
    return false;
}

CImageShowList::CImageShowList(CDlgBase* owner, const Rect& rect)
    : CListViewBase(owner, kId, rect) {}

namespace {
// Image slots shared by LoadImage and images_; kNoIcon marks a row without an icon.
enum { kReleaseIcon = 0, kPressIcon = 1, kDelayIcon = 2, kNoIcon = -1 };
}

bool CImageShowList::LoadIcons(const QString& release, const QString& press, const QString& delay) {
    const bool a = LoadImage(kReleaseIcon, release);
    const bool b = LoadImage(kPressIcon, press);
    // All three loads run as separate statements; an empty delay path loads nothing and still
    // counts as success.
    const bool c = delay.isEmpty() || LoadImage(kDelayIcon, delay);
    return a && b && c;
}

int CImageShowList::RowCount() const {
    return macro_ != nullptr ? macro_->usedCount() : 0;
}

QString CImageShowList::ActionText(const MacroAction& a,
                                   const std::function<QString(int)>& keyName) {
    const ActionDisplay shown = actionDisplay(a);
    // Only key and mouse-button actions carry a marker; they are the ones
    // named after their code.
    if (shown.marker != ActionMarker::None && keyName)
        return keyName(a.bytes[0]);
    return QString::fromStdU16String(shown.text);
}

QString CImageShowList::RowText(int row) const {
    // Relies on a bound macro; RowCount is 0 without one, so Draw asks for no rows.
    return ActionText(macro_->actionAt(row), keyName);
}

QString CImageShowList::RowName(int row) const {
    const QString text = RowText(row);
    switch (actionDisplay(macro_->actionAt(row)).marker) {
        case ActionMarker::Press:
            // pressedName is a QString::arg pattern: "%1 down" with the row text "A" gives "A
            // down".
            return pressedName.isEmpty() ? text : pressedName.arg(text);
        case ActionMarker::Release:
            return releasedName.isEmpty() ? text : releasedName.arg(text);
        case ActionMarker::None:
            break;
    }
    return text;
}

Rect CImageShowList::TextRect(const Rect& row) const {
    // The text starts 17 scaled units in, leaving room for the icon that DrawRowExtra places 15
    // units before it.
    return {rect_.left + 17 * scale(), row.top, rect_.right - 2 * scale(), row.bottom};
}

void CImageShowList::DrawRowExtra(QPainter& p, int row, const Rect& rowRect) const {
    const MacroAction a = macro_->actionAt(row);
    const ActionMarker marker = actionDisplay(a).marker;
    // A press or release marker wins over the delay test, so a delay icon only shows on unmarked
    // rows.
    const int icon = marker == ActionMarker::Release ? kReleaseIcon
                     : marker == ActionMarker::Press ? kPressIcon
                     : isDelay(a)                    ? kDelayIcon
                                                     : kNoIcon;
    if (icon == kNoIcon)
        return;
    const QSize size = images_.Size(icon);
    const int s = scale();
    // The icon's left edge is 15 units before the text, that is 2 units in from the list, and its
    // top is 3 units below the row top; its size is the image size times scale.
    const int x = TextRect(rowRect).left - 15 * s;
    const int y = rowRect.top + 3 * s;
    images_.DrawFile(p, {x, y, x + size.width() * s, y + size.height() * s}, icon);
}

bool CImageShowList::OnLButtonDown(unsigned, int x, int y) {
    if (disabled_ || !Inside(x, y))
        return false;
    // Unlike the name list, a press here closes nothing and sends no notification; it only sets
    // state_ and the selection.
    state_ = 2;
    const int row = RowAt(y);
    if (row >= 0)
        selectedRow = row;
    return true;
}

bool CImageShowList::OnLButtonDblClk(unsigned, int x, int y) {
    // Any point inside the list notifies, even below the last row.
    if (disabled_ || !Inside(x, y))
        return false;
    Notify(kId, 0, ev::kDoubleClicked);
    return false;
}

}  // namespace vantor
