#include "platform/font_database_warmup.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace vantor {
namespace {

// The window measures its text while the configuration may still be read on
// the other thread: both go on, and the text measures as without it.
TEST(FontDatabaseWarmup, TextIsMeasuredWhileTheFontsAreReadAndAfter) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(16);
    FontDatabaseWarmup warmup;
    const int during = QFontMetrics(font).horizontalAdvance(QStringLiteral("Polling Rate"));
    warmup.Wait();
    EXPECT_GT(during, 0);
    EXPECT_EQ(QFontMetrics(font).horizontalAdvance(QStringLiteral("Polling Rate")), during);
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    warmup.Wait();  // a second wait returns at once
}

}  // namespace
}  // namespace vantor
