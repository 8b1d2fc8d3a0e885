/*
 * Draws text into a rectangle with a QPainter following the dt format bits, and builds QFonts from
 * a face, height and character set. DrawText clips to the rectangle inside a save/restore pair. It
 * sends single-line text to DrawSingleLine and the rest to DrawLines, which splits at line feeds
 * and lays out each paragraph with WrapLines. With kWordBreak, WrapLines narrows the width by
 * binary search so the last line does not hold one word alone. MakeFont installs family
 * substitutions once and caches, by face, height and weight, the largest pixel size whose line
 * height fits a positive cell height.
 */
#include "platform/draw_text.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace vantor {
namespace {

// QFont substitutions are process-wide, so the static flag keeps them from being inserted again on
// every MakeFont.
void InstallSubstitutions() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QFont::insertSubstitutions("Tahoma", {"DejaVu Sans", "Liberation Sans", "Noto Sans"});
    const QStringList cjk = {"Noto Sans CJK SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei",
                             "AR PL UMing CN", "DejaVu Sans"};
    // The Song face name and SimSun fall back through the same CJK list.
    QFont::insertSubstitutions(QStringLiteral("\u5B8B\u4F53"), cjk);
    QFont::insertSubstitutions("SimSun", cjk);
}

QString OneLine(QString text) {
    // "\r\n" is replaced first so that a pair becomes one space rather than two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

Qt::Alignment Horizontal(unsigned format) {
    if (format & dt::kCenter)
        return Qt::AlignHCenter;
    if (format & dt::kRight)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

bool DrawSingleLine(QPainter& p, QString text, const QRect& r, unsigned format) {
    text = OneLine(text);
    // The overflow is measured before eliding, so a caption cut with an ellipsis is still reported
    // as cut.
    const bool cut = p.fontMetrics().horizontalAdvance(text) > r.width();
    if (format & dt::kWordEllipsis)
        text = p.fontMetrics().elidedText(text, Qt::ElideRight, r.width());
    Qt::Alignment v = Qt::AlignTop;
    if (format & dt::kVCenter)
        v = Qt::AlignVCenter;
    else if (format & dt::kBottom)
        v = Qt::AlignBottom;
    p.drawText(r, int(Horizontal(format) | v | Qt::TextSingleLine), text);
    return cut;
}

// A line with no place to break it: one word (or one Chinese character).
bool IsOneWord(const QString& line) {
    // Text that trims to nothing or holds a space is not one word.
    const QString word = line.trimmed();
    if (word.isEmpty() || word.contains(QLatin1Char(' ')))
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, word);
    const qsizetype firstBreak = breaks.toNextBoundary();
    // toNextBoundary gives -1 when there is no boundary. A boundary at the end means no break
    // inside, which is the case for a single word or a single CJK character; two CJK characters
    // break after the first.
    return firstBreak < 0 || firstBreak >= word.size();
}

}  // namespace

QList<QPair<int, int>> WrapLines(const QString& paragraph, const QFont& font, int width,
                                 unsigned format) {
    const bool wrap = (format & dt::kWordBreak) != 0;
    const auto layOut = [&](int w) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        // kEditControl also lets a word too long for the width break anywhere, while plain
        // kWordBreak keeps words whole.
        option.setWrapMode(!wrap ? QTextOption::NoWrap
                                 : ((format & dt::kEditControl) != 0
                                        ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                        : QTextOption::WordWrap));
        layout.setTextOption(option);
        layout.beginLayout();
        QList<QPair<int, int>> pieces;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(w);
            pieces.append({line.textStart(), line.textLength()});
        }
        layout.endLayout();
        return pieces;
    };
    QList<QPair<int, int>> pieces = layOut(width);
    const auto lastIsOneWord = [&](const QList<QPair<int, int>>& p) {
        // A one-line result never counts, since there is nothing above to take words from.
        return p.size() > 1 && IsOneWord(paragraph.mid(p.back().first, p.back().second));
    };
    if (!wrap || !lastIsOneWord(pieces))
        return pieces;
    // A word alone on the last line: the narrowest width that keeps the
    // number of lines moves words down to it.
    int low = 1;
    int high = width;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (layOut(mid).size() <= pieces.size())
            high = mid;
        else
            low = mid + 1;
    }
    QList<QPair<int, int>> balanced = layOut(high);
    // When even the narrowest width leaves a word alone, as with a word too long to share its
    // line, the first layout is kept.
    return lastIsOneWord(balanced) ? pieces : balanced;
}

