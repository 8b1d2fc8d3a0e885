/*
 * Places a frameless QLineEdit child on its window's layout rectangle and forwards each setter and
 * getter to it, turning Rect and Colour values into Qt's types; the constructor sizes and shows
 * the box at once.
 */
#include "platform/edit_box.h"

#include <QLineEdit>
#include <QPalette>

namespace vantor {

CEditBox::CEditBox(QWidget* window, const Rect& rect, const QString& text)
    : edit_(new QLineEdit(text, window)) {
    edit_->setFrame(false);
    edit_->setObjectName(QStringLiteral("editBox"));
    // Placed before show so the box first appears at its rectangle.
    SetRect(rect);
    edit_->show();
}

CEditBox::~CEditBox() {
    delete edit_;
}

void CEditBox::SetRect(const Rect& rect) {
    edit_->setGeometry(rect.toQRect());
}
Rect CEditBox::GetRect() const {
    return Rect::fromQRect(edit_->geometry());
}
void CEditBox::SetText(const QString& text) {
    edit_->setText(text);
}
QString CEditBox::GetText() const {
    return edit_->text();
}
void CEditBox::SetLimitText(int maxChars) {
    edit_->setMaxLength(maxChars);
}
void CEditBox::SetFont(const QFont& font) {
    edit_->setFont(font);
}

void CEditBox::SetColours(Colour text, Colour background) {
    // Starts from the box's current palette so roles not set here keep their colours.
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Text, ToQColor(text));
    pal.setColor(QPalette::Base, ToQColor(background));
    // A disabled box shows its text faded toward the box, as the skinned
    // controls fade when they rest.
    const QColor t = ToQColor(text);
    const QColor b = ToQColor(background);
    // Takes 35% of the text channel and 65% of the background: text 255 on background 0 gives 89,
    // integer division dropping the fraction.
    const auto mix = [](int a, int c) { return (a * 35 + c * 65) / 100; };
    pal.setColor(QPalette::Disabled, QPalette::Text,
                 QColor(mix(t.red(), b.red()), mix(t.green(), b.green()), mix(t.blue(), b.blue())));
    edit_->setPalette(pal);
}

void CEditBox::SetFocus() {
    edit_->setFocus(Qt::OtherFocusReason);
}
void CEditBox::SelectAll() {
    edit_->selectAll();
}
void CEditBox::Show(bool show) {
    edit_->setVisible(show);
}
bool CEditBox::IsVisible() const {
    return edit_->isVisible();
}

}  // namespace vantor
