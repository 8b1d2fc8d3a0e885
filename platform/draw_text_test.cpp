/*
 * Tests DrawText by drawing white text on a black image and measuring the bounding box of the ink,
 * which covers placement, clipping, wrapping and the cut result. Lines tests WrapLines directly on
 * the text of each piece. The font tests check that a positive height fits the cell and that a
 * negative one is the pixel size.
 */
#include "platform/draw_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

namespace vantor {
namespace {

// Bounding box of the non-black pixels after drawing white text on black.
QRect Ink(const QString& text, const Rect& r, unsigned format, QSize canvas = {200, 100}) {
    QImage img(canvas, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setFont(MakeFont("Tahoma", 16, UiFont::kCharSetDefault));
    p.setPen(Qt::white);
    DrawText(p, text, r, format);
    p.end();
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) > 40)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

// The expectations below treat these as edges: left 20, top 10, right 180, bottom 90, with right
// and bottom exclusive. The horizontal centre is therefore 100 and the vertical centre 50.
const Rect kBox{20, 10, 180, 90};

TEST(DrawText, HorizontalAndVerticalPlacementFollowTheFormatBits) {
    const QRect left = Ink("Hi", kBox, dt::kSingleLine);
    const QRect centre = Ink("Hi", kBox, dt::kSingleLine | dt::kCenter);
    const QRect right = Ink("Hi", kBox, dt::kSingleLine | dt::kRight);
    ASSERT_FALSE(left.isEmpty());
    EXPECT_LT(left.left(), 30);
    EXPECT_NEAR(centre.center().x(), 100, 4);
    EXPECT_GT(right.right(), 170);
    // The rightmost ink column is at most 179, one short of the exclusive right edge.
    EXPECT_LE(right.right(), 179);

    EXPECT_LT(left.top(), 25) << "without vertical centring the text sits at the top";
    const QRect vcentre = Ink("Hi", kBox, dt::kSingleLine | dt::kVCenter);
    EXPECT_NEAR(vcentre.center().y(), 50, 5);
    // Vertical centring means nothing for multi-line text.
    EXPECT_EQ(Ink("Hi", kBox, dt::kVCenter).top(), left.top());
}

TEST(DrawText, SingleLineKeepsLineFeedsOnOneLineAndMultiLineBreaksThem) {
    const QRect single = Ink("A\nB", kBox, dt::kSingleLine);
    const QRect multi = Ink("A\nB", kBox, 0);
    const int lineHeight = QFontMetrics(MakeFont("Tahoma", 16, UiFont::kCharSetDefault)).height();
    // Line feeds become spaces, so the ink is shorter than one line height.
    EXPECT_LT(single.height(), lineHeight);
    EXPECT_GT(multi.height(), lineHeight);
}

TEST(DrawText, WordBreakWrapsAndEditControlDropsAPartlyVisibleLastLine) {
    const Rect narrow{0, 0, 60, 100};
    const QString words = "one two three four five";
    const QRect wrapped = Ink(words, narrow, dt::kWordBreak);
    const QRect unwrapped = Ink(words, narrow, 0);
    // The words wrap onto several lines, so the ink is more than twice the height of the single
    // unwrapped line.
    EXPECT_GT(wrapped.height(), unwrapped.height() * 2);
    EXPECT_LE(wrapped.right(), 59);

    const int lineHeight = QFontMetrics(MakeFont("Tahoma", 16, UiFont::kCharSetDefault)).height();
    // Room for one line and half of a second.
    const Rect oneAndAHalf{0, 0, 60, lineHeight + lineHeight / 2};
    const QRect partial = Ink(words, oneAndAHalf, dt::kWordBreak);
    const QRect whole = Ink(words, oneAndAHalf, dt::kWordBreak | dt::kEditControl);
    EXPECT_GT(partial.bottom(), lineHeight) << "a plain word break shows part of line 2";
    // kEditControl drops the half line, so the ink stays within the first line.
    EXPECT_LT(whole.bottom(), lineHeight);
}

TEST(DrawText, TextNeverSpillsOutOfItsRectangleAndEllipsisShowsTheEnd) {
    const Rect small{10, 10, 50, 30};
    const QString longText = "a very long caption that cannot fit";
    const QRect clipped = Ink(longText, small, dt::kSingleLine);
    EXPECT_TRUE(small.toQRect().contains(clipped)) << "ink outside the rectangle";
    const QRect elided = Ink(longText, small, dt::kSingleLine | dt::kWordEllipsis);
    EXPECT_TRUE(small.toQRect().contains(elided));
    // The ellipsis replaces the end of the text, so the ink reaches no further right than the
    // plainly clipped text.
    EXPECT_LT(elided.right(), clipped.right() + 1);
}

TEST(DrawText, ReportsWhetherAllOfTheTextShows) {
    QImage img(200, 100, QImage::Format_RGB32);
    QPainter p(&img);
    p.setFont(MakeFont("Tahoma", 16, UiFont::kCharSetDefault));
    const unsigned caption = dt::kCaptionLine | dt::kCenter;
    // "Left" fits in 150 pixels; the long caption does not fit in 60, with or without an ellipsis.
    EXPECT_FALSE(DrawText(p, "Left", {0, 0, 150, 20}, caption));
    EXPECT_TRUE(DrawText(p, "Polling Rate Switch", {0, 0, 60, 20}, caption));
    EXPECT_TRUE(DrawText(p, "Polling Rate Switch", {0, 0, 60, 20}, dt::kSingleLine));
    // Three words wrap within 100 pixels of height, so nothing is cut.
    EXPECT_FALSE(DrawText(p, "one two three", {0, 0, 60, 100}, dt::kWordBreak));
    EXPECT_TRUE(DrawText(p, "one two three four five six seven eight", {0, 0, 60, 30},
                         dt::kWordBreak | dt::kEditControl));
    // Empty text reports false even with an empty rectangle.
    EXPECT_FALSE(DrawText(p, "", {0, 0, 0, 0}, caption));
}

// The text of each line WrapLines gives, without the spaces it ends with.
QStringList Lines(const QString& text, const QFont& font, int width, unsigned format) {
    QStringList lines;
    for (const auto& piece : WrapLines(text, font, width, format))
        lines.append(text.mid(piece.first, piece.second).trimmed());
    return lines;
}

TEST(DrawText, AWrappedParagraphNeverEndsWithOneWordAlone) {
    const QFont font = MakeFont("Tahoma", 16, UiFont::kCharSetDefault);
    const QFontMetrics fm(font);
    const QString text = "Please choose a macro set before you create a macro";
    // Wide enough for all but the last word.
    const int width = fm.horizontalAdvance("Please choose a macro set before you create a") + 4;
    for (unsigned format :
         {unsigned(dt::kWordBreak), unsigned(dt::kWordBreak | dt::kEditControl)}) {
        const QStringList lines = Lines(text, font, width, format);
        // Balancing may narrow the lines but must not add one.
        ASSERT_EQ(lines.size(), 2) << "as many lines as the plain wrap";
        EXPECT_TRUE(lines.back().contains(' ')) << "alone: " << lines.back().toStdString();
        // Joining the lines gives back the text, so no word is lost or repeated.
        EXPECT_EQ(lines.join(' '), text);
        for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), width);
    }

