// The data sheet's whole pass over a large generated DXF file (bench/make_big_dxf.py), in a child process
// of its own so that its peak memory is its own; `wc -l` on the same file runs beside it for scale.
#include <cstdio>

#include "BenchSupport.h"
#include "datasheet/Unit2.h"

namespace {

// The command, timed from the pick to the shown sheet; `rows` the lines it read.
void BM_DataSheet(benchmark::State& state)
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
}

BENCHMARK(BM_DataSheet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
[[maybe_unused]] const auto* const wcL = bench::RegisterWcL("BM_WcL", {"MB", "MB_per_s", "peak_MB", "rows"}, 5);

} // namespace

int main(int argc, char** argv) { return bench::MainInChildren(argc, argv); }