namespace {

// Lines are stacked from the top of r, each fm.height() tall. The result is true as soon as a line
// is left out, overflows horizontally, or shows only partly.
bool DrawLines(QPainter& p, const QString& text, const QRect& r, unsigned format) {
    const QFontMetrics fm = p.fontMetrics();
    const bool wrap = (format & dt::kWordBreak) != 0;
    const bool wholeLinesOnly = (format & dt::kEditControl) != 0;
    bool cut = false;
    int y = r.top();
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString para = paragraph;
        para.remove(QLatin1Char('\r'));
        QList<QPair<int, int>> pieces = WrapLines(para, p.font(), r.width(), format);
        // An empty paragraph still takes one line, so blank lines between paragraphs keep their
        // height.
        if (pieces.isEmpty())
            pieces.append({0, 0});
        for (const auto& piece : pieces) {
            // QRect::bottom is inclusive, so r.bottom() + 1 is the first row below the rectangle.
            if (y >= r.bottom() + 1)
                return true;
            // With kEditControl, a line that would not fit whole is not drawn, and everything
            // after it is left out.
            if (wholeLinesOnly && y + fm.height() > r.bottom() + 1)
                return true;
            QString line = para.mid(piece.first, piece.second);
            // Trailing spaces are dropped only when wrapping, so centred or right-aligned lines
            // line up by their visible text.
            while (line.endsWith(QLatin1Char(' ')) && wrap)
                line.chop(1);
            // A line can still be too wide without wrapping, or when a single word is wider than
            // r.
            if (fm.horizontalAdvance(line) > r.width()) {
                cut = true;
                if (format & dt::kWordEllipsis)
                    line = fm.elidedText(line, Qt::ElideRight, r.width());
            }
            // A partly visible last line is still drawn, and the clip cuts it, but it counts as
            // cut.
            if (y + fm.height() > r.bottom() + 1)
                cut = true;
            const QRect lineRect(r.left(), y, r.width(), fm.height());
            p.drawText(lineRect, int(Horizontal(format) | Qt::AlignTop | Qt::TextSingleLine), line);
            y += fm.height();
        }
    }
    return cut;
}

}  // namespace

bool DrawText(QPainter& painter, const QString& text, const Rect& rect, unsigned format) {
    // Empty text always reports false, even for an empty rectangle; non-empty text in an empty
    // rectangle reports true.
    if (text.isEmpty())
        return false;
    if (rect.isEmpty())
        return true;
    const QRect r = rect.toQRect();
    painter.save();
    // IntersectClip keeps any clip the caller already set, and restore() removes this one.
    painter.setClipRect(r, Qt::IntersectClip);
    const bool cut = (format & dt::kSingleLine) ? DrawSingleLine(painter, text, r, format)
                                                : DrawLines(painter, text, r, format);
    painter.restore();
    return cut;
}

QFont MakeFont(const QString& face, int height, int charset, int weight) {
    InstallSubstitutions();
    QFont font(face);
    // With GB2312, the Song face follows the requested face, so missing Chinese glyphs come from
    // it or its substitutes.
    if (charset == UiFont::kCharSetGb2312)
        font.setFamilies({face, QStringLiteral("\u5B8B\u4F53")});
    font.setWeight(QFont::Weight(weight));
    font.setStyleHint(QFont::SansSerif);
    // A negative height is the pixel size itself: -16 gives 16 pixels.
    if (height < 0) {
        font.setPixelSize(-height);
        return font;
    }
    if (height == 0)
        height = 16;
    // A positive height is the whole cell: find the largest pixel size whose
    // line height fits in it.
    static QHash<QString, int> fitted;
    // The key holds face, height and weight; e.g. "Tahoma/16/400".
    const QString key = face + QLatin1Char('/') + QString::number(height) + QLatin1Char('/') +
                        QString::number(weight);
    auto it = fitted.constFind(key);
    if (it != fitted.constEnd()) {
        font.setPixelSize(*it);
        return font;
    }
    // The search starts at the cell height and walks down. For height 16 it tries 16, 15, and so
    // on, stopping at the first size whose line height is at most 16, or at 1.
    int px = height;
    for (; px > 1; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).height() <= height)
            break;
    }
    fitted.insert(key, px);
    font.setPixelSize(px);
    return font;
}

QFont MakeFont(const UiFont& font, int weight) {
    // The face is stored as UTF-16 and converted here.
    return MakeFont(QString::fromStdU16String(font.face), font.height, font.charSet, weight);
}

}  // namespace vantor
