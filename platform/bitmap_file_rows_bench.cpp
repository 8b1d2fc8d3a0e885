// What the main window pays to draw its frame from the file instead of from a
// decoded copy: a hovered control's strip, the right column a panel opens in,
// the whole frame, and the one comparison with the decoded frame after the
// first paint.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "platform/bitmap_file_rows.h"

namespace {

const QString kMainFrame = QStringLiteral(VANTOR_APP_FOLDER "/skins/resources/364.bmp");

// Draws `area` of the frame as a paint does, onto a window-size image.
void Read(benchmark::State& state, const QRect& area) {
    const auto rows = vantor::BitmapFileRows::Open(kMainFrame);
    if (rows == nullptr) {
        state.SkipWithError("no main frame");
        return;
    }
    QImage window(rows->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&window);
        if (!rows->HoldRowsOf(area) || !rows->Draw(p, area))
            state.SkipWithError("read failed");
        rows->ReleaseLines();  // as at the end of each paint
    }
    state.SetBytesProcessed(state.iterations() * area.width() * area.height() * 3);
}

void BM_ReadControl(benchmark::State& state) {
    Read(state, QRect(300, 200, 120, 30));
}
BENCHMARK(BM_ReadControl);

void BM_ReadColumn(benchmark::State& state) {
    Read(state, QRect(880, 0, 240, 740));
}
BENCHMARK(BM_ReadColumn);

void BM_ReadWhole(benchmark::State& state) {
    Read(state, QRect(0, 0, 1127, 740));
}
BENCHMARK(BM_ReadWhole);

void BM_CompareWithDecoded(benchmark::State& state) {
    const auto rows = vantor::BitmapFileRows::Open(kMainFrame);
    const QImage decoded = QImage(kMainFrame).convertToFormat(QImage::Format_RGB888);
    if (rows == nullptr || decoded.isNull()) {
        state.SkipWithError("no main frame");
        return;
    }
    for (auto _ : state)
        if (!rows->SamePixelsAs(decoded))
            state.SkipWithError("the file and its decoded copy differ");
}
BENCHMARK(BM_CompareWithDecoded);

}  // namespace
