/*
 * Shows how the focus mark looks on each kind of control in a window. FocusTiles renders the
 * window once without focus. Then, for the first control of each dynamic type in focus order, it
 * focuses that control, shows the mark, renders again and crops both pictures with a margin. It
 * ends with no focus and the mark hidden. FocusSheet packs the tiles left to right into rows 900
 * scaled units wide, each tile drawn plain above marked.
 */
#include "tools/gallery/gallery_focus.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>

namespace vantor {

std::vector<FocusTile> FocusTiles(CDlgBase& dlg) {
    std::vector<FocusTile> tiles;
    std::set<std::string> seen;
    const int margin = 6 * dlg.scale();
    const QImage plain = dlg.RenderWindow().convertToFormat(QImage::Format_RGB32);
    for (CControlBase* c : dlg.FocusOrder()) {
        // The type name decides whether a control is new, so later controls of the same class are
        // skipped.
        if (!seen.insert(typeid(*c).name()).second)
            continue;
        const QRect r = c->GetRect().toQRect();
        // The 6-unit margin is clipped to the picture, so controls near an edge get a smaller
        // tile.
        const QRect crop = r.adjusted(-margin, -margin, margin, margin).intersected(plain.rect());
        dlg.SetFocusedControl(c);
        dlg.ShowFocusMark(true);
        const QImage marked = dlg.RenderWindow().convertToFormat(QImage::Format_RGB32);
        QString kind = QString::fromLatin1(typeid(*c).name());
        // Strips the leading N, the digits and "vantor" from the type name, leaving the rest of
        // the class name.
        kind.remove(QRegularExpression(QStringLiteral("^N?[0-9]*vantor[0-9]*")));
        // The control rectangle is shifted into the crop's coordinates.
        tiles.push_back({kind, r.translated(-crop.topLeft()), plain.copy(crop), marked.copy(crop)});
    }
    dlg.SetFocusedControl(nullptr);
    dlg.ShowFocusMark(false);
    return tiles;
}

QImage FocusSheet(const std::vector<FocusTile>& tiles, int scale) {
    const int gap = 8 * scale;
    const int rowWidth = 900 * scale;
    int x = gap;
    int y = gap;
    int rowHeight = 0;
    std::vector<QPoint> at;
    for (const FocusTile& t : tiles) {
        const QSize size(t.plain.width(), t.plain.height() * 2 + gap / 2);
        // A new row starts only if x > gap, so a tile wider than a row still goes alone on its own
        // row instead of looping.
        if (x + size.width() + gap > rowWidth && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        at.emplace_back(x, y);
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    // The height is whatever the last row reached, plus a gap below it.
    QImage sheet(rowWidth, y + rowHeight + gap, QImage::Format_RGB32);
    sheet.fill(QColor(58, 62, 68));
    QPainter p(&sheet);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        p.drawImage(at[i], tiles[i].plain);
        p.drawImage(at[i] + QPoint(0, tiles[i].plain.height() + gap / 2), tiles[i].marked);
    }
    return sheet;
}

}  // namespace vantor
