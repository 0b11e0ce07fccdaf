// Assembles the whole PDF/A-3b file in memory with its fixed object numbering and writes it in one piece.
#include "pdf/PdfDocument.h"

#include "base/AsciiText.h"
#include "base/FileIo.h"
#include "base/Utf8.h"
#include "pdf/Deflate.h"
#include "pdf/PdfFace.h"
#include "pdf/PdfImage.h"
#include "pdf/PdfText.h"
#include "pdf/PdfXmp.h"
#include "pdf/SrgbProfile.h"

#include <openssl/evp.h>
#include <system_error>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

// The file being assembled, with the byte offset of every object recorded as it is begun.
class TPdfOutput {
public:
    void Reserve(std::size_t size) { FOut.reserve(size); }
    void WriteText(const std::string& s) { FOut.insert(FOut.end(), s.begin(), s.end()); }
    void WriteBytes(const TBytes& b) { FOut.insert(FOut.end(), b.begin(), b.end()); }

    // Offsets are indexed by object number and grow on demand. An offset of 0 means the object was
    // never written; no real object can sit at 0, since the header comes first.
    void BeginObject(int n)
    {
        if (FOffsets.size() <= static_cast<std::size_t>(n))
            FOffsets.resize(n + 1, 0);
        FOffsets[n] = FOut.size();
        WriteText(std::to_string(n) + " 0 obj\n");
    }

    void WriteObject(int n, const std::string& text)
    {
        BeginObject(n);
        // Callers pass a dictionary opened with "<<" but not closed; the closing ">>" is added
        // here.
        WriteText(text + " >>\nendobj\n");
    }

    void WriteStreamObject(int n, const std::string& dict, const TBytes& body, bool compressed)
    {
        BeginObject(n);
        // /Length counts the body only; the newline before endstream lies outside it.
        WriteText("<< " + dict + " " + (compressed ? "/Filter /FlateDecode " : "") + "/Length " +
                  std::to_string(body.size()) + " >>\nstream\n");
        WriteBytes(body);
        WriteText("\nendstream\nendobj\n");
    }

    void WriteCrossReference(int size, const std::string& id)
    {
        const std::size_t xref = FOut.size();
        // Each entry is exactly 20 bytes: ten offset digits, a five-digit generation, n or f, then
        // CR LF. For example, offset 15 gives "0000000015 00000 n". Numbers below size that were
        // never written are listed as free.
        WriteText("xref\n0 " + std::to_string(size) + "\n0000000000 65535 f\r\n");
        for (int k = 1; k < size; ++k) {
            if (static_cast<std::size_t>(k) < FOffsets.size() && FOffsets[k] != 0) {
                std::string digits = std::to_string(FOffsets[k]);
                WriteText(std::string(digits.size() < 10 ? 10 - digits.size() : 0, '0') + digits + " 00000 n\r\n");
            } else {
                WriteText("0000000000 65535 f\r\n");
            }
        }
        // The catalog and the information dictionary are always objects 1 and 3. The same digest
        // serves as both halves of the identifier, and startxref points at the "xref" keyword.
        WriteText("trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R /Info 3 0 R /ID [<" + id + "> <" + id +
                  ">] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    }

    // Moves the buffer out, leaving the output empty.
    TBytes Take() { return std::move(FOut); }

private:
    TBytes FOut;
    std::vector<std::uint64_t> FOffsets;
};

TBytes TextBytes(const std::string& s)
{
    return TBytes(s.begin(), s.end());
}

std::string Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 digest failed");
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        // Writes uppercase hex, two digits a byte: a 16-byte MD5 digest gives 32 characters.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0xF];
    }
    return out;
}

bool IsPrintableAscii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// The bytes of a name-tree key, which the tree is sorted by: printable ASCII as it is, any other
// name as UTF-16BE with byte order mark, so that names differing only in other letters stay apart.
std::string NameTreeKeyBytes(const std::string& name)
{
    if (IsPrintableAscii(name))
        return name;
    // Starts with the two-byte byte order mark, then writes each UTF-16 unit high byte first: "Ä"
    // gives FE FF 00 C4.
    std::string bytes = "\xFE\xFF";
    for (char32_t c : Utf8ToCodePoints(name)) {
        for (char32_t unit : c >= 0x10000
                                 ? std::u32string{0xD800 + ((c - 0x10000) >> 10), 0xDC00 + ((c - 0x10000) & 0x3FF)}
                                 : std::u32string{c}) {
            bytes += static_cast<char>(unit >> 8);
            bytes += static_cast<char>(unit & 0xFF);
        }
    }
    return bytes;
}

