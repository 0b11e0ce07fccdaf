#include "pdf/HuffmanDeflate.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Each block has its own code, so a stretch of markup and a stretch of Base64 are each coded for
// what they hold; the code table costs about a hundred bytes per block.
constexpr std::size_t kBlockSize = 256 * 1024;
constexpr int kEndOfBlock = 256;
constexpr int kLiteralCodes = 257;
constexpr int kDistanceCodes = 2;
constexpr int kMaxCodeLength = 15;
constexpr int kMaxLengthCodeLength = 7;
constexpr std::array<int, 19> kLengthCodeOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// Lengths of a prefix code for the frequencies, none longer than maxLength; unused symbols get 0.
// At least two symbols get a code, so the code is complete, which every decoder accepts.
std::vector<int> CodeLengths(std::vector<std::uint32_t> freq, int maxLength)
{
    std::size_t used = std::count_if(freq.begin(), freq.end(), [](std::uint32_t f) { return f != 0; });
    for (std::size_t s = 0; used < 2; ++s)
        if (freq[s] == 0) {
            freq[s] = 1;
            ++used;
        }
    std::vector<int> leaves;
    for (std::size_t s = 0; s < freq.size(); ++s)
        if (freq[s] != 0)
            leaves.push_back(static_cast<int>(s));
    std::stable_sort(leaves.begin(), leaves.end(), [&freq](int a, int b) { return freq[a] < freq[b]; });

    // Huffman's merging with two queues: the sorted leaves and the inner nodes, which are made in
    // order of weight. Nodes 0..m-1 are the leaves, m.. the inner nodes, the root last.
    const std::size_t m = leaves.size();
    std::vector<std::uint64_t> weight(2 * m - 1);
    std::vector<std::size_t> parent(2 * m - 1, 0);
    for (std::size_t k = 0; k < m; ++k)
        weight[k] = freq[leaves[k]];
    std::size_t nextLeaf = 0, nextInner = m;
    const auto lightest = [&](std::size_t made) {
        if (nextLeaf < m && (nextInner >= made || weight[nextLeaf] <= weight[nextInner]))
            return nextLeaf++;
        return nextInner++;
    };
    for (std::size_t made = m; made < 2 * m - 1; ++made) {
        const std::size_t a = lightest(made);
        const std::size_t b = lightest(made);
        weight[made] = weight[a] + weight[b];
        parent[a] = parent[b] = made;
    }
    std::vector<int> depth(2 * m - 1, 0);
    std::vector<int> perLength(m + 1, 0);
    for (std::size_t k = 2 * m - 1; k-- > 0;)
        depth[k] = k + 1 == 2 * m - 1 ? 0 : depth[parent[k]] + 1;
    for (std::size_t k = 0; k < m; ++k)
        ++perLength[depth[k]];

    // Codes too long are shortened the way JPEG does it: two leaves at the deepest level go up,
    // one shorter leaf goes down a level, and the code stays complete.
    perLength.resize(std::max<std::size_t>(perLength.size(), maxLength + 1), 0);
    for (std::size_t i = perLength.size() - 1; i > static_cast<std::size_t>(maxLength); --i)
        while (perLength[i] > 0) {
            std::size_t j = i - 2;
            while (perLength[j] == 0)
                --j;
            perLength[i] -= 2;
            perLength[i - 1] += 1;
            perLength[j + 1] += 2;
            perLength[j] -= 1;
        }

    // The rarest symbols get the longest codes.
    std::vector<int> lengths(freq.size(), 0);
    std::size_t k = 0;
    for (int length = maxLength; length >= 1; --length)
        for (int count = perLength[length]; count > 0; --count)
            lengths[leaves[k++]] = length;
    return lengths;
}

