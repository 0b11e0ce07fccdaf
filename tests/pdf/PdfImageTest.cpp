// Images: JPEG frame headers, JPEGs embedded byte for byte, everything else converted,
// one embedding per file, and the refusals of unusable files.
#include "pdf/PdfDocument.h"
#include "pdf/PdfImage.h"

#include "PdfTestFiles.h"
#include "SharedPaths.h"
#include "TestImages.h"

#include "base/UserError.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

// Appends the pixel's values count times, so a pixel of 1, 3 or 4 values gives a grey, RGB or
// four-channel buffer of count pixels, row after row.
std::vector<unsigned char> Repeat(std::initializer_list<unsigned char> pixel, int count)
{
    std::vector<unsigned char> out;
    for (int i = 0; i < count; ++i)
        out.insert(out.end(), pixel);
    return out;
}

// Three 8 × 8 blocks side by side, one pixel value each, so JPEG blocks stay uniform.
std::vector<unsigned char> ThreeBlocks(std::initializer_list<unsigned char> a, std::initializer_list<unsigned char> b,
                                       std::initializer_list<unsigned char> c)
{
    std::vector<unsigned char> out;
    // Each of the 8 rows gets 8 pixels of a, then 8 of b, then 8 of c, giving a 24 × 8 image. The
    // tests sample x = 4, 12 and 20, one column inside each block.
    for (int row = 0; row < 8; ++row)
        for (const auto& pixel : {a, b, c}) {
            const auto block = Repeat(pixel, 8);
            out.insert(out.end(), block.begin(), block.end());
        }
    return out;
}

// Checks one pixel of a decoded RGB buffer, allowing 8 levels either way because JPEG encoding is
// lossy. Pixels are stored row by row with three bytes each, so (4, 4) in a 24-wide image starts
// at (4 × 24 + 4) × 3 = 300.
void ExpectColour(const TDecodedImage& image, int x, int y, int r, int g, int b)
{
    const std::size_t i = (static_cast<std::size_t>(y) * image.Width + x) * 3;
    EXPECT_NEAR(image.Rgb[i], r, 8) << "red at " << x << "," << y;
    EXPECT_NEAR(image.Rgb[i + 1], g, 8) << "green at " << x << "," << y;
    EXPECT_NEAR(image.Rgb[i + 2], b, 8) << "blue at " << x << "," << y;
}