// The entries of the embedded-files name tree, sorted by key; a key that would repeat gets a
// number, since a name tree holds each key once.
std::string NameTreeEntries(const std::vector<TPdfAttachment>& attachments)
{
    // std::map orders entries by their key bytes, which gives the ascending order the name tree
    // needs.
    std::map<std::string, std::pair<std::string, int>> entries;  // key bytes -> key text, object
    for (const TPdfAttachment& a : attachments) {
        const std::string name = MetadataText(a.FileName);
        std::string key = name;
        // The candidate's key bytes are tested, so a second "a.xml" becomes "a.xml (2)" and a
        // third becomes "a.xml (3)".
        for (int n = 2; entries.contains(NameTreeKeyBytes(key)); ++n)
            key = name + " (" + std::to_string(n) + ")";
        entries[NameTreeKeyBytes(key)] = {IsPrintableAscii(key) ? PdfLiteral(key) : PdfHexText(key), a.ObjSpec};
    }
    std::string names;
    for (const auto& [bytes, entry] : entries)
        names += entry.first + " " + std::to_string(entry.second) + " 0 R ";
    return names;
}

}  // namespace

void TPdfDocument::SaveToFile(const std::string& fileName)
{
    // The whole file is built before the target is touched. Only a system_error from writing
    // becomes EPdfFileWriteError; other exceptions pass through.
    const TBytes file = SaveToMemory(fileName);
    try {
        WriteFileAtomically(fileName, file.data(), file.size());
    } catch (const std::system_error&) {
        throw EPdfFileWriteError("Datei kann nicht geschrieben werden: " + fileName);
    }
}

TBytes TPdfDocument::SaveToMemory(const std::string& fileName)
{
    // Saving a document without pages leaves the added empty page in it.
    if (FPages.empty())
        NewPage();
    return BuildFile(fileName);
}

