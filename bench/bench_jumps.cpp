// On the main window's grid holding every line of a large generated DXF file (bench/make_big_dxf.py):
// each section button, the LAYER and BLOCK_RECORD table buttons and the section/table check of the
// Help menu, then the grid work the editing commands rest on (a row inserted and removed at row 1 with
// the renumbering and the row count, a mark written over every ENTITIES row and taken back) and the
// history grid emptied one row at a time. `wc -l` on the same file runs beside them for scale.
#include "BenchSupport.h"
#include "windows/Unit4.h"

namespace {

void Time(benchmark::State& state, const std::function<void()>& work)
{
    if (!bench::Loaded(state))
        return;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["rows"] = Form1->FLineCount;
}

void BM_Button(benchmark::State& state, void (TForm1::*click)(TObject*))
{
    Time(state, [click] { (Form1->*click)(nullptr); });
}

void BM_SectionTableCheck(benchmark::State& state)
{
    Time(state, [] { Form1->KSectionTable1Click(nullptr); });
}

// One row in at row 1 and out again, each as the editing commands do it on this grid.
void BM_InsertAndRemoveAtRowOne(benchmark::State& state)
{
    Time(state, [] {
        TStringGrid* grid = Form1->StringGrid1;
        const int n = Form1->FLineCount;
        grid->InsertRow(1, n);
        grid->SetNumberedRows(n + 1);
        grid->SetRowCount(n + 2);
        grid->RemoveRow(1, n);
        grid->SetNumberedRows(n);
        grid->SetRowCount(n + 1);
    });
}

// Every ENTITIES row marked, then given its text back, one cell at a time.
void BM_MarkEntitiesAndUndo(benchmark::State& state)
{
    const int from = Form1->FSectionRows[4];
    const int to = Form1->FSectionRows[5] > 0 ? Form1->FSectionRows[5] - 1 : Form1->FLineCount;
    Time(state, [from, to] {
        TStringGrid* grid = Form1->StringGrid1;
        std::string marked;
        for (int r = from; r <= to; ++r) {
            marked.assign("*").append(grid->CellView(1, r));
            grid->SetCell(1, r, marked);
        }
        for (int r = from; r <= to; ++r)
            grid->SetCell(1, r, grid->CellView(1, r).substr(1));
    });
    state.counters["marked"] = to - from + 1;
}

// A history grid of a million entries emptied one row at a time (filling it is not timed): the grid
// with its view, and its cell store alone.
template <typename Grid>
void EmptyRowByRow(benchmark::State& state, Grid* grid)
{
    constexpr int kEntries = 1'000'000;
    for (auto _ : state) {
        for (int r = 1; r <= kEntries; ++r) {
            grid->SetCell(0, r, LineNumberText(r));
            grid->SetCell(1, r, "LINE");
            grid->SetCell(2, r, "a text of the entry");
        }
        grid->SetRowCount(kEntries + 1);
        const auto start = std::chrono::steady_clock::now();
        for (int count = kEntries + 1; count > 1; --count)
            grid->SetRowCount(count - 1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["entries"] = kEntries;
}

void BM_HistoryEmptiedRowByRow(benchmark::State& state) { EmptyRowByRow(state, Form4->StringGrid1); }

void BM_HistoryStoreEmptiedRowByRow(benchmark::State& state)
{
    GridStore store(3, 2);
    EmptyRowByRow(state, &store);
}

#define JUMP(name, button)                                                                                     \
    BENCHMARK_CAPTURE(BM_Button, name, &TForm1::button)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
JUMP(HEADER, BitBtn5Click);
JUMP(CLASSES, BitBtn6Click);
JUMP(TABLES, BitBtn7Click);
JUMP(BLOCKS, BitBtn8Click);
JUMP(ENTITIES, BitBtn9Click);
JUMP(OBJECTS, BitBtn10Click);
JUMP(LAYER, BitBtn14Click);
JUMP(BLOCK_RECORD, BitBtn21Click);
BENCHMARK(BM_SectionTableCheck)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_InsertAndRemoveAtRowOne)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MarkEntitiesAndUndo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HistoryEmptiedRowByRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HistoryStoreEmptiedRowByRow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
[[maybe_unused]] const auto* const wcL = bench::RegisterWcL("BM_WcL", {}, 3);

} // namespace

int main(int argc, char** argv) { return bench::MainOnLoadedFile(argc, argv); }
