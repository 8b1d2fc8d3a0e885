// CEditBox: a native single-line edit box (a QLineEdit child) placed on a
// layout rectangle of its window. The window owns the widget.
#pragma once

#include <QString>

#include "platform/win_types.h"

class QFont;
class QLineEdit;
class QWidget;

namespace vantor {

class CEditBox {
public:
    CEditBox(QWidget* window, const Rect& rect, const QString& text = {});
    ~CEditBox();
    CEditBox(const CEditBox&) = delete;
    CEditBox& operator=(const CEditBox&) = delete;

    void SetRect(const Rect& rect);
    Rect GetRect() const;
    void SetText(const QString& text);
    QString GetText() const;
    void SetLimitText(int maxChars);
    void SetFont(const QFont& font);
    // Colours of the text and the box behind it.
    void SetColours(Colour text, Colour background);
    void SetFocus();
    void SelectAll();
    void Show(bool show);
    bool IsVisible() const;

    QLineEdit* widget() const { return edit_; }

private:
    QLineEdit* edit_;
};

}  // namespace vantor
