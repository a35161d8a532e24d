// Searches over a large generated DXF file (bench/make_big_dxf.py) held whole in the line grid: a TOP for a
// type the file does not hold (a scan of every row that finds nothing), and "*Data Search" Next from row 1
// to the first entity; a "Text Search" TOP that finds nothing, for scale. Reports milliseconds per million rows scanned and the allocations made per search,
// with `wc -l` on the same file beside them.
#include <atomic>
#include <cstdlib>
#include <new>

#include "BenchSupport.h"

namespace {

std::atomic<long long> g_allocations{0};

// Runs one search per iteration; `rows` is the number of rows it scans.
void Measure(benchmark::State& state, const std::function<void()>& prepare, TBitBtn* button,
             const std::function<long long()>& rows)
{
    if (!bench::Loaded(state))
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

// A TOP in the search mode of the menu item `mode` for `text`, over every row when nothing is found.
void TopFor(benchmark::State& state, TMenuItem* mode, const char* text)
{
    Measure(
        state,
        [mode, text] {
            mode->Click();
            Form1->Edit2->SetText(text);
        },
        Form1->BitBtn1, [] { return static_cast<long long>(Form1->FLineCount); });
}

void BM_TopMiss(benchmark::State& state) { TopFor(state, Form1->ds1, "NOSUCHTYPE"); }

void BM_TextTopMiss(benchmark::State& state) { TopFor(state, Form1->ds3, "no such text"); }

// In a Shift-JIS file whose lines hold "@" as the trail byte of a character (寸法), each such line is a
// match to refuse; in an ASCII file a plain miss.
void BM_TextTopMissTrailByte(benchmark::State& state) { TopFor(state, Form1->ds3, "@"); }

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

BENCHMARK(BM_TopMiss)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TextTopMiss)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TextTopMissTrailByte)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AnyEntityNextFromRow1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
[[maybe_unused]] const auto* const wcL = bench::RegisterWcL("BM_WcL", {"rows"}, 3);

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

int main(int argc, char** argv) { return bench::MainOnLoadedFile(argc, argv); }
