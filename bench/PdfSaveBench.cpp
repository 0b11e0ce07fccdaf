// What a save costs: subsetting and compressing the fonts, the pages and an embedded file.
#include "pdf/PdfDocument.h"
#include "pdf/PdfFont.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

fs::path BenchFolder()
{
    const fs::path dir = fs::temp_directory_path() / "vellumo-bench-pdf";
    fs::create_directories(dir);
    return dir;
}

// Two pages of invoice-like text in a regular and a bold face, with one embedded file.
void SaveInvoiceLikeDocument(const std::string& target)
{
    TPdfDocument doc;
    TPdfFont* regular = doc.AddFont("DejaVu Sans", false);
    TPdfFont* bold = doc.AddFont("DejaVu Sans", true);
    for (int page = 0; page < 2; ++page) {
        doc.NewPage();
        doc.SetFont(bold, 14);
        doc.TextOut(20, 30, "Rechnung 4711");
        doc.SetFont(regular, 9);
        for (int row = 0; row < 40; ++row) {
            doc.TextOut(20, 45 + row * 5, "Position " + std::to_string(row + 1) + " Beratung und Umsetzung");
            doc.TextRight(190, 45 + row * 5, "1.234,50 €");
            doc.Line(20, 46 + row * 5, 190, 46 + row * 5, 0.1);
        }
    }
    doc.FacturX = true;
    doc.AddAttachment("factur-x.xml", "text/xml", "Rechnungsdaten", "Alternative", TBytes(20000, 'x'));
    doc.SaveToFile(target);
}

// Runs before the others, so that its one save still reads the font files from disk.
void BM_FirstSaveInProcess(benchmark::State& state)
{
    const std::string target = (BenchFolder() / "first.pdf").string();
    for (auto _ : state)
        SaveInvoiceLikeDocument(target);
}
BENCHMARK(BM_FirstSaveInProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LaterSave(benchmark::State& state)
{
    const std::string target = (BenchFolder() / "later.pdf").string();
    for (auto _ : state)
        SaveInvoiceLikeDocument(target);
}
BENCHMARK(BM_LaterSave)->Unit(benchmark::kMillisecond);

}  // namespace
