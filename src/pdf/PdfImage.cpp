/*
 * Turns an image file into JPEG data for embedding, with its width, height and component count
 * read from the first frame header. A .jpg or .jpeg file with a usable header that also decodes
 * cleanly is kept byte for byte; every other file is converted and must then parse as usable.
 */
#include "pdf/PdfImage.h"

#include "base/AsciiText.h"
#include "base/UserError.h"
#include "pdf/FileRead.h"
#include "pdf/ImageCodec.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool HasJpegExtension(const std::string& fileName)
{
    const std::string ext = AsciiLowerText(fs::path(fileName).extension().string());
    return ext == ".jpg" || ext == ".jpeg";
}

bool Usable(const TJpegHeader& h)
{
    return (h.Components == 1 || h.Components == 3) && h.Width > 0 && h.Height > 0;
}

std::uint16_t BigEndian16(const TBytes& d, std::size_t p)
{
    return static_cast<std::uint16_t>(d[p] << 8 | d[p + 1]);
}

bool IsFrameMarker(std::uint8_t m)
{
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

}  // namespace

TJpegHeader ParseJpegHeader(const TBytes& data)
{
    TJpegHeader h;
    // Data that does not start with FF D8 gets a header with zero components, which Usable
    // rejects.
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return h;
    std::size_t p = 2;
    // The bound keeps every read, up to the component count at p + 9, inside the data.
    while (p + 9 < data.size()) {
        if (data[p] != 0xFF) {
            ++p;
            continue;
        }
        const std::uint8_t m = data[p + 1];
        // These markers carry no length field, so only their two bytes are skipped; FF FF is fill.
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8) || m == 0xFF) {
            p += 2;
            continue;
        }
        if (IsFrameMarker(m)) {
            // After the marker and the two-byte length come one precision byte, the height at p +
            // 5, the width at p + 7 and the component count at p + 9.
            h.Height = BigEndian16(data, p + 5);
            h.Width = BigEndian16(data, p + 7);
            h.Components = data[p + 9];
            return h;
        }
        // The segment length counts itself but not the marker: a length of 16 at p = 2 moves p to
        // 20.
        p += BigEndian16(data, p + 2) + 2u;
    }
    return h;
}

TPdfImage TPdfImage::CreateFromFile(const std::string& fileName, const std::string& resName)
{
    TPdfImage image;
    image.FResName = resName;
    std::error_code ec;
    if (!fs::is_regular_file(fileName, ec))
        throw EUserError("Bilddatei nicht gefunden: " + fileName);
    const TBytes data = ReadWholeFile(fileName);
    TJpegHeader header;
    if (HasJpegExtension(fileName)) {
        header = ParseJpegHeader(data);
        // Embedded byte for byte, so a damaged file would reach the reader unnoticed.
        if (Usable(header) && !JpegDecodesCleanly(data))
            throw EUserError("Bild kann nicht verwendet werden: " + fileName);
    }
    if (Usable(header)) {
        image.FData = data;
    } else {
        // Files without a JPEG extension, and JPEGs with, for example, four components, are
        // re-encoded here.
        image.FData = ConvertToJpeg(fileName, data);
        header = ParseJpegHeader(image.FData);
        if (!Usable(header))
            throw EUserError("Bild kann nicht verwendet werden: " + fileName);
    }
    image.FWidth = header.Width;
    image.FHeight = header.Height;
    image.FComponents = header.Components;
    return image;
}
