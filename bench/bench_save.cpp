// Saves of the big file: the whole grid after a load of every line, and the spliced save after a load
// at the default line limit, which copies the file to the work file and splices from the copy.
#include <filesystem>

#include "BenchSupport.h"

namespace {

void BM_Save(benchmark::State& state, const char* limit)
{
    bench::Measure(state, [limit](bench::Figures& figures) {
        bench::LoadWhole(limit);
        const auto output = std::filesystem::path(WorkFileName().str()).parent_path() / "out.dxf";
        Form1->SaveDialog1->FileName = output.string();
        const double seconds = bench::Seconds([] {
            if (Form1->FCutRow > 0)
                SaveSpliced(Form1, Form1->FFirstFileLine, Form1->FLastFileLine);
            else
                SaveWholeGrid(Form1);
        });
        const double mb = static_cast<double>(std::filesystem::file_size(output)) / 1e6;
        figures["rows"] = Form1->FLineCount;
        figures["MB"] = mb;
        figures["MB_per_s"] = mb / seconds;
        figures["saved"] = Form1->StatusBar1->SimpleText().Pos("出力ﾌｧｲﾙ名") == 1 ? 1 : 0;
        figures["seconds"] = seconds;
        return true;
    });
}

BENCHMARK_CAPTURE(BM_Save, WholeGrid, bench::kEveryLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_Save, SplicedDefaultLimit, "10000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
[[maybe_unused]] const auto* const wcL = bench::RegisterWcL("bench::WcL", {"lines", "MB_per_s"}, 1);

} // namespace

int main(int argc, char** argv) { return bench::MainInChildren(argc, argv); }
