/*
 * Encodes packed pixel buffers to JPEG with libjpeg-turbo and to PNG with libpng's simplified
 * write API, and decodes a JPEG back to packed RGB so tests can look at pixels. A failing library
 * call throws std::runtime_error, with libjpeg-turbo's own message for JPEG. The functions share
 * no state: each JPEG function opens its own libjpeg-turbo handle.
 */
#include "TestImages.h"

#include <png.h>
#include <turbojpeg.h>

#include <stdexcept>

TBytes MakeJpeg(int width, int height, int components, const std::vector<unsigned char>& pixels)
{
    tjhandle handle = tjInitCompress();
    // A components value other than 1 or 3 selects CMYK, and only grey images get grey
    // subsampling.
    const int format = components == 1 ? TJPF_GRAY : components == 3 ? TJPF_RGB : TJPF_CMYK;
    const int subsampling = components == 1 ? TJSAMP_GRAY : TJSAMP_444;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Pitch 0 makes libjpeg-turbo take width times pixel size as the row stride, so pixels must be
    // tightly packed. Quality is 95, and the output buffer is allocated by the library, which is
    // why it is released with tjFree.
    if (tjCompress2(handle, pixels.data(), width, 0, height, format, &jpeg, &size, subsampling, 95, 0) != 0)
        throw std::runtime_error(tjGetErrorStr2(handle));
    TBytes out(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(handle);
    return out;
}

TBytes MakePng(int width, int height, const std::vector<unsigned char>& rgba)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call passes a null buffer and only reports the needed size; the second writes into
    // a buffer of that size and sets size to the bytes actually written.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png size");
    TBytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        throw std::runtime_error("png write");
    out.resize(size);
    return out;
}

TDecodedImage DecodeJpeg(const TBytes& jpeg)
{
    tjhandle handle = tjInitDecompress();
    TDecodedImage image;
    int subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &image.Width, &image.Height, &subsampling, &colorspace) !=
        0)
        throw std::runtime_error(tjGetErrorStr2(handle));
    // Three bytes per pixel because decompression asks for TJPF_RGB whatever the JPEG's own colour
    // space is; a 4 × 2 image needs 24 bytes.
    image.Rgb.resize(static_cast<std::size_t>(image.Width) * image.Height * 3);
    if (tjDecompress2(handle, jpeg.data(), jpeg.size(), image.Rgb.data(), image.Width, 0, image.Height, TJPF_RGB, 0) !=
        0)
        throw std::runtime_error(tjGetErrorStr2(handle));
    tjDestroy(handle);
    return image;
}