// The canonical codes for the lengths, bit-reversed because deflate sends codes from their top bit
// while bits are packed from the lowest.
std::vector<std::uint32_t> CanonicalCodes(const std::vector<int>& lengths)
{
    std::array<std::uint32_t, kMaxCodeLength + 2> next{};
    std::array<int, kMaxCodeLength + 1> count{};
    for (int length : lengths)
        ++count[length];
    count[0] = 0;
    for (int length = 1, code = 0; length <= kMaxCodeLength; ++length) {
        code = (code + count[length - 1]) << 1;
        next[length] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] == 0)
            continue;
        std::uint32_t code = next[lengths[s]]++, reversed = 0;
        for (int bit = 0; bit < lengths[s]; ++bit, code >>= 1)
            reversed = (reversed << 1) | (code & 1);
        codes[s] = reversed;
    }
    return codes;
}

// One symbol of the code-length alphabet: a length 0..15, or a repeat (16, 17, 18) with its count.
struct TLengthSymbol {
    int Symbol;
    int Extra;
};

constexpr int ExtraBits(int symbol)
{
    return symbol == 16 ? 2 : symbol == 17 ? 3 : symbol == 18 ? 7 : 0;
}

// The code lengths of both alphabets, one after the other, with runs written as repeats.
std::vector<TLengthSymbol> RunLengthCoded(const std::vector<int>& lengths)
{
    std::vector<TLengthSymbol> out;
    for (std::size_t i = 0; i < lengths.size();) {
        const int length = lengths[i];
        std::size_t run = 1;
        while (i + run < lengths.size() && lengths[i + run] == length)
            ++run;
        i += run;
        if (length == 0) {
            for (; run >= 11; run -= std::min<std::size_t>(run, 138))
                out.push_back({18, static_cast<int>(std::min<std::size_t>(run, 138) - 11)});
            if (run >= 3)
                out.push_back({17, static_cast<int>(run - 3)});
            else
                out.insert(out.end(), run, {0, 0});
            continue;
        }
        out.push_back({length, 0});
        for (--run; run >= 3; run -= std::min<std::size_t>(run, 6))
            out.push_back({16, static_cast<int>(std::min<std::size_t>(run, 6) - 3)});
        out.insert(out.end(), run, {length, 0});
    }
    return out;
}

// Everything needed to write one block, and its exact size in bits.
struct TBlockPlan {
    std::vector<int> Lengths;  // literal and end-of-block codes
    std::vector<std::uint32_t> Codes;
    std::vector<int> LengthCodeLengths;
    std::vector<std::uint32_t> LengthCodes;
    std::vector<TLengthSymbol> CodedLengths;
    int LengthCodeCount = 0;  // as sent: trailing unused entries of kLengthCodeOrder left out
    std::uint64_t Bits = 0;
};

TBlockPlan PlanBlock(const std::uint8_t* data, std::size_t size)
{
    // Four counting tables, so that runs of one byte do not wait on their own count.
    std::array<std::array<std::uint32_t, 256>, 4> counts{};
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        ++counts[0][data[i]];
        ++counts[1][data[i + 1]];
        ++counts[2][data[i + 2]];
        ++counts[3][data[i + 3]];
    }
    for (; i < size; ++i)
        ++counts[0][data[i]];
    std::vector<std::uint32_t> freq(kLiteralCodes, 0);
    for (int b = 0; b < 256; ++b)
        freq[b] = counts[0][b] + counts[1][b] + counts[2][b] + counts[3][b];
    freq[kEndOfBlock] = 1;

    TBlockPlan plan;
    plan.Lengths = CodeLengths(freq, kMaxCodeLength);
    plan.Codes = CanonicalCodes(plan.Lengths);
    // Two distance codes of one bit, as no distance is ever sent: a code with fewer symbols is
    // rejected by some decoders.
    std::vector<int> bothAlphabets = plan.Lengths;
    bothAlphabets.insert(bothAlphabets.end(), kDistanceCodes, 1);
    plan.CodedLengths = RunLengthCoded(bothAlphabets);
    std::vector<std::uint32_t> lengthFreq(19, 0);
    for (const TLengthSymbol& s : plan.CodedLengths)
        ++lengthFreq[s.Symbol];
    plan.LengthCodeLengths = CodeLengths(lengthFreq, kMaxLengthCodeLength);
    plan.LengthCodes = CanonicalCodes(plan.LengthCodeLengths);
    plan.LengthCodeCount = 19;
    while (plan.LengthCodeCount > 4 && plan.LengthCodeLengths[kLengthCodeOrder[plan.LengthCodeCount - 1]] == 0)
        --plan.LengthCodeCount;

    plan.Bits = 3 + 5 + 5 + 4 + 3 * plan.LengthCodeCount;
    for (const TLengthSymbol& s : plan.CodedLengths)
        plan.Bits += plan.LengthCodeLengths[s.Symbol] + ExtraBits(s.Symbol);
    for (int s = 0; s < kLiteralCodes; ++s)
        plan.Bits += static_cast<std::uint64_t>(freq[s]) * plan.Lengths[s];
    return plan;
}

