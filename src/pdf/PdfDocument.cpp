/*
 * Builds each page's content stream as PDF operator text while the caller draws in millimetres
 * from the top left. Every coordinate is converted to points and y is flipped against the page
 * height. One page is current at a time; NewPage and SelectPage switch it and forget the selected
 * font, so SetFont must follow before any text. Fonts, images and attachments live in owning
 * containers, and the document hands out raw pointers to them that stay valid for its lifetime.
 */
#include "pdf/PdfDocument.h"

#include "base/AsciiText.h"
#include "pdf/Deflate.h"
#include "pdf/PdfFont.h"
#include "pdf/PdfImage.h"
#include "pdf/PdfText.h"
#include "base/Utf8.h"

#include <optional>
#include <stdexcept>

namespace {

double MmToPt(double value)
{
    // There are 72 points to the inch of 25.4 mm: 210 mm gives 595.28 pt and 297 mm gives 841.89
    // pt, the page size the members hold.
    return value * 72.0 / 25.4;
}

const char* CompilerName()
{
#if defined(__clang__)
    return "Clang";
#elif defined(__GNUC__)
    return "GCC";
#else
    return "C++";
#endif
}

}  // namespace

TPdfDocument::TPdfDocument(TFontFileCache* fontFiles)
    : Producer(std::string(PdfEngineName) + " (" + CompilerName() + ")"), FFaceSet(fontFiles)
{
}

TPdfDocument::~TPdfDocument() = default;

TPdfFont* TPdfDocument::AddFont(const std::string& face, bool bold)
{
    // Every call makes a new font object; the pointer returned stays valid after later calls
    // because the vector holds unique_ptrs.
    auto font = std::make_unique<TPdfFont>(FFaceSet, face, bold);
    FFonts.push_back(std::move(font));
    return FFonts.back().get();
}

TPdfImage* TPdfDocument::AddImageFile(const std::string& fileName)
{
    for (const auto& image : FImages)
        if (SameIgnoringAsciiCase(image->FSource, fileName))
            return image.get();
    // The resource name counts the images already held, so the first file becomes "Im1". If
    // CreateFromFile throws, nothing is added.
    auto image =
        std::make_unique<TPdfImage>(TPdfImage::CreateFromFile(fileName, "Im" + std::to_string(FImages.size() + 1)));
    image->FSource = fileName;
    FImages.push_back(std::move(image));
    return FImages.back().get();
}

void TPdfDocument::AddAttachment(const std::string& fileName, const std::string& mime, const std::string& description,
                                 const std::string& relationship, const TBytes& data)
{
    TPdfAttachment a;
    a.FileName = fileName;
    a.MimeType = mime;
    a.Description = description;
    a.Relationship = relationship;
    a.Size = data.size();
    // Size keeps the original length, while Body holds whichever form is written; Compressed tells
    // the writer whether to declare FlateDecode.
    std::optional<TBytes> compressed = DeflateIfSmaller(data);
    a.Compressed = compressed.has_value();
    a.Body = compressed ? std::move(*compressed) : data;
    FAttachments.push_back(std::move(a));
}

const TPdfFace* TPdfDocument::FaceByResName(const std::string& resName) const
{
    for (const auto& face : FFaceSet.Faces())
        if (face->ResName() == resName)
            return face.get();
    return nullptr;
}

// A page's text grows by doubling; the room it no longer needs is given back when drawing moves on,
// which matters for invoices of hundreds of pages.
void TPdfDocument::LeavePage()
{
    if (FCur >= 0)
        FPages[FCur].shrink_to_fit();
}

void TPdfDocument::NewPage()
{
    // The page being left is trimmed before the vector grows. The font is forgotten, so drawing
    // text needs a SetFont after every page change.
    LeavePage();
    FPages.emplace_back();
    FCur = static_cast<int>(FPages.size()) - 1;
    FFont = nullptr;
}

int TPdfDocument::PageCount() const
{
    return static_cast<int>(FPages.size());
}

