// What converting one invoice costs inside a running process (fonts already found and
// compressed), as opposed to the whole-process figures of cli-bench.sh.
#include "convert/Converter.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

const fs::path SourceDir = VELLUMO_SOURCE_DIR;

fs::path BenchFolder()
{
    const fs::path dir = fs::temp_directory_path() / "vellumo-bench-convert";
    fs::create_directories(dir);
    return dir;
}

TConvertOptions Options()
{
    TConvertOptions o;
    o.Pattern = "{Nummer}";
    o.OutputDir = BenchFolder().string();
    o.Overwrite = true;
    o.EmbedOriginal = true;
    return o;
}

void Convert(benchmark::State& state, const std::string& file)
{
    const TConvertOptions options = Options();
    // One session, as in a batch: the font files are read once, not once per conversion.
    TConvertSession session;
    size_t index = 0;
    for (auto _ : state) {
        const TConvertResult r = ConvertFile(file, options, session, index++);
        if (!r.Ok)
            throw std::runtime_error(r.Message);
    }
}

// The one-line fixture with its line repeated `count` times (totals are not recomputed;
// the conversion copies them as they stand).
std::string ManyLinesInvoice(int count)
{
    std::ifstream in(SourceDir / "tests/fixtures/convert/partial-ubl.xml");
    std::stringstream buf;
    buf << in.rdbuf();
    const std::string xml = buf.str();
    const size_t from = xml.find("  <cac:InvoiceLine>");
    const size_t to = xml.find("</cac:InvoiceLine>") + std::string("</cac:InvoiceLine>\n").size();
    std::string lines;
    for (int i = 1; i <= count; ++i) {
        std::string line = xml.substr(from, to - from);
        line.replace(line.find("<cbc:ID>1</cbc:ID>"), 18, "<cbc:ID>" + std::to_string(i) + "</cbc:ID>");
        lines += line;
    }
    const fs::path path = BenchFolder() / ("lines-" + std::to_string(count) + ".xml");
    std::ofstream(path) << xml.substr(0, from) << lines << xml.substr(to);
    return path.string();
}

void BM_ConvertOnePageCii(benchmark::State& state)
{
    Convert(state, (SourceDir / "tests/fixtures/convert/invoice-cii.xml").string());
}
BENCHMARK(BM_ConvertOnePageCii)->Unit(benchmark::kMillisecond);

void BM_ConvertOnePageUbl(benchmark::State& state)
{
    Convert(state, (SourceDir / "tests/fixtures/convert/partial-ubl.xml").string());
}
BENCHMARK(BM_ConvertOnePageUbl)->Unit(benchmark::kMillisecond);

// Memory should grow with the lines, not faster: the peak resident size of the process is
// reported beside each size (it only ever grows, so the sizes run from small to large).
void BM_ConvertManyLines(benchmark::State& state)
{
    Convert(state, ManyLinesInvoice(static_cast<int>(state.range(0))));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_ConvertManyLines)->Arg(100)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