// Packs bits from the lowest upwards, as deflate wants them.
class TBitWriter {
public:
    explicit TBitWriter(std::uint8_t* out) : FOut(out) {}

    void Put(std::uint32_t value, int count)
    {
        FPending |= static_cast<std::uint64_t>(value) << FCount;
        FCount += count;
        if (FCount >= 32) {
            for (int b = 0; b < 4; ++b)
                *FOut++ = static_cast<std::uint8_t>(FPending >> (8 * b));
            FPending >>= 32;
            FCount -= 32;
        }
    }

    std::uint8_t* Finish()
    {
        for (; FCount > 0; FCount -= 8, FPending >>= 8)
            *FOut++ = static_cast<std::uint8_t>(FPending);
        return FOut;
    }

private:
    std::uint8_t* FOut;
    std::uint64_t FPending = 0;
    int FCount = 0;
};

void WriteBlock(TBitWriter& out, const TBlockPlan& plan, const std::uint8_t* data, std::size_t size, bool last)
{
    out.Put(last ? 1 : 0, 1);
    out.Put(2, 2);  // dynamic Huffman codes
    out.Put(kLiteralCodes - 257, 5);
    out.Put(kDistanceCodes - 1, 5);
    out.Put(plan.LengthCodeCount - 4, 4);
    for (int k = 0; k < plan.LengthCodeCount; ++k)
        out.Put(plan.LengthCodeLengths[kLengthCodeOrder[k]], 3);
    for (const TLengthSymbol& s : plan.CodedLengths) {
        out.Put(plan.LengthCodes[s.Symbol], plan.LengthCodeLengths[s.Symbol]);
        out.Put(s.Extra, ExtraBits(s.Symbol));
    }
    for (std::size_t i = 0; i < size; ++i)
        out.Put(plan.Codes[data[i]], plan.Lengths[data[i]]);
    out.Put(plan.Codes[kEndOfBlock], plan.Lengths[kEndOfBlock]);
}

}  // namespace

TBytes HuffmanOnlyZlib(const std::uint8_t* data, std::size_t size)
{
    std::vector<TBlockPlan> plans;
    std::uint64_t bits = 0;
    for (std::size_t start = 0; start < size || plans.empty(); start += kBlockSize) {
        plans.push_back(PlanBlock(data + start, std::min(kBlockSize, size - start)));
        bits += plans.back().Bits;
    }

    TBytes out(2 + (bits + 7) / 8 + 4);
    out[0] = 0x78;  // deflate with a 32 KB window
    out[1] = 0x01;  // fastest level; the header check makes 0x7801 a multiple of 31
    TBitWriter writer(out.data() + 2);
    for (std::size_t b = 0; b < plans.size(); ++b) {
        const std::size_t start = b * kBlockSize;
        WriteBlock(writer, plans[b], data + start, std::min(kBlockSize, size - start), b + 1 == plans.size());
    }
    std::uint8_t* end = writer.Finish();
    const std::uint32_t adler = libdeflate_adler32(1, data, size);
    for (int shift = 24; shift >= 0; shift -= 8)
        *end++ = static_cast<std::uint8_t>(adler >> shift);
    return out;
}