void TPdfDocument::SelectPage(int index)
{
    if (index < 0 || index >= PageCount())
        throw std::out_of_range("SelectPage: page index " + std::to_string(index) + " out of range");
    LeavePage();
    FCur = index;
    FFont = nullptr;
}

const std::string& TPdfDocument::PageContent(int index) const
{
    if (index < 0 || index >= PageCount())
        throw std::out_of_range("PageContent: page index " + std::to_string(index) + " out of range");
    return FPages[index];
}

std::string& TPdfDocument::CurrentPage()
{
    if (FCur < 0)
        throw std::logic_error("TPdfDocument: drawing before the first NewPage");
    return FPages[FCur];
}

void TPdfDocument::RequireFont() const
{
    if (!FFont)
        throw EUserError("Keine Schrift gesetzt");
}

void TPdfDocument::SetFont(TPdfFont* font, double size)
{
    FFont = font;
    FFontSize = size;
}

void TPdfDocument::SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // Each channel maps 0–255 onto 0–1. The operator goes only into the current page's stream, so
    // a colour must be set again on another page.
    CurrentPage() +=
        FormatPdfNumber(r / 255.0) + " " + FormatPdfNumber(g / 255.0) + " " + FormatPdfNumber(b / 255.0) + " rg\n";
}

void TPdfDocument::SetStrokeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    CurrentPage() +=
        FormatPdfNumber(r / 255.0) + " " + FormatPdfNumber(g / 255.0) + " " + FormatPdfNumber(b / 255.0) + " RG\n";
}

void TPdfDocument::TextOut(double x, double y, const std::string& s)
{
    // The font is checked before the empty-text test, so even an empty string throws when no font
    // is set. Encode receives FMissing, the list that MissingCharacters reports.
    RequireFont();
    std::string& page = CurrentPage();
    if (s.empty())
        return;
    const std::string size = FormatPdfNumber(FFontSize);
    const std::vector<TPdfFont::TRun> runs = FFont->Encode(s, FMissing);
    // Td places the start of the baseline: x = 10 mm and y = 20 mm give 28.35 pt across and 841.89
    // − 56.69 = 785.2 pt up from the bottom.
    page += "BT /" + runs.front().ResName + " " + size + " Tf " + FormatPdfNumber(MmToPt(x)) + " " +
            FormatPdfNumber(FPageHeight - MmToPt(y)) + " Td";
    // PDF/A allows strings of at most 32,767 bytes: a longer run is shown in pieces, each one
    // continuing where the one before ended.
    constexpr std::size_t kMaxHexDigits = 4 * 8000;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i > 0)
            page += " /" + runs[i].ResName + " " + size + " Tf";
        // A piece of 32,000 hex digits is 16,000 bytes, and every multiple of four digits ends a
        // two-byte code, so no character is split between pieces.
        for (std::size_t at = 0; at < runs[i].Hex.size(); at += kMaxHexDigits)
            page += " <" + runs[i].Hex.substr(at, kMaxHexDigits) + "> Tj";
    }
    page += " ET\n";
}

void TPdfDocument::TextRight(double xRight, double y, const std::string& s)
{
    RequireFont();
    // RequireFont comes first because TextWidth returns 0 for an empty string without checking the
    // font.
    TextOut(xRight - TextWidth(s), y, s);
}

void TPdfDocument::TextCenter(double xCenter, double y, const std::string& s)
{
    RequireFont();
    TextOut(xCenter - TextWidth(s) / 2, y, s);
}

void TPdfDocument::Line(double x1, double y1, double x2, double y2, double width)
{
    CurrentPage() += FormatPdfNumber(MmToPt(width)) + " w " + FormatPdfNumber(MmToPt(x1)) + " " +
                     FormatPdfNumber(FPageHeight - MmToPt(y1)) + " m " + FormatPdfNumber(MmToPt(x2)) + " " +
                     FormatPdfNumber(FPageHeight - MmToPt(y2)) + " l S\n";
}

