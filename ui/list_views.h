// The two list views of the macro manager. CEditShowList (2015) shows the
// macro names of one set of the bound library; CImageShowList (2020) shows
// the actions of the bound macro with an icon per row. Rows are 20 units
// high on RGB(75, 75, 75); the selected row is RGB(53, 160, 222).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "macro/macro.h"
#include "platform/edit_box.h"
#include "ui/control_base.h"

namespace vantor {

class CListViewBase : public CControlBase {
public:
    static constexpr Colour kBackground = makeColour(75, 75, 75);
    static constexpr Colour kSelection = makeColour(53, 160, 222);

    CListViewBase(CDlgBase* owner, int id, const Rect& rect);
    void Draw(QPainter& p, const Rect& clip) override;
    bool OnMouseMove(unsigned flags, int x, int y) override;
    bool OnLButtonUp(unsigned flags, int x, int y) override;
    // Enter: a double click on the selected row.
    bool Activate() override;
    // Up, Down, Home, End, Page Up and Page Down: scroll the row into view
    // (telling onScrolled) and click it, as the pointer selects a row.
    bool OnKey(int qtKey, Qt::KeyboardModifiers modifiers) override;
    // Scrolls the row into view (telling onScrolled) and clicks it, as the
    // pointer selects a row; false for no such row or a disabled list.
    bool SelectRow(int row);
    // Called after the keys scrolled the list, so the dialog can follow
    // with its scroll bar.
    std::function<void()> onScrolled;

    int RowHeight() const { return 20 * scale(); }
    int VisibleRows() const;
    // Row under a point, or -1 when that row does not exist.
    int RowAt(int y) const;
    virtual int RowCount() const = 0;
    // The text a row shows.
    QString RowTextAt(int row) const { return RowText(row); }
    // What a screen reader calls a row: its text, and what its picture says.
    virtual QString RowName(int row) const { return RowText(row); }

    int selectedRow = -1;
    int firstVisible = 0;

protected:
    virtual QString RowText(int row) const = 0;
    virtual Rect TextRect(const Rect& row) const = 0;
    virtual void DrawRowExtra(QPainter&, int, const Rect&) const {}
};

// The macro names of one set; the macro manager adapts its library to it.
struct MacroNameSource {
    std::function<int(int set)> count;
    std::function<QString(int set, int row)> name;
};

class CEditShowList : public CListViewBase {
public:
    static constexpr int kId = 2015;
    CEditShowList(CDlgBase* owner, const Rect& rect);

    void Bind(MacroNameSource source) { source_ = std::move(source); }
    void SelectSet(int index);
    int SelectedSet() const { return set_; }
    void ScrollToEnd();
    int RowCount() const override;
    // The in-place edit box over the selected row; its text goes to
    // onEditClosed when a press closes it.
    CEditBox* OpenEditBox();
    void CloseEditBox();
    CEditBox* EditBox() const { return edit_.get(); }
    std::function<void(const QString&)> onEditClosed;

    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonDblClk(unsigned flags, int x, int y) override;

protected:
    QString RowText(int row) const override;
    Rect TextRect(const Rect& row) const override;

private:
    MacroNameSource source_;
    int set_ = 0;
    std::unique_ptr<CEditBox> edit_;
};

class CImageShowList : public CListViewBase {
public:
    static constexpr int kId = 2020;
    CImageShowList(CDlgBase* owner, const Rect& rect);

    void Bind(const Macro* macro) { macro_ = macro; }
    // Names of key codes for the rows when they are to differ from the key
    // name table's; unset, the rows show the table's names.
    std::function<QString(int code)> keyName;
    // The row markers: release and press of a key or button, and delay
    // (optional). Movement rows have none.
    bool LoadIcons(const QString& release, const QString& press, const QString& delay = {});
    // A screen reader's names of a key or button row with the press or the
    // release marker ("%1" the row's text); unset, the text alone.
    QString pressedName;
    QString releasedName;
    QString RowName(int row) const override;
    int RowCount() const override;
    // The row text of an action (actionDisplay's), with keyName's name for a
    // key or button when given.
    static QString ActionText(const MacroAction& a, const std::function<QString(int)>& keyName);

    bool OnLButtonDown(unsigned flags, int x, int y) override;
    bool OnLButtonDblClk(unsigned flags, int x, int y) override;

protected:
    QString RowText(int row) const override;
    Rect TextRect(const Rect& row) const override;
    void DrawRowExtra(QPainter& p, int row, const Rect& rowRect) const override;

private:
    const Macro* macro_ = nullptr;
};

}  // namespace vantor
