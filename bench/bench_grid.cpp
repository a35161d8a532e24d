// Fills the main window's line grid with 1,000,000 rows, sets the row count once and paints one page.
// Reports seconds and the grid's own memory per row beyond the text it holds. Also repaints a page
// holding a short line and one of 10 MB.
#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "app/Startup.h"
#include "editor/Unit1.h"

namespace {

constexpr int kRows = 1'000'000;

// The heap in use and the grid store's own large pieces, which come straight from the system.
std::size_t InUse(const TStringGrid* grid) { return mallinfo2().uordblks + grid->Store().CapacityBytes(); }

void BM_FillGridAndPaint(benchmark::State& state)
{
    // Lines of a typical DXF file: group codes, names and coordinates, some long.
    const std::string lines[] = {"  0", "LINE", "  8", "0", " 10", "1234.5678", " 20", "-98.765432101",
                                 "  1", std::string(80, 'x')};
    std::size_t textBytes = 0;
    for (int r = 1; r <= kRows; ++r)
        textBytes += 8 + lines[r % 10].size();

    double bytesPerRow = 0;
    for (auto _ : state) {
        CreateForms();
        TStringGrid* grid = Form1->StringGrid1;
        const std::size_t before = InUse(grid);
        for (int r = 1; r <= kRows; ++r) {
            grid->SetCell(0, r, FormatLineNo(r));
            grid->SetCell(1, r, lines[r % 10]);
        }
        grid->SetRowCount(kRows + 1);
        const QPixmap page = grid->Widget()->grab();
        benchmark::DoNotOptimize(page);
        bytesPerRow = (static_cast<double>(InUse(grid) - before) - static_cast<double>(textBytes)) / kRows;
        state.PauseTiming();
        Application->DestroyForms();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["overhead_bytes_per_row"] = bytesPerRow;
}

BENCHMARK(BM_FillGridAndPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// Repaints one page whose first row is a line of the given length in bytes.
void BM_PaintLongLine(benchmark::State& state)
{
    CreateForms();
    TStringGrid* grid = Form1->StringGrid1;
    grid->SetCell(1, 1, std::string(static_cast<std::size_t>(state.range(0)), 'x'));
    for (auto _ : state) {
        const QPixmap page = grid->Widget()->grab();
        benchmark::DoNotOptimize(page);
    }
    Application->DestroyForms();
    state.counters["line_bytes"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_PaintLongLine)->Arg(10)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    TApplication application;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
