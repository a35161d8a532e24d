// Loads a large generated DXF file (bench/make_big_dxf.py) whole at the default line limit, whole with
// every line held, and its ENTITIES section at the default limit and held whole; `wc -l` on the same
// file runs beside them for scale.
// Each load runs in a child process of its own, so that its peak memory (ru_maxrss) is its own; the
// time is the load's own, without the start of the process.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>
#include <unistd.h>

#include "app/Startup.h"
#include "editor/Unit1.h"

namespace {

std::string g_file = MERVO_BENCH_DATA "/big.dxf";
std::string g_self;

struct Result {
    double seconds = 0;
    double peakMb = 0;
    long long rows = 0;
};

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

// Runs args as a child process, collecting its output and its peak memory in MB.
bool Spawn(const std::vector<std::string>& args, std::string& output, double& peakMb)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Report(benchmark::State& state, const Result& last, double seconds)
{
    const double mb = static_cast<double>(std::filesystem::file_size(g_file)) / 1e6;
    state.counters["MB"] = mb;
    state.counters["MB_per_s"] = mb / seconds;
    state.counters["peak_MB"] = last.peakMb;
    state.counters["rows"] = static_cast<double>(last.rows);
}

bool InputMissing(benchmark::State& state)
{
    if (std::filesystem::exists(g_file))
        return false;
    state.SkipWithError(("missing " + g_file + ": run bench/make_big_dxf.py first").c_str());
    return true;
}

// Runs one measured process per iteration; `runOnce` fills the result and is false on failure.
void Measure(benchmark::State& state, const std::function<bool(Result&)>& runOnce, const char* failure)
{
    if (InputMissing(state))
        return;
    Result last;
    double total = 0;
    for (auto _ : state) {
        if (!runOnce(last)) {
            state.SkipWithError(failure);
            return;
        }
        state.SetIterationTime(last.seconds);
        total += last.seconds;
    }
    Report(state, last, total / static_cast<double>(state.iterations()));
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

void BM_WcL(benchmark::State& state)
{
    Measure(
        state,
        [](Result& last) {
            std::string output;
            const auto start = std::chrono::steady_clock::now();
            if (!Spawn({"wc", "-l", g_file}, output, last.peakMb))
                return false;
            last.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            last.rows = std::stoll(output);
            return true;
        },
        "wc -l failed");
}

BENCHMARK_CAPTURE(BM_Load, WholeFileDefaultLimit, "default-limit")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Load, WholeFileEveryLine, "every-line")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Load, SectionEntities, "entities")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Load, SectionEntitiesEveryLine, "entities-every-line")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WcL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    g_self = std::filesystem::canonical("/proc/self/exe").string();
    std::string load;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--load=", 0) == 0)
            load = arg.substr(7);
        else if (arg.rfind("--file=", 0) == 0)
            g_file = arg.substr(7);
    }
    if (!load.empty())
        return RunLoad(load);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
