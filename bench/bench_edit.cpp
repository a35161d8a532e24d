// Insert, delete and undo at row 1 of a grid of 1 million rows and of the whole file, and a bulk delete
// mark of the ENTITIES section with its undo and the emptying of its history by the next load.
#include "BenchSupport.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

namespace {

// Insert, delete, then both undone, each timed, with the cursor on row 1.
void EditRowOne(bench::Figures& figures)
{
    Form1->StringGrid1->SetSelection(TGridRect{1, 1, 1, 1});
    figures["rows"] = Form1->FLineCount;
    figures["insert_ms"] = 1000 * bench::Seconds([] { Form1->Insert1Click(nullptr); });
    figures["delete_ms"] = 1000 * bench::Seconds([] { Form1->Delete1Click(nullptr); });
    figures["undo_delete_ms"] = 1000 * bench::Seconds([] { Form1->Undo1Click(nullptr); });
    figures["undo_insert_ms"] = 1000 * bench::Seconds([] { Form1->Undo1Click(nullptr); });
    figures["bar"] = Form3->ProgressBar1->Position();
    // The section start rows that each of the four computes again, for scale.
    figures["find_sections_ms"] = 1000 * bench::Seconds([] { FindSectionStarts(Form1); });
    figures["seconds"] = (figures["insert_ms"] + figures["delete_ms"] + figures["undo_delete_ms"] +
                          figures["undo_insert_ms"]) / 1000;
}

void BM_EditRowOne(benchmark::State& state, const char* limit)
{
    bench::Measure(state, [limit](bench::Figures& figures) {
        bench::LoadWhole(limit);
        EditRowOne(figures);
        return true;
    });
}

void BM_BulkMarkEntities(benchmark::State& state)
{
    const double seconds = bench::Measure(state, [](bench::Figures& figures) {
        bench::LoadWhole(bench::kEveryLine);
        Form1->BitBtn9Click(nullptr); // the ENTITIES section as the current range
        const TGridRect range = Form1->StringGrid1->Selection();
        figures["rows"] = range.Bottom - range.Top + 1;
        figures["mark_s"] = bench::Seconds([] { Form1->Delete3Click(nullptr); });
        figures["undo_s"] = bench::Seconds([] { Form1->Undo1Click(nullptr); });
        figures["seconds"] = figures["mark_s"] + figures["undo_s"];
        return true;
    });
    if (seconds > 0)
        bench::ReportWcLRatios(state, {"mark", "undo"});
}

// A load after a bulk mark of `rows` rows: the history of that many entries is emptied by it.
void BM_LoadAfterBulkMark(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    bench::Measure(state, [rows](bench::Figures& figures) {
        bench::LoadWhole(std::to_string(rows).c_str());
        SelectCells(Form1, 1, Form1->FLineCount, 0, 0);
        Form1->Delete3Click(nullptr);
        figures["entries"] = HistoryCount(Form1);
        figures["seconds"] = bench::Seconds([] { ResetForLoad(Form1); });
        return true;
    });
}

// First, so that the benchmarks after it can report their times as multiples of its own.
[[maybe_unused]] const auto* const wcL = bench::RegisterWcL("bench::WcL", {"lines", "MB_per_s"}, 1);
BENCHMARK_CAPTURE(BM_EditRowOne, Rows1M, "1000000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_EditRowOne, WholeFile, bench::kEveryLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BulkMarkEntities)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadAfterBulkMark)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return bench::MainInChildren(argc, argv); }
