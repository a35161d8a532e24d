#pragma once
// What the editing and saving benchmarks share: each measurement runs in a forked child with its own
// forms, so that its peak memory (ru_maxrss) is its own; `wc -l` on the same file runs beside them.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Startup.h"
#include "editor/Unit1.h"
#include "platform/Seams.h"

namespace bench {

inline std::string g_file = "/work/big.dxf";

// Figures a child reports, by name.
using Figures = std::map<std::string, double>;

inline double Seconds(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs body in a child with fresh forms, the work file in `folder`; false when the child failed.
inline bool RunChild(const std::function<void(Figures&)>& body, const std::filesystem::path& folder, Figures& figures,
                     double& peakMb)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "bench";
        char* argv[] = {name, nullptr};
        QApplication qt(argc, argv);
        TApplication application;
        seams::exeName = [folder] { return (folder / "mervo").string(); };
        seams::beep = [] {};
        CreateForms();
        Figures out;
        body(out);
        std::ostringstream text;
        for (const auto& [key, value] : out)
            text << key << ' ' << value << '\n';
        const std::string bytes = text.str();
        if (write(pipeFds[1], bytes.data(), bytes.size()) < 0)
            _exit(1);
        // Freeing millions of cells would only add to the wall time.
        _exit(0);
    }
    close(pipeFds[1]);
    std::string output;
    char buffer[256];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::istringstream lines(output);
    std::string key;
    double value = 0;
    while (lines >> key >> value)
        figures[key] = value;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Loads the file whole with the given line limit, in the child.
inline void LoadWhole(const std::string& limit)
{
    Form1->ComboBox2->SetText(limit.c_str());
    LoadWholeFile(Form1, g_file.c_str());
}

inline bool InputMissing(benchmark::State& state)
{
    if (std::filesystem::exists(g_file))
        return false;
    state.SkipWithError(("missing " + g_file + ": run bench/make_big_dxf.py first").c_str());
    return true;
}

// One child per iteration; its figures become counters, its "seconds" the iteration's time.
inline void Measure(benchmark::State& state, const std::function<void(Figures&)>& body)
{
    if (InputMissing(state))
        return;
    const auto folder = std::filesystem::temp_directory_path() / ("mervo-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Figures figures;
    double peakMb = 0;
    for (auto _ : state) {
        if (!RunChild(body, folder, figures, peakMb)) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(figures["seconds"]);
    }
    std::filesystem::remove_all(folder);
    for (const auto& [key, value] : figures)
        if (key != "seconds")
            state.counters[key] = value;
    state.counters["peak_MB"] = peakMb;
}

inline void WcL(benchmark::State& state)
{
    if (InputMissing(state))
        return;
    for (auto _ : state) {
        long long lines = 0;
        const double seconds = Seconds([&lines] {
            FILE* pipe = popen(("wc -l < '" + g_file + "'").c_str(), "r");
            if (pipe && std::fscanf(pipe, "%lld", &lines) != 1)
                lines = 0;
            if (pipe)
                pclose(pipe);
        });
        state.SetIterationTime(seconds);
        state.counters["lines"] = static_cast<double>(lines);
        state.counters["MB_per_s"] = static_cast<double>(std::filesystem::file_size(g_file)) / 1e6 / seconds;
    }
}

inline int Main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--file=", 0) == 0)
            g_file = std::string(argv[i]).substr(7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
