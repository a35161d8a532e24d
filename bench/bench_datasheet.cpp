// The data sheet's whole pass over a large generated DXF file (bench/make_big_dxf.py), in a child process
// of its own so that its peak memory is its own; `wc -l` on the same file runs beside it for scale.
#include <QApplication>

#include "ChildRun.h"
#include "app/Startup.h"
#include "datasheet/Unit2.h"
#include "editor/Unit1.h"

namespace {

using namespace bench;

// In the child: the command, timed from the pick to the shown sheet, then the seconds and the lines read.
int RunSheet()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "bench_datasheet";
    char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    TApplication application;
    CreateForms();
    Form1->FInputFileName = g_file;
    const auto start = std::chrono::steady_clock::now();
    Form1->N6Click(Form1->N6);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    long long lines = -1;
    std::sscanf(Form2->StatusBar1->SimpleText().c_str(), "MaxLineNo = %lld", &lines);
    std::printf("%.6f %lld\n", seconds, lines);
    std::fflush(stdout);
    std::_Exit(Form2->Visible() ? 0 : 1);
}

void BM_DataSheet(benchmark::State& state)
{
    Measure(
        state,
        [](Result& last) {
            std::string output;
            return Spawn({g_self, "--sheet=1", "--file=" + g_file}, output, last.peakMb) &&
                   std::sscanf(output.c_str(), "%lf %lld", &last.seconds, &last.rows) == 2;
        },
        "the data sheet process failed");
}

BENCHMARK(BM_DataSheet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WcL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (!ParseArgs(argc, argv, "--sheet=").empty())
        return RunSheet();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
