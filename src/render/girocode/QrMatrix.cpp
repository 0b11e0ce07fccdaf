#include "render/girocode/QrMatrix.h"

#include <qrencode.h>

#include <memory>

std::optional<TQrMatrix> EncodeQrBytes(const std::string& bytes)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return std::nullopt;
    const int size = code->width;
    std::vector<bool> dark(static_cast<size_t>(size) * size);
    // The lowest bit of each byte tells a dark module; the other bits describe its role.
    for (size_t i = 0; i < dark.size(); ++i)
        dark[i] = (code->data[i] & 1) != 0;
    return TQrMatrix(size, std::move(dark));
}
