#include "ciiwriter/Base64Encode.h"

std::string EncodeBase64(const TBytes& data)
{
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string result;
    result.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        const unsigned group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        result += kAlphabet[(group >> 18) & 63];
        result += kAlphabet[(group >> 12) & 63];
        result += kAlphabet[(group >> 6) & 63];
        result += kAlphabet[group & 63];
    }
    const std::size_t rest = data.size() - i;
    if (rest > 0) {
        const unsigned group = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
        result += kAlphabet[(group >> 18) & 63];
        result += kAlphabet[(group >> 12) & 63];
        result += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        result += '=';
    }
    return result;
}