    // Chinese breaks between characters: never one character alone.
    const QString chinese = QStringLiteral("在创建宏之前请先选择一个宏集合");
    // Wide enough for all characters but the last, which the plain wrap would leave alone.
    const int cjkWidth = fm.horizontalAdvance(chinese.left(chinese.size() - 1)) + 2;
    const QStringList cjk = Lines(chinese, font, cjkWidth, dt::kWordBreak | dt::kEditControl);
    ASSERT_EQ(cjk.size(), 2);
    EXPECT_GT(cjk.back().size(), 1);

    // Nothing to balance: one line, or a word too long to share its line.
    EXPECT_EQ(Lines("a short one", font, 400, dt::kWordBreak).size(), 1);
    const QStringList lone =
        Lines("Supercalifragilistic word", font, fm.horizontalAdvance("Supercalifragilistic") + 2,
              dt::kWordBreak);
    // The long word fills its line at any narrower width, so the plain layout is kept.
    EXPECT_EQ(lone, (QStringList{"Supercalifragilistic", "word"}));
}

TEST(DrawText, PositiveHeightIsTheWholeCell) {
    for (int h : {12, 16, 24, 32}) {
        const QFont f = MakeFont("Tahoma", h, UiFont::kCharSetDefault);
        // The line height must fit within the requested cell.
        EXPECT_LE(QFontMetrics(f).height(), h) << "height " << h;
        // A negative height is taken as the pixel size unchanged.
        EXPECT_EQ(MakeFont("Tahoma", -h, UiFont::kCharSetDefault).pixelSize(), h);
    }
}

}  // namespace
}  // namespace vantor
