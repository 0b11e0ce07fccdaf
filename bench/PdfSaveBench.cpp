// What a save costs and how much of it is compressing the two embedded font files, afresh or
// through the disk cache that spares a newly started process that work.
#include "pdf/Deflate.h"
#include "pdf/DeflateDiskCache.h"
#include "pdf/PdfDocument.h"
#include "pdf/PdfFont.h"
#include "pdf/SrgbProfile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path BenchFolder()
{
    const fs::path dir = fs::temp_directory_path() / "vellumo-bench-pdf";
    fs::create_directories(dir);
    return dir;
}

std::string IccFile()
{
    const fs::path path = BenchFolder() / "sRGB.icc";
    std::ofstream out(path, std::ios::binary);
    const TBytes& icc = SrgbIccProfile();
    out.write(reinterpret_cast<const char*>(icc.data()), static_cast<std::streamsize>(icc.size()));
    return path.string();
}

// Two pages of invoice-like text in a regular and a bold face, with one embedded file.
void SaveInvoiceLikeDocument(const std::string& target)
{
    TPdfDocument doc(IccFile());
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

// Runs before the others so that its one save still finds the in-process font cache empty; the
// fonts then come from the disk cache when an earlier run left them there.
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

void BM_DeflateTwoFontFiles(benchmark::State& state)
{
    const TPdfFont regular("DejaVu Sans", false, "F1");
    const TPdfFont bold("DejaVu Sans", true, "F2");
    for (auto _ : state) {
        benchmark::DoNotOptimize(DeflateBytes(regular.Data()));
        benchmark::DoNotOptimize(DeflateBytes(bold.Data()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(regular.Data().size() + bold.Data().size()));
}
BENCHMARK(BM_DeflateTwoFontFiles)->Unit(benchmark::kMillisecond);

void BM_LoadTwoFontFilesFromDiskCache(benchmark::State& state)
{
    const TPdfFont regular("DejaVu Sans", false, "F1");
    const TPdfFont bold("DejaVu Sans", true, "F2");
    StoreCachedDeflate(regular.Data(), DeflateBytes(regular.Data()));
    StoreCachedDeflate(bold.Data(), DeflateBytes(bold.Data()));
    for (auto _ : state) {
        const auto a = LoadCachedDeflate(regular.Data());
        const auto b = LoadCachedDeflate(bold.Data());
        if (!a || !b)
            state.SkipWithError("no disk cache (VELLUMO_NO_DISK_CACHE set or no home folder)");
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_LoadTwoFontFilesFromDiskCache)->Unit(benchmark::kMillisecond);

void BM_ReuseTwoCompressedFontFiles(benchmark::State& state)
{
    const TPdfFont regular("DejaVu Sans", false, "F1");
    const TPdfFont bold("DejaVu Sans", true, "F2");
    for (auto _ : state) {
        benchmark::DoNotOptimize(DeflateRecurring(regular.Data())->size());
        benchmark::DoNotOptimize(DeflateRecurring(bold.Data())->size());
    }
}
BENCHMARK(BM_ReuseTwoCompressedFontFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
