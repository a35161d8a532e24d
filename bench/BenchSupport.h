#pragma once
// What the benchmarks share: the input file (--file=PATH), the program's forms in a headless process, a
// measurement in a forked child of its own so that its peak memory (ru_maxrss) is its own, and `wc -l`
// on the same file for scale.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/Startup.h"
#include "editor/Unit1.h"
#include "platform/Seams.h"

namespace bench {

inline std::string g_file = MERVO_BENCH_FILE;

// A line limit above any file's line count: every line becomes a row.
inline constexpr const char* kEveryLine = "2000000000";

// Figures a child reports, by name.
using Figures = std::map<std::string, double>;

inline double Seconds(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The program's forms, headless, for as long as this lives.
class Forms {
public:
    Forms() : qt_(Headless(argc_), argv_)
    {
        seams::beep = [] {};
        CreateForms();
    }

private:
    static int& Headless(int& argc)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    int argc_ = 1;
    char name_[6] = "bench";
    char* argv_[2] = {name_, nullptr};
    QApplication qt_;
    TApplication application_;
};

// Loads the file whole with the given line limit.
inline void LoadWhole(const char* limit)
{
    Form1->ComboBox2->SetText(limit);
    LoadWholeFile(Form1, g_file.c_str());
}

// Forks a child that runs `child` with the write end of a pipe, then collects what it wrote and its peak
// memory in MB; false when the child failed.
inline bool Fork(const std::function<void(int fd)>& child, std::string& output, double& peakMb)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        child(pipeFds[1]);
        _exit(0);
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

// Runs body in a child with fresh forms, the work file in `folder`; false when the child or body failed.
inline bool RunChild(const std::function<bool(Figures&)>& body, const std::filesystem::path& folder, Figures& figures,
                     double& peakMb)
{
    std::string output;
    const bool ran = Fork(
        [&body, &folder](int fd) {
            seams::exeName = [folder] { return (folder / "mervo").string(); };
            Forms forms;
            Figures out;
            const bool ok = body(out);
            std::ostringstream text;
            text << std::setprecision(17);
            for (const auto& [key, value] : out)
                text << key << ' ' << value << '\n';
            const std::string bytes = text.str();
            // Freeing millions of cells would only add to the wall time.
            _exit(ok && write(fd, bytes.data(), bytes.size()) >= 0 ? 0 : 1);
        },
        output, peakMb);
    std::istringstream lines(output);
    std::string key;
    double value = 0;
    while (lines >> key >> value)
        figures[key] = value;
    return ran;
}

inline bool InputMissing(benchmark::State& state)
{
    if (std::filesystem::exists(g_file))
        return false;
    state.SkipWithError(("missing " + g_file + ": run bench/make_big_dxf.py first").c_str());
    return true;
}

// False, with the reason, when the file gave the grid of this process no rows.
inline bool Loaded(benchmark::State& state)
{
    if (Form1 && Form1->FLineCount > 0)
        return true;
    state.SkipWithError(("nothing loaded from " + g_file + ": run bench/make_big_dxf.py first").c_str());
    return false;
}

// The file's size in MB and over `seconds`, as counters.
inline void ReportRate(benchmark::State& state, double seconds)
{
    const double mb = static_cast<double>(std::filesystem::file_size(g_file)) / 1e6;
    state.counters["MB"] = mb;
    state.counters["MB_per_s"] = mb / seconds;
}

// One child per iteration; its figures become counters, its "seconds" the iteration's time, beside its
// peak_MB. Returns the mean seconds, 0 when nothing was measured.
inline double Measure(benchmark::State& state, const std::function<bool(Figures&)>& body,
                      const char* failure = "the child process failed")
{
    if (InputMissing(state))
        return 0;
    const auto folder = std::filesystem::temp_directory_path() / ("mervo-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Figures figures;
    double peakMb = 0;
    double total = 0;
    bool failed = false;
    for (auto _ : state) {
        if (!RunChild(body, folder, figures, peakMb)) {
            state.SkipWithError(failure);
            failed = true;
            break;
        }
        state.SetIterationTime(figures["seconds"]);
        total += figures["seconds"];
    }
    std::filesystem::remove_all(folder);
    if (failed)
        return 0;
    for (const auto& [key, value] : figures)
        if (key != "seconds")
            state.counters[key] = value;
    state.counters["peak_MB"] = peakMb;
    return total / static_cast<double>(state.iterations());
}

// The mean time of `wc -l` on each file, for the ratios of the benchmarks that run after it.
inline std::map<std::string, double> g_wcSeconds;

// `wc -l` on the file, showing those of its figures that `counters` names: "lines" or "rows" (its line
// count), "MB", "MB_per_s", "peak_MB".
inline void WcL(benchmark::State& state, const std::vector<std::string>& counters)
{
    if (InputMissing(state))
        return;
    Figures figures;
    double total = 0;
    for (auto _ : state) {
        std::string output;
        bool ran = false;
        const double seconds = Seconds([&] {
            ran = Fork(
                [](int fd) {
                    dup2(fd, STDOUT_FILENO);
                    execlp("wc", "wc", "-l", g_file.c_str(), nullptr);
                    _exit(127);
                },
                output, figures["peak_MB"]);
        });
        if (!ran) {
            state.SkipWithError("wc -l failed");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        figures["lines"] = figures["rows"] = std::stod(output);
    }
    const double mb = static_cast<double>(std::filesystem::file_size(g_file)) / 1e6;
    figures["MB"] = mb;
    figures["MB_per_s"] = mb * static_cast<double>(state.iterations()) / total;
    g_wcSeconds[g_file] = total / static_cast<double>(state.iterations());
    for (const std::string& name : counters)
        state.counters[name] = figures.at(name);
}

// Each figure `name`_s also as a multiple of the time of `wc -l` on the same file (`name`_x_wcL), when
// `wc -l` ran before in this run.
inline void ReportWcLRatios(benchmark::State& state, const std::vector<std::string>& names)
{
    const auto wc = g_wcSeconds.find(g_file);
    if (wc == g_wcSeconds.end())
        return;
    for (const std::string& name : names)
        if (const auto figure = state.counters.find(name + "_s"); figure != state.counters.end())
            state.counters[name + "_x_wcL"] = figure->second.value / wc->second;
}

inline benchmark::internal::Benchmark* RegisterWcL(const char* name, const std::vector<std::string>& counters,
                                                   int iterations)
{
    return benchmark::RegisterBenchmark(name, [counters](benchmark::State& state) { WcL(state, counters); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
}

// Each file with `wc -l` on it first, then `run` under `names`, each as name/<the file's name>; every
// benchmark after `wc -l` also reports its time as a multiple of that of `wc -l` (`x_wcL`).
inline void RegisterOnFiles(const std::vector<std::string>& files, const std::vector<std::string>& wcCounters,
                            int iterations,
                            const std::vector<std::pair<std::string, std::function<double(benchmark::State&)>>>& runs)
{
    for (const std::string& file : files) {
        const std::string suffix = "/" + std::filesystem::path(file).filename().string();
        benchmark::RegisterBenchmark(("BM_WcL" + suffix).c_str(),
                                     [file, wcCounters](benchmark::State& state) {
                                         g_file = file;
                                         WcL(state, wcCounters);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
        for (const auto& [name, run] : runs)
            benchmark::RegisterBenchmark((name + suffix).c_str(),
                                         [file, run = run](benchmark::State& state) {
                                             g_file = file;
                                             const double seconds = run(state);
                                             if (seconds > 0 && g_wcSeconds.count(file) != 0)
                                                 state.counters["x_wcL"] = seconds / g_wcSeconds[file];
                                         })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
    }
}

// The files that --file= options name (the option may come more than once), else `defaults`.
inline std::vector<std::string> FileOptions(int argc, char** argv, const std::vector<std::string>& defaults)
{
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--file=", 0) == 0)
            files.push_back(std::string(argv[i]).substr(7));
    return files.empty() ? defaults : files;
}

inline void ReadFileOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--file=", 0) == 0)
            g_file = std::string(argv[i]).substr(7);
}

inline void RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// The benchmarks each measure in a child of their own.
inline int MainInChildren(int argc, char** argv)
{
    ReadFileOption(argc, argv);
    RunBenchmarks(argc, argv);
    return 0;
}

// The benchmarks run in this process on the file loaded whole, every line a row.
inline int MainOnLoadedFile(int argc, char** argv)
{
    ReadFileOption(argc, argv);
    Forms forms;
    if (std::filesystem::exists(g_file))
        LoadWhole(kEveryLine);
    RunBenchmarks(argc, argv);
    // Freeing millions of cells would only add to the wall time.
    std::_Exit(0);
}

} // namespace bench
