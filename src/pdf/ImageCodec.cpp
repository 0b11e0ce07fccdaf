/*
 * Turns JPEG or PNG bytes into an RGB JPEG. The input is recognised by its leading signature bytes
 * and decoded through TurboJPEG or libpng into a bitmap of 4 bytes a pixel. The bitmap is then
 * composed over white, so no transparency is left, and encoded again with TurboJPEG. Both decoders
 * check the header's dimensions against the pixel limit before they allocate the pixel buffer.
 * JpegDecodesCleanly runs only the strict decoding step and throws the bitmap away.
 */
#include "pdf/ImageCodec.h"

#include "base/UserError.h"

#include <png.h>
#include <turbojpeg.h>

#include <memory>

namespace {

// Larger images are refused rather than risking a huge allocation from a hostile header.
constexpr long long kMaxPixels = 100'000'000;

// 4 bytes a pixel, rows top to bottom. The buffer is left uninitialised, so a damaged file
// that claims a large picture and fails early never touches most of it.
struct TRgbaBitmap {
    int Width = 0;
    int Height = 0;
    std::unique_ptr<unsigned char[]> Pixels;
    std::size_t Size() const { return static_cast<std::size_t>(Width) * Height * 4; }
};

using TTurboHandle = std::unique_ptr<void, int (*)(tjhandle)>;

bool IsJpeg(const TBytes& data)
{
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool IsPng(const TBytes& data)
{
    return data.size() >= 8 && png_sig_cmp(data.data(), 0, 8) == 0;
}

// The product is computed in long long, so that for example 50,000 × 50,000 (2.5 billion) cannot
// overflow int and is refused by the 100 million limit.
bool SizeAcceptable(int width, int height)
{
    return width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxPixels;
}

// Decodes a JPEG; CMYK data is taken in the inverted form Adobe applications write.
bool DecodeJpeg(const TBytes& data, TRgbaBitmap& bitmap, bool strict)
{
    TTurboHandle handle(tjInitDecompress(), tjDestroy);
    if (!handle)
        return false;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    // Only the header is read here, so an oversize or unreadable image fails before the width ×
    // height × 4 byte buffer exists.
    if (tjDecompressHeader3(handle.get(), data.data(), data.size(), &width, &height, &subsampling, &colorspace) != 0 ||
        !SizeAcceptable(width, height))
        return false;
    // TJFLAG_LIMITSCANS makes a progressive JPEG with too many scans fail; in strict mode any
    // warning, such as the one a truncated file gives, fails the decode too.
    const int flags = strict ? TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS : TJFLAG_LIMITSCANS;
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    const std::size_t size = static_cast<std::size_t>(width) * height * 4;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[size]);
    if (tjDecompress2(handle.get(), data.data(), data.size(), pixels.get(), width, 0, height,
                      cmyk ? TJPF_CMYK : TJPF_RGBA, flags) != 0)
        return false;
    if (cmyk) {
        // Each colour byte is multiplied by the stored K byte: a stored 255 with K 128 gives 255 ×
        // 128 / 255 = 128. The fourth byte becomes opaque alpha, so later steps treat the buffer
        // as RGBA.
        for (std::size_t i = 0; i < size; i += 4) {
            const unsigned k = pixels[i + 3];
            for (int c = 0; c < 3; ++c)
                pixels[i + c] = static_cast<unsigned char>(pixels[i + c] * k / 255);
            pixels[i + 3] = 255;
        }
    }
    bitmap.Width = width;
    bitmap.Height = height;
    bitmap.Pixels = std::move(pixels);
    return true;
}

bool DecodePng(const TBytes& data, TRgbaBitmap& bitmap)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return false;
    // Setting the format after the header is read asks png_image_finish_read for 8-bit RGBA
    // whatever the file's colour type, so PNG_IMAGE_SIZE comes to width × height × 4.
    image.format = PNG_FORMAT_RGBA;
    if (!SizeAcceptable(static_cast<int>(image.width), static_cast<int>(image.height))) {
        png_image_free(&image);
        return false;
    }
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[PNG_IMAGE_SIZE(image)]);
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    bitmap.Width = static_cast<int>(image.width);
    bitmap.Height = static_cast<int>(image.height);
    bitmap.Pixels = std::move(pixels);
    return true;
}

void ComposeOverWhite(TRgbaBitmap& bitmap)
{
    // Opaque pixels are skipped; the others are blended with white. Channel 0 at alpha 128 becomes
    // (0 × 128 + 255 × 127) / 255 = 127, and alpha 0 gives 255.
    for (std::size_t i = 0; i < bitmap.Size(); i += 4) {
        const unsigned a = bitmap.Pixels[i + 3];
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            bitmap.Pixels[i + c] = static_cast<unsigned char>((bitmap.Pixels[i + c] * a + 255 * (255 - a)) / 255);
        bitmap.Pixels[i + 3] = 255;
    }
}

bool EncodeJpeg(const TRgbaBitmap& bitmap, TBytes& out)
{
    TTurboHandle handle(tjInitCompress(), tjDestroy);
    if (!handle)
        return false;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // TJSAMP_444 keeps full colour resolution. The alpha byte is not encoded, which is why
    // transparency was composed over white beforehand.
    const int result = tjCompress2(handle.get(), bitmap.Pixels.get(), bitmap.Width, 0, bitmap.Height, TJPF_RGBA, &jpeg,
                                   &size, TJSAMP_444, 90, 0);
    if (result == 0)
        out.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    return result == 0;
}

}  // namespace

bool JpegDecodesCleanly(const TBytes& data)
{
    TRgbaBitmap bitmap;
    return IsJpeg(data) && DecodeJpeg(data, bitmap, true);
}

TBytes ConvertToJpeg(const std::string& fileName, const TBytes& data)
{
    TRgbaBitmap bitmap;
    // A JPEG is also decoded and encoded again, so CMYK input leaves as RGB and every result has
    // the same sampling and quality.
    if (IsJpeg(data)) {
        if (!DecodeJpeg(data, bitmap, true))
            throw EUserError("Bild kann nicht verwendet werden: " + fileName);
    } else if (!IsPng(data) || !DecodePng(data, bitmap)) {
        throw EUserError("Bildformat wird nicht unterstützt: " + fileName);
    }
    ComposeOverWhite(bitmap);
    TBytes jpeg;
    if (!EncodeJpeg(bitmap, jpeg))
        throw EUserError("Bild konnte nicht nach JPEG umgewandelt werden: " + fileName);
    return jpeg;
}
