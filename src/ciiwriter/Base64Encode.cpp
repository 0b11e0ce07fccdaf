#include "ciiwriter/Base64Encode.h"

std::string EncodeBase64(const TBytes& data)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Written through a pointer into the final size: appending character by character costs
    // more than the encoding itself for attachments of several megabytes.
    std::string result((data.size() + 2) / 3 * 4, '=');
    char* out = result.data();
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = kAlphabet[(group >> 6) & 63];
        *out++ = kAlphabet[group & 63];
    }
    const std::size_t rest = data.size() - i;
    if (rest > 0) {
        const unsigned group = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        if (rest == 2)
            *out = kAlphabet[(group >> 6) & 63];
    }
    return result;
}
