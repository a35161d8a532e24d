// The data sheet's whole pass over large DXF files, in a child process of its own so that its peak memory
// is its own; `wc -l` on the same file runs before it for scale.
#include <cstdio>

#include "BenchSupport.h"
#include "datasheet/Unit2.h"

namespace {

// The command, timed from the pick to the shown sheet; `rows` the lines it read. Returns its mean seconds.
double DataSheet(benchmark::State& state)
{
    const double seconds = bench::Measure(
        state,
        [](bench::Figures& figures) {
            Form1->FInputFileName = bench::g_file;
            figures["seconds"] = bench::Seconds([] { Form1->N6Click(Form1->N6); });
            long long lines = -1;
            std::sscanf(Form2->StatusBar1->SimpleText().c_str(), "MaxLineNo = %lld", &lines);
            figures["rows"] = static_cast<double>(lines);
            return Form2->Visible();
        },
        "the data sheet process failed");
    if (seconds > 0)
        bench::ReportRate(state, seconds);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    bench::RegisterOnFiles(bench::FileOptions(argc, argv, {MERVO_BENCH_DATA "/big_R2000.dxf", MERVO_BENCH_DATA "/big.dxf"}),
                           {"MB", "MB_per_s", "peak_MB", "rows"}, 5, {{"BM_DataSheet", DataSheet}});
    bench::RunBenchmarks(argc, argv);
    return 0;
}
