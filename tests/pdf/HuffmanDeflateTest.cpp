#include "pdf/HuffmanDeflate.h"

#include "PdfTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Inflated(const TBytes& data)
{
    const TBytes coded = HuffmanOnlyZlib(data.data(), data.size());
    return Inflate(std::string(coded.begin(), coded.end()));
}

TBytes NoiseBytes(std::size_t size, unsigned alphabet)
{
    TBytes bytes(size);
    std::uint32_t state = 12345;
    for (std::uint8_t& b : bytes) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>((state >> 16) % alphabet);
    }
    return bytes;
}

std::string Base64Text(std::size_t size)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::uint8_t b : NoiseBytes(size, 64))
        text += digits[b];
    return text;
}

// Byte i occurs as often as the i-th Fibonacci number: an unlimited code would need 24 bits for
// the rarest bytes, more than deflate allows.
TBytes FibonacciBytes()
{
    TBytes bytes;
    for (std::uint64_t a = 1, b = 1, symbol = 0; symbol < 26; ++symbol, b = a + b, a = b - a)
        bytes.insert(bytes.end(), a, static_cast<std::uint8_t>('a' + symbol));
    return bytes;
}

}  // namespace

// Every stream must come back byte for byte through zlib, the decoder PDF readers and
// validators use: one symbol only, no data, block ends, long and short codes.
TEST(HuffmanDeflate, DecodesToTheSameBytes)
{
    const std::string text = Base64Text(600000);
    const std::vector<std::pair<std::string, TBytes>> cases = {
        {"nothing", {}},
        {"one byte", {'x'}},
        {"one value repeated over two blocks", TBytes(300000, 'A')},
        {"two values", {'a', 'b', 'a', 'a'}},
        {"every byte value", NoiseBytes(100000, 256)},
        {"exactly one block", NoiseBytes(256 * 1024, 200)},
        {"one block and one byte", NoiseBytes(256 * 1024 + 1, 200)},
        {"codes limited to 15 bits", FibonacciBytes()},
        {"Base64 text over three blocks", TBytes(text.begin(), text.end())},
    };
    for (const auto& [name, data] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Inflated(data), std::string(data.begin(), data.end()));
    }
}

// Base64 carries six bits a character, so literal codes must bring it near three quarters.
TEST(HuffmanDeflate, ShrinksBase64ToThreeQuarters)
{
    const std::string text = Base64Text(500000);
    const TBytes coded = HuffmanOnlyZlib(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_LT(coded.size(), text.size() * 755 / 1000);
}
