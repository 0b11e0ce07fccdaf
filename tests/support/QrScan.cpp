/*
 * Renders one PDF page to a grey 300 dpi PNG with pdftoppm and decodes it with zbarimg, both run
 * through runProcess.
 */
#include "QrScan.h"

#include <gtest/gtest.h>

#include "RunProcess.h"

bool QrScanToolsAvailable()
{
    return programAvailable("pdftoppm") && programAvailable("zbarimg");
}

std::optional<std::string> ScanQrCode(const std::filesystem::path& pdf, int page)
{
    const std::string pageText = std::to_string(page);
    // Example: "out/inv.pdf" at page 2 gives "out/inv-2". With -singlefile, pdftoppm only appends
    // ".png", which is the file zbarimg then reads.
    const std::filesystem::path picture = pdf.parent_path() / (pdf.stem().string() + "-" + pageText);
    const ProcessResult rendered = runProcess({"pdftoppm", "-r", "300", "-gray", "-png", "-singlefile", "-f", pageText,
                                               "-l", pageText, pdf.string(), picture.string()});
    EXPECT_EQ(rendered.exitCode, 0) << rendered.output;
    // Binary output hands the bytes over as they are encoded, without guessing a character set.
    const ProcessResult decoded =
        runProcess({"zbarimg", "--quiet", "--raw", "-Sbinary", "--nodbus", picture.string() + ".png"});
    if (decoded.exitCode == 4)  // no symbol found
        return std::nullopt;
    // EXPECT_EQ does not stop the test, so the output is returned even when a tool failed.
    EXPECT_EQ(decoded.exitCode, 0) << decoded.output;
    return decoded.output;
}
