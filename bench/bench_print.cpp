// Printing a drawing that holds one line of 10 MB among short ones to a PDF file, beside `wc -l` on the
// same drawing: the long line should cost about what a short one does.
#include <QPrinter>
#include <cstdlib>
#include <fstream>

#include "BenchSupport.h"

namespace {

constexpr std::size_t kLongLine = 10'000'000;

void WriteDrawing(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 250; ++i)
        out << "  0\r\nLINE\r\n";
    out << std::string(kLongLine, 'x') << "\r\n";
    for (int i = 0; i < 250; ++i)
        out << "  0\r\nLINE\r\n";
}

void BM_PrintToPdf(benchmark::State& state, const std::string& pdf)
{
    if (!bench::Loaded(state))
        return;
    QPrinter* printer = Printer()->QtPrinter();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf));
    seams::printDialog = [](TPrintDialog& dialog) {
        dialog.PrintRange = TPrintRange::prAllPages;
        return true;
    };
    for (auto _ : state)
        state.SetIterationTime(bench::Seconds([] { Form1->Print1->Click(); }));
    state.counters["rows"] = Form1->FLineCount;
    state.counters["line_bytes"] = static_cast<double>(kLongLine);
}

} // namespace

int main(int argc, char** argv)
{
    const auto folder = std::filesystem::temp_directory_path() / ("mervo-bench-print-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    bench::g_file = (folder / "long_line.dxf").string();
    WriteDrawing(bench::g_file);
    bench::Forms forms;
    bench::LoadWhole(bench::kEveryLine);
    benchmark::RegisterBenchmark("BM_PrintToPdf", BM_PrintToPdf, (folder / "out.pdf").string())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    bench::RegisterWcL("bench::WcL", {"lines", "MB"}, 3);
    bench::RunBenchmarks(argc, argv);
    std::filesystem::remove_all(folder);
    // Freeing the forms would only add to the wall time.
    std::_Exit(0);
}
