/*
 * Filters what number boxes take: IsTypedNonDigit tells a dialog when a key press types something
 * other than a digit, and AcceptDigitsOnly puts a digits-only validator on the box so that pasted
 * text is held to digits too.
 */
#include "dialogs/digit_entry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/edit_box.h"

namespace vantor {

bool IsTypedNonDigit(const QKeyEvent& e) {
    if (e.type() != QEvent::KeyPress || e.key() == Qt::Key_Backspace)
        return false;
    if ((e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;  // shortcuts such as Ctrl+V type nothing themselves
    const QString text = e.text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // Any non-digit in the typed text counts, so "1a" gives true.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return true;
    return false;
}

void AcceptDigitsOnly(CEditBox& box) {
    QLineEdit* edit = box.widget();
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

}  // namespace vantor
