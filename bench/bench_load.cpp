// Loads a large generated DXF file (bench/make_big_dxf.py) whole at the default line limit, whole with
// every line held, and its ENTITIES section at the default limit and held whole; `wc -l` on the same
// file runs beside them for scale.
// Each load runs in a child process of its own, so that its peak memory (ru_maxrss) is its own; the
// time is the load's own, without the start of the process.
#include <QApplication>

#include "ChildRun.h"
#include "app/Startup.h"
#include "editor/Unit1.h"

namespace {

using namespace bench;

// In the child: one load, timed, then its figures on stdout.
int RunLoad(const std::string& mode)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench_load";
    char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    TApplication application;
    CreateForms();
    const bool everyLine = mode == "every-line" || mode == "entities-every-line";
    Form1->ComboBox2->SetText(everyLine ? "2000000000" : "10000");
    const auto start = std::chrono::steady_clock::now();
    if (mode.rfind("entities", 0) == 0)
        LoadSection(Form1, g_file.c_str(), "ENTITIES");
    else
        LoadWholeFile(Form1, g_file.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.6f %d\n", seconds, Form1->FLineCount);
    std::fflush(stdout);
    // The process ends here; freeing millions of cells would only add to the wall time.
    std::_Exit(0);
}

void BM_Load(benchmark::State& state, const char* mode)
{
    Measure(
        state,
        [mode](Result& last) {
            std::string output;
            return Spawn({g_self, std::string("--load=") + mode, "--file=" + g_file}, output, last.peakMb) &&
                   std::sscanf(output.c_str(), "%lf %lld", &last.seconds, &last.rows) == 2;
        },
        "the load process failed");
}

BENCHMARK_CAPTURE(BM_Load, WholeFileDefaultLimit, "default-limit")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Load, WholeFileEveryLine, "every-line")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Load, SectionEntities, "entities")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Load, SectionEntitiesEveryLine, "entities-every-line")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WcL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    const std::string load = ParseArgs(argc, argv, "--load=");
    if (!load.empty())
        return RunLoad(load);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