void TPdfDocument::FillRect(double x, double y, double w, double h)
{
    // A PDF rectangle starts at its lower left corner, so the bottom edge y + h is the one
    // flipped: y = 20 and h = 10 put the corner 30 mm below the top.
    CurrentPage() += FormatPdfNumber(MmToPt(x)) + " " + FormatPdfNumber(FPageHeight - MmToPt(y + h)) + " " +
                     FormatPdfNumber(MmToPt(w)) + " " + FormatPdfNumber(MmToPt(h)) + " re f\n";
}

void TPdfDocument::DrawImage(const TPdfImage* img, double x, double y, double w, double h)
{
    if (!img)
        throw std::logic_error("DrawImage: no image");
    // The cm matrix scales the unit square an image is painted into to w × h and moves it to the
    // lower left corner; q and Q keep that matrix from reaching later drawing.
    CurrentPage() += "q " + FormatPdfNumber(MmToPt(w)) + " 0 0 " + FormatPdfNumber(MmToPt(h)) + " " +
                     FormatPdfNumber(MmToPt(x)) + " " + FormatPdfNumber(FPageHeight - MmToPt(y + h)) + " cm /" +
                     img->ResName() + " Do Q\n";
}

double TPdfDocument::TextWidth(const std::string& s) const
{
    if (s.empty())
        return 0;
    RequireFont();
    return FFont->TextWidth(s, FFontSize);
}

std::vector<std::string> TPdfDocument::WrapText(const std::string& s, double maxWidth) const
{
    // The negated test also rejects NaN.
    if (!(maxWidth >= 0))
        throw std::invalid_argument("WrapText: negative width");
    const std::u32string text = Utf8ToCodePoints(s);
    // Only text with a non-blank character needs a font. Text of blanks alone wraps, with zero
    // widths, to the single empty line.
    if (text.find_first_not_of(U' ') != std::u32string::npos)
        RequireFont();
    // Widths are whole thousandths of the em, so a sum of character widths is exactly the width
    // TextWidth gives the joined text: each line is measured once, character by character.
    const std::vector<std::int32_t> widths = FFont ? FFont->CharWidths(text) : std::vector<std::int32_t>(text.size());
    // Runs of spaces collapse, because words are joined with exactly one blank of this width.
    const long long blank = FFont ? FFont->CharWidths(U" ").front() : 0;
    const auto fits = [&](long long thousandths) {
        return TPdfFont::ToMillimetres(thousandths, FFontSize) <= maxWidth;
    };

    std::vector<std::string> lines;
    std::u32string line;
    long long lineWidth = 0;
    const auto flush = [&] {
        if (!line.empty())
            lines.push_back(CodePointsToUtf8(line));
        line.clear();
        lineWidth = 0;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == U' ') {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        long long wordWidth = 0;
        while (end < text.size() && text[end] != U' ')
            wordWidth += widths[end++];
        if (!line.empty() && fits(lineWidth + blank + wordWidth)) {
            lineWidth += blank + wordWidth;
            line += U' ';
            line.append(text, pos, end - pos);
            pos = end;
            continue;
        }
        flush();
        // The word starts a line; a word too wide is cut after as many characters as fit
        // (at least one), and its rest goes on as the current line.
        std::size_t start = pos;
        // With a limit of 1000 thousandths, a word of three characters 400 wide (1200) puts its
        // first two (800) on a line of their own, and the third (400) becomes the current line. A
        // single character wider than the limit is still taken alone, so the loop always moves on.
        while (!fits(wordWidth)) {
            std::size_t cut = start;
            long long piece = 0;
            while (cut < end && fits(piece + widths[cut]))
                piece += widths[cut++];
            if (cut == start)
                piece += widths[cut++];
            lines.push_back(CodePointsToUtf8(text.substr(start, cut - start)));
            wordWidth -= piece;
            start = cut;
        }
        line.assign(text, start, end - start);
        lineWidth = wordWidth;
        pos = end;
    }
    flush();
    if (lines.empty())
        lines.emplace_back();
    return lines;
}
