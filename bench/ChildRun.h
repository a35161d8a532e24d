#pragma once
// What the benchmarks that measure one pass in a child process share: the input file, the child process
// with its peak memory (ru_maxrss), the measuring loop, the figures reported, and `wc -l` on the same
// file for scale.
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

namespace bench {

inline std::string g_file = MERVO_BENCH_DATA "/big.dxf";
inline std::string g_self;

struct Result {
    double seconds = 0;
    double peakMb = 0;
    long long rows = 0;
};

// Runs args as a child process, collecting its output and its peak memory in MB.
inline bool Spawn(const std::vector<std::string>& args, std::string& output, double& peakMb)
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

inline void Report(benchmark::State& state, const Result& last, double seconds)
{
    const double mb = static_cast<double>(std::filesystem::file_size(g_file)) / 1e6;
    state.counters["MB"] = mb;
    state.counters["MB_per_s"] = mb / seconds;
    state.counters["peak_MB"] = last.peakMb;
    state.counters["rows"] = static_cast<double>(last.rows);
}

inline bool InputMissing(benchmark::State& state)
{
    if (std::filesystem::exists(g_file))
        return false;
    state.SkipWithError(("missing " + g_file + ": run bench/make_big_dxf.py first").c_str());
    return true;
}

// Runs one measured process per iteration; `runOnce` fills the result and is false on failure.
inline void Measure(benchmark::State& state, const std::function<bool(Result&)>& runOnce, const char* failure)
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

inline void BM_WcL(benchmark::State& state)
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

// Takes --file=PATH, and the child's own --NAME=VALUE, which it returns ("" when absent).
inline std::string ParseArgs(int argc, char** argv, const std::string& childFlag)
{
    g_self = std::filesystem::canonical("/proc/self/exe").string();
    std::string child;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind(childFlag, 0) == 0)
            child = arg.substr(childFlag.size());
        else if (arg.rfind("--file=", 0) == 0)
            g_file = arg.substr(7);
    }
    return child;
}

} // namespace bench
