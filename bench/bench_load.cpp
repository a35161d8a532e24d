// Loads large DXF files whole at the default line limit, whole with every line held, and their ENTITIES
// section at the default limit, held whole and cut at its name line; `wc -l` on the same file runs before
// them for scale.
// Each load runs in a child process of its own, so that its peak memory (ru_maxrss) is its own; the
// time is the load's own, without the start of the process.
#include "BenchSupport.h"

namespace {

// One load at `limit`, of the whole file or of `section` alone; returns its mean seconds.
double Load(benchmark::State& state, const char* limit, const char* section)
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
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const auto load = [](const char* limit, const char* section) {
        return [limit, section](benchmark::State& state) { return Load(state, limit, section); };
    };
    bench::RegisterOnFiles(bench::FileOptions(argc, argv, {MERVO_BENCH_DATA "/big_R2000.dxf", MERVO_BENCH_DATA "/big.dxf"}),
                           {"MB", "MB_per_s", "peak_MB", "rows"}, 3,
                           {{"BM_Load/WholeFileDefaultLimit", load("10000", nullptr)},
                            {"BM_Load/WholeFileEveryLine", load(bench::kEveryLine, nullptr)},
                            {"BM_Load/SectionEntities", load("10000", "ENTITIES")},
                            {"BM_Load/SectionEntitiesEveryLine", load(bench::kEveryLine, "ENTITIES")},
                            {"BM_Load/SectionEntitiesLimit4", load("4", "ENTITIES")}});
    bench::RunBenchmarks(argc, argv);
    return 0;
}
