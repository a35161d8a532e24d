// Searches over a large generated DXF file (bench/make_big_dxf.py) held whole in the line grid: a TOP for a
// type the file does not hold (a scan of every row that finds nothing), and "*Data Search" Next from row 1
// to the first entity; a "Text Search" TOP that finds nothing, for scale. Reports milliseconds per million rows scanned and the allocations made per search,
// with `wc -l` on the same file beside them.
#include <QApplication>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "app/Startup.h"
#include "editor/Unit1.h"
#include "platform/Seams.h"

namespace {

std::atomic<long long> g_allocations{0};

std::string g_file = MERVO_BENCH_DATA "/big.dxf";

bool Loaded(benchmark::State& state)
{
    if (Form1 && Form1->FLineCount > 0)
        return true;
    state.SkipWithError(("nothing loaded from " + g_file + ": run bench/make_big_dxf.py first").c_str());
    return false;
}

// Runs one search per iteration; `rows` is the number of rows it scans.
void Measure(benchmark::State& state, const std::function<void()>& prepare, TBitBtn* button,
             const std::function<long long()>& rows)
{
    if (!Loaded(state))
        return;
    double seconds = 0;
    long long allocations = 0;
    for (auto _ : state) {
        prepare();
        const long long before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        button->Click();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations = g_allocations.load() - before;
        state.SetIterationTime(s);
        seconds += s;
    }
    const double perSearch = seconds / static_cast<double>(state.iterations());
    const double millions = static_cast<double>(rows()) / 1e6;
    state.counters["rows_scanned"] = static_cast<double>(rows());
    state.counters["ms_per_million_rows"] = perSearch * 1e3 / millions;
    state.counters["allocations"] = static_cast<double>(allocations);
}

void BM_TopMiss(benchmark::State& state)
{
    Measure(
        state,
        [] {
            Form1->ds1->Click();
            Form1->Edit2->SetText("NOSUCHTYPE");
        },
        Form1->BitBtn1, [] { return static_cast<long long>(Form1->FLineCount); });
}

void BM_TextTopMiss(benchmark::State& state)
{
    Measure(
        state,
        [] {
            Form1->ds3->Click();
            Form1->Edit2->SetText("no such text");
        },
        Form1->BitBtn1, [] { return static_cast<long long>(Form1->FLineCount); });
}

void BM_AnyEntityNextFromRow1(benchmark::State& state)
{
    Measure(
        state,
        [] {
            Form1->ds2->Click();
            Form1->Edit3->SetText("1");
        },
        Form1->BitBtn3, [] { return static_cast<long long>(Form1->FFoundTop) - 1; });
}

void BM_WcL(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* wc = popen(("wc -l '" + g_file + "'").c_str(), "r");
        long long lines = 0;
        if (!wc || std::fscanf(wc, "%lld", &lines) != 1) {
            state.SkipWithError("wc -l failed");
            return;
        }
        pclose(wc);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["rows"] = static_cast<double>(lines);
    }
}

BENCHMARK(BM_TopMiss)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TextTopMiss)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AnyEntityNextFromRow1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WcL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Counts every allocation of the process, so that a search shows what it allocates.
void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--file=", 0) == 0)
            g_file = arg.substr(7);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    TApplication application;
    CreateForms();
    seams::beep = [] {};
    if (std::filesystem::exists(g_file)) {
        Form1->ComboBox2->SetText("2000000000");
        LoadWholeFile(Form1, g_file.c_str());
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Freeing millions of cells would only add to the wall time.
    std::_Exit(0);
}