// Each case expects either the default header, when no complete frame header lies inside the data,
// or the width, height and component count of the first start-of-frame segment. A frame header
// stores height before width, so the bytes 0, 32, 0, 64 of the baseline case give width 64 and
// height 32.
TEST(ParseJpegHeader, FindsTheFirstFrameHeaderWithoutReadingPastTheData)
{
    struct TCase {
        const char* Name;
        TBytes Data;
        TJpegHeader Expected;
    };
    // In the Huffman case, markers C4 and CC lie among the frame markers but must be skipped as
    // plain segments, so the C1 frame after them gives width 512, height 256 and 4 components. A
    // segment length running past the data, or a frame header cut short, yields the default
    // header.
    const TCase cases[] = {
        {"empty", {}, {}},
        {"too short", {0xFF, 0xD8, 0xFF}, {}},
        {"no start of image", {0xFF, 0xD9, 0xFF, 0xC0, 0, 17, 8, 0, 32, 0, 64, 3, 0}, {}},
        {"baseline", {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0, 32, 0, 64, 3, 0}, {64, 32, 3}},
        {"frame header cut off", {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0, 32, 0, 64}, {}},
        {"progressive after an APP0 segment",
         {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC2, 0, 11, 8, 0, 16, 0, 8, 1, 0},
         {8, 16, 1}},
        {"huffman table and DAC are no frames",
         {0xFF, 0xD8, 0xFF, 0xC4, 0, 2, 0xFF, 0xCC, 0, 2, 0xFF, 0xC1, 0, 11, 8, 1, 0, 2, 0, 4, 0},
         {512, 256, 4}},
        {"fill bytes and restart markers",
         {0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xD0, 0x00, 0xFF, 0xCA, 0, 11, 8, 0, 5, 0, 7, 3, 0},
         {7, 5, 3}},
        {"segment length beyond the end", {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    // The fields are compared one by one, and c.Name labels any failure with its case.
    for (const TCase& c : cases) {
        const TJpegHeader h = ParseJpegHeader(c.Data);
        EXPECT_EQ(h.Width, c.Expected.Width) << c.Name;
        EXPECT_EQ(h.Height, c.Expected.Height) << c.Name;
        EXPECT_EQ(h.Components, c.Expected.Components) << c.Name;
    }
    // A JPEG from the test encoder checks the parser on real encoder output as well as on
    // hand-built headers.
    const TJpegHeader cmyk = ParseJpegHeader(MakeJpeg(24, 8, 4, Repeat({0, 0, 0, 0}, 24 * 8)));
    EXPECT_EQ(cmyk.Components, 4);
    EXPECT_EQ(cmyk.Width, 24);
}

// Each test gets a fresh document with a fixed clock and a scratch folder for the files it writes.
class PdfImages : public testing::Test {
protected:
    void SetUp() override
    {
        Dir = ScratchFolder("pdf");
        Doc.Clock = FixedTimestamp;
    }

    // Writes the bytes into the scratch folder and returns the full path as a string, the form
    // AddImageFile takes.
    std::string Write(const std::string& name, const TBytes& data)
    {
        WriteBytes(Dir / name, data);
        return (Dir / name).string();
    }

    // Returns the message of the EUserError that AddImageFile throws, or an empty string when the
    // file is accepted. Other exception types pass through and fail the test.
    std::string AddError(const std::string& path)
    {
        try {
            Doc.AddImageFile(path);
        } catch (const EUserError& e) {
            return e.what();
        }
        return "";
    }

    // Saves the whole document and reads it back, so tests can find PDF objects by string search.
    std::string SavedPdf()
    {
        const fs::path path = Dir / "images.pdf";
        Doc.SaveToFile(path.string());
        return ReadTextFile(path);
    }

    fs::path Dir;
    TPdfDocument Doc;
};

// Resource names follow the order in which images are added, Im1 then Im2. A JPEG's stored data is
// the file exactly as written.
TEST_F(PdfImages, EmbedsGreyAndColourJpegsByteForByte)
{
    const TBytes grey = MakeJpeg(16, 8, 1, Repeat({90}, 16 * 8));
    const TBytes colour = MakeJpeg(24, 8, 3, ThreeBlocks({255, 0, 0}, {0, 255, 0}, {0, 0, 255}));
    TPdfImage* g = Doc.AddImageFile(Write("grau.jpg", grey));
    TPdfImage* c = Doc.AddImageFile(Write("farbe.jpeg", colour));
    EXPECT_EQ(g->Data(), grey);
    EXPECT_EQ(g->Components(), 1);
    EXPECT_EQ(g->ResName(), "Im1");
    EXPECT_EQ(c->Data(), colour);
    EXPECT_EQ(c->Components(), 3);
    EXPECT_EQ(c->ResName(), "Im2");

    const std::string pdf = SavedPdf();
    // The grey image is expected as object 7 with this exact dictionary, the raw JPEG bytes as its
    // stream and a Length equal to the file size.
    const std::string greyObject =
        "7 0 obj\n<< /Type /XObject /Subtype /Image /Width 16 /Height 8 /ColorSpace "
        "/DeviceGray /BitsPerComponent 8 /Filter /DCTDecode /Length " +
        std::to_string(grey.size()) + " >>\nstream\n" + std::string(grey.begin(), grey.end()) + "\nendstream\nendobj\n";
    EXPECT_NE(pdf.find(greyObject), std::string::npos);
    EXPECT_NE(pdf.find("/Width 24 /Height 8 /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode"),
              std::string::npos);
    // With no fonts, the page resources still carry an empty Font dictionary, and both images are
    // listed by name with their object numbers 7 and 8.
    EXPECT_NE(pdf.find("/Font << >> /XObject << /Im1 7 0 R /Im2 8 0 R >> >>"), std::string::npos);
}

TEST_F(PdfImages, TreatsUpperCaseExtensionsLikeLowerCase)
{
    // The same bytes are accepted under upper-case and mixed-case extensions and are kept
    // unchanged.
    const TBytes jpeg = MakeJpeg(8, 8, 3, Repeat({10, 20, 30}, 64));
    for (const char* name : {"FOTO.JPG", "Bild.Jpeg"})
        EXPECT_EQ(Doc.AddImageFile(Write(name, jpeg))->Data(), jpeg) << name;
}

// A four-component JPEG comes back with three components and different data, so it is re-encoded.
// Decoding it checks each block's colour.
TEST_F(PdfImages, ConvertsCmykJpegsToRgb)
{
    // Adobe's inverted CMYK, where 255 means no ink: white, full magenta ink, full black ink.
    const TBytes cmyk = MakeJpeg(24, 8, 4, ThreeBlocks({255, 255, 255, 255}, {255, 0, 255, 255}, {255, 255, 255, 0}));
    TPdfImage* image = Doc.AddImageFile(Write("druck.jpg", cmyk));
    EXPECT_EQ(image->Components(), 3);
    EXPECT_NE(image->Data(), cmyk);
    const TDecodedImage decoded = DecodeJpeg(image->Data());
    EXPECT_EQ(decoded.Width, 24);
    EXPECT_EQ(decoded.Height, 8);
    ExpectColour(decoded, 4, 4, 255, 255, 255);
    ExpectColour(decoded, 12, 4, 255, 0, 255);
    ExpectColour(decoded, 20, 4, 0, 0, 0);
}

TEST_F(PdfImages, ComposesPngTransparencyOverWhite)
{
    // PNG pixels here are RGBA, and the result decodes as a three-component JPEG, so transparency
    // is flattened onto white. Alpha 0 gives white, and red at alpha 128 gives 255 for red and 255
    // − 128 = 127 for green and blue.
    const TBytes png = MakePng(24, 8, ThreeBlocks({0, 0, 255, 255}, {10, 20, 30, 0}, {255, 0, 0, 128}));
    TPdfImage* image = Doc.AddImageFile(Write("logo.PNG", png));
    EXPECT_EQ(image->Components(), 3);
    EXPECT_EQ(image->Width(), 24);
    const TDecodedImage decoded = DecodeJpeg(image->Data());
    ExpectColour(decoded, 4, 4, 0, 0, 255);
    ExpectColour(decoded, 12, 4, 255, 255, 255);
    ExpectColour(decoded, 20, 4, 255, 127, 127);
}

TEST_F(PdfImages, EmbedsTheSameFileOnce)
{
    const std::string path = Write("einmal.jpg", MakeJpeg(8, 8, 1, Repeat({0}, 64)));
    TPdfImage* first = Doc.AddImageFile(path);
    std::string otherCase = path;
    // The last 10 characters are the file name einmal.jpg, so this path differs only in letter
    // case. On a case-sensitive file system no such file exists, so the next check passes only if
    // the earlier image is matched by its path.
    otherCase.replace(otherCase.size() - 10, 10, "EINMAL.JPG");
    EXPECT_EQ(Doc.AddImageFile(path), first);
    EXPECT_EQ(Doc.AddImageFile(otherCase), first);
    // A different file still gets the next name, Im2.
    EXPECT_EQ(Doc.AddImageFile(Write("zweites.png", MakePng(8, 8, Repeat({1, 2, 3, 255}, 64))))->ResName(), "Im2");
    const std::string pdf = SavedPdf();
    // Counting image dictionaries in the saved PDF shows two objects for the four calls.
    std::size_t count = 0;
    for (std::size_t pos = pdf.find("/Subtype /Image"); pos != std::string::npos;
         pos = pdf.find("/Subtype /Image", pos + 1))
        ++count;
    EXPECT_EQ(count, 2u);
}

TEST_F(PdfImages, RefusesUnusableFilesWithTheirMessages)
{
    const TBytes jpeg = MakeJpeg(64, 64, 3, Repeat({200, 100, 50}, 64 * 64));
    const std::string missing = (Dir / "fehlt.jpg").string();
    // Missing files, unsupported formats and undecodable data each get their own message prefix,
    // followed by the path.
    EXPECT_EQ(AddError(missing), "Bilddatei nicht gefunden: " + missing);

    const std::string text = Write("notiz.txt", TBytes{'h', 'a', 'l', 'l', 'o'});
    EXPECT_EQ(AddError(text), "Bildformat wird nicht unterstützt: " + text);
    const std::string gif = Write("alt.gif", TBytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(AddError(gif), "Bildformat wird nicht unterstützt: " + gif);
    const std::string brokenPng = Write("kaputt.png", TBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
    EXPECT_EQ(AddError(brokenPng), "Bildformat wird nicht unterstützt: " + brokenPng);

    // Half a JPEG is refused as unusable. The same bytes named .bin get the same message, so the
    // format is decided by the content, not by the extension.
    const std::string truncated = Write("halb.jpg", TBytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2));
    EXPECT_EQ(AddError(truncated), "Bild kann nicht verwendet werden: " + truncated);
    const std::string truncatedOther = Write("halb.bin", TBytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2));
    EXPECT_EQ(AddError(truncatedOther), "Bild kann nicht verwendet werden: " + truncatedOther);

    // A frame header that promises a huge picture, followed by noise.
    TBytes hostile = {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0xFF, 0xFF, 0xFF, 0xFF, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    // The frame header declares 0xFFFF × 0xFFFF pixels. Together with the noise that follows, it
    // must be refused with the unusable message.
    for (int i = 0; i < 500; ++i)
        hostile.push_back(static_cast<std::uint8_t>(i * 37));
    const std::string hostilePath = Write("gross.jpg", hostile);
    EXPECT_EQ(AddError(hostilePath), "Bild kann nicht verwendet werden: " + hostilePath);
    // The first 21 bytes are the frame header alone, which is refused the same way.
    const std::string onlyHeader = Write("kopf.jpg", TBytes(hostile.begin(), hostile.begin() + 21));
    EXPECT_EQ(AddError(onlyHeader), "Bild kann nicht verwendet werden: " + onlyHeader);

    // Failed images are not added: the next one is still the first.
    EXPECT_EQ(Doc.AddImageFile(Write("gut.jpg", jpeg))->ResName(), "Im1");
}

TEST_F(PdfImages, SurvivesEveryTruncationAndDamageOfAJpeg)
{
    const TBytes jpeg = MakeJpeg(16, 16, 3, Repeat({30, 60, 90}, 256));
    // Every seventh prefix of the file, starting with the empty one, is tried on a fresh document.
    // Only EUserError may come out, so any other exception or a crash fails the test.
    for (std::size_t length = 0; length < jpeg.size(); length += 7) {
        const std::string path = Write("stueck.jpg", TBytes(jpeg.begin(), jpeg.begin() + length));
        TPdfDocument doc;
        try {
            doc.AddImageFile(path);
        } catch (const EUserError&) {
        }
    }
    // A fixed seed makes the damaged files the same on every run.
    std::srand(7);
    for (int round = 0; round < 200; ++round) {
        TBytes damaged = jpeg;
        for (int k = 0; k < 4; ++k)
            damaged[2 + std::rand() % (damaged.size() - 2)] = static_cast<std::uint8_t>(std::rand());
        const std::string path = Write("schaden.jpg", damaged);
        TPdfDocument doc;
        try {
            TPdfImage* image = doc.AddImageFile(path);
            // Whatever the damage, an accepted image must have 1 or 3 components.
            EXPECT_TRUE(image->Components() == 1 || image->Components() == 3);
        } catch (const EUserError&) {
        }
    }
}

TEST_F(PdfImages, PlacesTheImageInItsBox)
{
    TPdfImage* image = Doc.AddImageFile(Write("platz.jpg", MakeJpeg(8, 8, 1, Repeat({0}, 64))));
    Doc.NewPage();
    // The arguments read as millimetres: x 10, y 20 from the top, width 30, height 5. 30 mm is 30
    // × 72 / 25.4 = 85.039 points, and the bottom edge is 841.89 − 70.866 = 771.024, taking the 25
    // mm from the top of a page 841.89 points tall.
    Doc.DrawImage(image, 10, 20, 30, 5);
    EXPECT_EQ(Doc.PageContent(0), "q 85.039 0 0 14.173 28.346 771.024 cm /Im1 Do Q\n");
}

}  // namespace