TBytes TPdfDocument::BuildFile(const std::string& fileName)
{
    const TPdfDates dates = MakePdfDates(Clock());

    // Each face drawn with is a composite font of five objects: Type0 font, CID font, font
    // descriptor, font program and text extraction map; faces never drawn are left out.
    std::vector<TPdfFace*> faces;
    for (const auto& face : FFaceSet.Faces())
        if (face->Used())
            faces.push_back(face.get());
    // Objects 1 to 6 are fixed: catalog, page tree, information, metadata, colour profile and
    // output intent. For example, two used faces, one image, one attachment and three pages put
    // the faces at 7 and 12, the image at 17 and the attachment at 18 and 19. The pages get 20, 22
    // and 24, each with its content stream one above, and n ends at 26.
    int n = 7;
    for (TPdfFace* face : faces) {
        // Numbers are assigned anew on each save, so a face first drawn after an earlier save
        // shifts every number after it.
        face->FObj = n;
        n += 5;
    }
    for (auto& image : FImages)
        image->FObj = n++;
    for (TPdfAttachment& a : FAttachments) {
        a.ObjStream = n;
        a.ObjSpec = n + 1;
        n += 2;
    }
    const int firstPage = n;
    n += 2 * static_cast<int>(FPages.size());

    // The identifier depends only on the file name, the date text and the title, so a fixed Clock
    // reproduces it.
    const std::string id = Md5Hex(fileName + dates.Pdf + Title);

    // Room for the whole file in most cases, so it is not copied while it grows: compressed
    // streams come out smaller than their data, the dictionaries take a few kilobytes.
    std::size_t estimate = 65536;
    for (const auto& image : FImages)
        estimate += image->Data().size() + 1024;
    for (const TPdfAttachment& a : FAttachments)
        estimate += a.Body.size() + 2048;
    for (const std::string& page : FPages)
        estimate += page.size() / 4 + 1024;
    TPdfOutput out;
    out.Reserve(estimate);
    // The second line is a comment of four bytes above 127, marking the file as binary.
    out.WriteText("%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");

    std::string associated;
    for (const TPdfAttachment& a : FAttachments)
        associated += std::to_string(a.ObjSpec) + " 0 R ";
    const std::string names = NameTreeEntries(FAttachments);

    std::string catalog =
        "<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R /OutputIntents [6 0 R] /Lang (de-DE) "
        "/ViewerPreferences << /DisplayDocTitle true >>";
    // Both lists were built with a blank after each entry, and they pass through TrimText before
    // going into the catalog.
    if (!FAttachments.empty())
        catalog +=
            " /AF [" + TrimText(associated) + "] /Names << /EmbeddedFiles << /Names [" + TrimText(names) + "] >> >>";
    out.WriteObject(1, catalog);

    std::string kids;
    for (std::size_t p = 0; p < FPages.size(); ++p)
        kids += (p ? " " : "") + std::to_string(firstPage + 2 * static_cast<int>(p)) + " 0 R";
    out.WriteObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(FPages.size()));

    const std::string date = PdfLiteral(dates.Pdf);
    const auto info = [](const std::string& text) { return PdfHexText(MetadataText(text)); };
    out.WriteObject(3, "<< /Title " + info(Title) + " /Author " + info(Author) + " /Subject " + info(Subject) +
                           " /Keywords " + info(Keywords) + " /Creator " + info(Creator) + " /Producer " +
                           info(Producer) + " /CreationDate " + date + " /ModDate " + date);
    // The XMP stream is written unfiltered.
    out.WriteStreamObject(4, "/Type /Metadata /Subtype /XML", BuildXmp(*this, dates.Xmp), false);
    // The profile is deflated once, on the first save in the process, and reused for every later
    // save.
    static const TBytes icc = DeflateBytes(SrgbIccProfile());
    out.WriteStreamObject(5, "/N 3", icc, true);
    out.WriteObject(6,
                    "<< /Type /OutputIntent /S /GTS_PDFA1 /OutputConditionIdentifier (sRGB IEC61966-2.1) "
                    "/Info (sRGB IEC61966-2.1) /DestOutputProfile 5 0 R");

    for (const TPdfFace* face : faces) {
        const int o = face->FObj;
        const std::string name = PdfName(face->SubsetName());
        const TTrueTypeFace& tt = face->Face();
        // Identity-H takes each two-byte code in the text as the CID, and /CIDToGIDMap /Identity
        // makes a viewer take each CID as the glyph index in the embedded program.
        out.WriteObject(o, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                               " /Encoding /Identity-H /DescendantFonts [" + std::to_string(o + 1) +
                               " 0 R] /ToUnicode " + std::to_string(o + 4) + " 0 R");
        out.WriteObject(o + 1, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                                   " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                   " /FontDescriptor " +
                                   std::to_string(o + 2) + " 0 R /W " + face->WidthsArray() +
                                   " /CIDToGIDMap /Identity");
        const auto& box = tt.BBox;
        out.WriteObject(
            o + 2, "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" + std::to_string(box[0]) +
                       " " + std::to_string(box[1]) + " " + std::to_string(box[2]) + " " + std::to_string(box[3]) +
                       "] /ItalicAngle " + FormatPdfNumber(tt.ItalicAngle) + " /Ascent " + std::to_string(tt.Ascent) +
                       " /Descent " + std::to_string(tt.Descent) + " /CapHeight " + std::to_string(tt.CapHeight) +
                       " /StemV 80 /FontFile2 " + std::to_string(o + 3) + " 0 R");
        const TBytes program = face->SubsetProgram();
        // /Length1 is the length of the program before deflating; /Length is the deflated size.
        out.WriteStreamObject(o + 3, "/Length1 " + std::to_string(program.size()), DeflateBytes(program), true);
        out.WriteStreamObject(o + 4, "", DeflateBytes(TextBytes(face->ToUnicodeCMap())), true);
    }

    for (const auto& image : FImages)
        out.WriteStreamObject(image->FObj,
                              "/Type /XObject /Subtype /Image /Width " + std::to_string(image->Width()) + " /Height " +
                                  std::to_string(image->Height()) + " /ColorSpace " +
                                  (image->Components() == 1 ? "/DeviceGray" : "/DeviceRGB") +
                                  " /BitsPerComponent 8 /Filter /DCTDecode",
                              image->Data(), false);

    for (const TPdfAttachment& a : FAttachments) {
        // /Size is the original file length, whether or not Body is deflated. /F and /UF under /EF
        // both name the same stream.
        out.WriteStreamObject(a.ObjStream,
                              "/Type /EmbeddedFile /Subtype /" + PdfName(MimeTypeOrOctetStream(a.MimeType)) +
                                  " /Params << /ModDate " + date + " /Size " + std::to_string(a.Size) + " >>",
                              a.Body, a.Compressed);
        const std::string shownName = MetadataText(a.FileName);
        out.WriteObject(a.ObjSpec, "<< /Type /Filespec /F " + PdfLiteral(shownName) + " /UF " + PdfHexText(shownName) +
                                       " /Desc " + PdfHexText(MetadataText(a.Description)) + " /AFRelationship /" +
                                       PdfName(a.Relationship) + " /EF << /F " + std::to_string(a.ObjStream) +
                                       " 0 R /UF " + std::to_string(a.ObjStream) + " 0 R >>");
    }

    // One resource dictionary is shared by every page. It lists every used face and every image,
    // whether or not that page draws it.
    std::string resources = "/ProcSet [/PDF /Text /ImageC /ImageB] /Font <<";
    for (const TPdfFace* face : faces)
        resources += " /" + face->ResName() + " " + std::to_string(face->FObj) + " 0 R";
    resources += " >>";
    if (!FImages.empty()) {
        resources += " /XObject <<";
        for (const auto& image : FImages)
            resources += " /" + image->ResName() + " " + std::to_string(image->FObj) + " 0 R";
        resources += " >>";
    }

    for (std::size_t p = 0; p < FPages.size(); ++p) {
        const int q = firstPage + 2 * static_cast<int>(p);
        out.WriteObject(q, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + FormatPdfNumber(FPageWidth) + " " +
                               FormatPdfNumber(FPageHeight) + "] /Resources << " + resources + " >> /Contents " +
                               std::to_string(q + 1) + " 0 R");
        // Each content stream is deflated and written right after its page object.
        out.WriteStreamObject(q + 1, "", DeflateBytes(TextBytes(FPages[p])), true);
    }

    // n is now one past the highest object number, which is the /Size the cross-reference needs.
    out.WriteCrossReference(n, id);
    return out.Take();
}
