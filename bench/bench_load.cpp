// Loads a large generated DXF file (bench/make_big_dxf.py) whole at the default line limit, whole with
// every line held, and its ENTITIES section at the default limit and held whole; `wc -l` on the same
// file runs beside them for scale.
// Each load runs in a child process of its own, so that its peak memory (ru_maxrss) is its own; the
// time is the load's own, without the start of the process.
#include "BenchSupport.h"

namespace {

// One load at `limit`, of the whole file or of `section` alone.
void BM_Load(benchmark::State& state, const char* limit, const char* section)
{
    const double seconds = bench::Measure(
        state,
        [limit, section](bench::Figures& figures) {
            Form1->ComboBox2->SetText(limit);
            figures["seconds"] = bench::Seconds([section] {
                if (section)
                    LoadSection(Form1, bench::g_file.c_str(), section);
                else
                    LoadWholeFile(Form1, bench::g_file.c_str());
            });
            figures["rows"] = Form1->FLineCount;
            return true;
        },
        "the load process failed");
    if (seconds > 0)
        bench::ReportRate(state, seconds);
}

BENCHMARK_CAPTURE(BM_Load, WholeFileDefaultLimit, "10000", nullptr)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Load, WholeFileEveryLine, bench::kEveryLine, nullptr)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Load, SectionEntities, "10000", "ENTITIES")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Load, SectionEntitiesEveryLine, bench::kEveryLine, "ENTITIES")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
[[maybe_unused]] const auto* const wcL = bench::RegisterWcL("BM_WcL", {"MB", "MB_per_s", "peak_MB", "rows"}, 3);

} // namespace

int main(int argc, char** argv) { return bench::MainInChildren(argc, argv); }
