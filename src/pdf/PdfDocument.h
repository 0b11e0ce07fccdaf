// The PDF/A-3b document: collects pages drawn in millimetres from the top left corner,
// TrueType fonts, images and embedded files, and writes them as one PDF file.
#pragma once

#include "base/Bytes.h"
#include "base/UserError.h"
#include "pdf/PdfDates.h"
#include "pdf/PdfFaceSet.h"
#include "pdf/PdfFont.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPdfFont;
class TPdfImage;

// Raised when the target file cannot be created or written, so that callers can tell
// this case apart from other failures and word their own message for it.
class EPdfFileWriteError : public EUserError {
public:
    using EUserError::EUserError;
};

// One embedded file, held as the stream body it is written as: the document keeps no copy of
// the caller's bytes. The object numbers are assigned anew on every save.
struct TPdfAttachment {
    std::string FileName;
    std::string MimeType;
    std::string Description;
    std::string Relationship;  // the /AFRelationship name without its slash, e.g. "Alternative"
    TBytes Body;               // deflated, or the file's own bytes when deflating does not pay
    bool Compressed = false;
    std::size_t Size = 0;  // the length of the file itself
    int ObjStream = 0;
    int ObjSpec = 0;
};

// The name the PDF engine gives itself in a document that its user does not name.
inline constexpr const char* PdfEngineName = "Tessaro";

class TPdfDocument {
public:
    // Font files are read through fontFiles when given (a batch shares one), else afresh.
    explicit TPdfDocument(TFontFileCache* fontFiles = nullptr);
    virtual ~TPdfDocument();
    TPdfDocument(const TPdfDocument&) = delete;
    TPdfDocument& operator=(const TPdfDocument&) = delete;

    // The document owns the font. Its faces get resource names "F1", "F2", ... in the order
    // they are first needed; a face shared by several fonts is embedded once.
    TPdfFont* AddFont(const std::string& face, bool bold);
    // The same file (ASCII letter case ignored) is embedded once; the document owns the image.
    TPdfImage* AddImageFile(const std::string& fileName);
    void AddAttachment(const std::string& fileName, const std::string& mime, const std::string& description,
                       const std::string& relationship, const TBytes& data);

    void NewPage();
    int PageCount() const;
    // Makes an earlier page current again (0-based); throws std::out_of_range for a page that does not exist.
    void SelectPage(int index);

    void SetFont(TPdfFont* font, double size);
    void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void SetStrokeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void TextOut(double x, double y, const std::string& s);
    void TextRight(double xRight, double y, const std::string& s);
    void TextCenter(double xCenter, double y, const std::string& s);
    void Line(double x1, double y1, double x2, double y2, double width);
    void FillRect(double x, double y, double w, double h);
    void DrawImage(const TPdfImage* img, double x, double y, double w, double h);

    // Width in millimetres in the current font and size.
    double TextWidth(const std::string& s) const;
    // Greedy wrapping at blanks; a word wider than maxWidth is cut between characters.
    // Always returns at least one line (an empty one for a text without words).
    std::vector<std::string> WrapText(const std::string& s, double maxWidth) const;

    // Adds an empty page when there is none. Throws EPdfFileWriteError when the target cannot
    // be written; an existing file of that name then stays as it was.
    void SaveToFile(const std::string& fileName);
    // The complete file as SaveToFile writes it, for a caller that names the file itself;
    // fileName only enters the file identifier.
    TBytes SaveToMemory(const std::string& fileName);

    const std::vector<std::unique_ptr<TPdfFont>>& Fonts() const { return FFonts; }
    // Every character drawn so far that no font had, once per occurrence, in drawing order.
    const std::vector<char32_t>& MissingCharacters() const { return FMissing; }
    // The face drawn under a resource name ("F1"), or nullptr.
    const TPdfFace* FaceByResName(const std::string& resName) const;

    // The content-stream text drawn on a page so far (pure ASCII).
    const std::string& PageContent(int index) const;
    double PageWidth() const { return FPageWidth; }
    double PageHeight() const { return FPageHeight; }

    std::string Title;
    std::string Author;
    std::string Subject;
    std::string Creator = PdfEngineName;
    std::string Producer;  // the engine's name and, in parentheses, the compiler
    std::string Keywords;
    bool FacturX = false;
    std::string FacturXFileName = "factur-x.xml";
    std::string FacturXConformance = "EN 16931";
    std::string FacturXDocType = "INVOICE";

    // The time stamp of a save; tests replace it to get byte-identical files.
    std::function<TPdfTimestamp()> Clock = CurrentPdfTimestamp;

private:
    std::string& CurrentPage();
    void LeavePage();
    void RequireFont() const;
    TBytes BuildFile(const std::string& fileName);

    TPdfFaceSet FFaceSet;
    std::vector<std::unique_ptr<TPdfFont>> FFonts;
    std::vector<char32_t> FMissing;
    std::vector<std::unique_ptr<TPdfImage>> FImages;
    std::vector<std::string> FPages;
    std::vector<TPdfAttachment> FAttachments;
    int FCur = -1;
    TPdfFont* FFont = nullptr;
    double FFontSize = 0;
    double FPageWidth = 595.28;
    double FPageHeight = 841.89;
};
