// A QR code symbol as a square of dark and light modules, encoded by libqrencode.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TQrMatrix {
public:
    TQrMatrix(int size, std::vector<bool> dark) : FSize(size), FDark(std::move(dark)) {}

    // Modules per side, without the quiet zone.
    int Size() const { return FSize; }
    // Row and column count from the top left module, 0-based.
    bool IsDark(int row, int column) const { return FDark[static_cast<size_t>(row) * FSize + column]; }

private:
    int FSize;
    std::vector<bool> FDark;
};

// The bytes in 8-bit mode with error correction level M, in the smallest version that holds
// them; nothing when they do not fit into a QR code or the library fails.
std::optional<TQrMatrix> EncodeQrBytes(const std::string& bytes);
