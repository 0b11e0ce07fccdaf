// Small images made in the test itself: JPEGs in grey, RGB and CMYK, PNGs with alpha,
// and decoding a JPEG back to look at its pixels.
#pragma once

#include "base/Bytes.h"

#include <vector>

// A width × height JPEG from packed pixels of 1 (grey), 3 (RGB) or 4 (CMYK) bytes.
TBytes MakeJpeg(int width, int height, int components, const std::vector<unsigned char>& pixels);

// A width × height PNG from packed RGBA pixels.
TBytes MakePng(int width, int height, const std::vector<unsigned char>& rgba);

struct TDecodedImage {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb;
};

TDecodedImage DecodeJpeg(const TBytes& jpeg);
