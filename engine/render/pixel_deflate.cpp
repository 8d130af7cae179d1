#include "engine/render/pixel_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <queue>
#include <vector>

#include "engine/render/little_endian.h"

namespace zarvolt::engine {
namespace {

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kEndOfBlock = 256;
constexpr int kLiteralLengthSymbols = 286;
constexpr int kDistanceSymbols = 30;
constexpr int kCodeLengthSymbols = 19;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxCodeLengthBits = 7;

// Deflate's length symbols (257 to 285) with their extra bits, for every match length.
struct LengthCode {
    std::uint16_t symbol = 0;
    std::uint8_t extraBits = 0;
    std::uint8_t extraValue = 0;
};

constexpr std::array<LengthCode, kMaxMatch + 1> makeLengthCodes() {
    constexpr std::uint16_t bases[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr std::uint8_t extras[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<LengthCode, kMaxMatch + 1> codes{};
    for (int code = 0; code < 29; ++code) {
        const int end = code + 1 < 29 ? bases[code + 1] : kMaxMatch + 1;
        for (int length = bases[code]; length < end && length <= kMaxMatch; ++length) {
            codes[static_cast<std::size_t>(length)] = {
                static_cast<std::uint16_t>(257 + code), extras[code],
                static_cast<std::uint8_t>(length - bases[code])};
        }
    }
    // 258 has a symbol of its own, though 227 plus five extra bits could also say it.
    codes[kMaxMatch] = {285, 0, 0};
    return codes;
}
constexpr std::array<LengthCode, kMaxMatch + 1> kLengthCodes = makeLengthCodes();

// Code lengths of an optimal prefix code for the frequencies, none longer than `maxBits`. Every
// used symbol gets a code, and so do at least two symbols, so the code is always complete (a
// decoder rejects a code with room left over).
std::vector<std::uint8_t> codeLengths(std::vector<std::uint32_t> frequencies, int maxBits) {
    const std::size_t count = frequencies.size();
    auto usedCount = std::count_if(frequencies.begin(), frequencies.end(),
                                   [](std::uint32_t frequency) { return frequency > 0; });
    for (std::size_t symbol = 0; usedCount < 2; ++symbol) {
        if (frequencies[symbol] == 0) {
            frequencies[symbol] = 1;
            ++usedCount;
        }
    }
    std::vector<std::uint32_t> used;
    for (std::uint32_t symbol = 0; symbol < count; ++symbol) {
        if (frequencies[symbol] > 0) {
            used.push_back(symbol);
        }
    }
    // Huffman's tree, its leaves first, then the joined nodes; each node knows its parent.
    std::vector<std::uint32_t> parent(2 * used.size() - 1, 0);
    using Node = std::pair<std::uint64_t, std::uint32_t>;
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> queue;
    for (std::uint32_t leaf = 0; leaf < used.size(); ++leaf) {
        queue.push({frequencies[used[leaf]], leaf});
    }
    for (auto next = static_cast<std::uint32_t>(used.size()); queue.size() > 1; ++next) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        parent[a.second] = parent[b.second] = next;
        queue.push({a.first + b.first, next});
    }
    // Depths from the root down (a parent is always numbered after its children).
    std::vector<int> depth(parent.size(), 0);
    for (std::size_t node = parent.size() - 1; node-- > 0;) {
        depth[node] = depth[parent[node]] + 1;
    }
    // Too deep codes are cut to `maxBits`, then shorter ones lengthened until the code is
    // complete again; the most frequent symbols take the shortest lengths.
    std::vector<int> perLength(static_cast<std::size_t>(maxBits) + 1, 0);
    for (std::size_t leaf = 0; leaf < used.size(); ++leaf) {
        ++perLength[static_cast<std::size_t>(std::min(depth[leaf], maxBits))];
    }
    std::uint32_t kraft = 0;
    for (int bits = 1; bits <= maxBits; ++bits) {
        kraft += static_cast<std::uint32_t>(perLength[static_cast<std::size_t>(bits)])
                 << (maxBits - bits);
    }
    for (; kraft > (1u << maxBits); --kraft) {
        --perLength[static_cast<std::size_t>(maxBits)];
        for (int bits = maxBits - 1; bits > 0; --bits) {
            if (perLength[static_cast<std::size_t>(bits)] > 0) {
                --perLength[static_cast<std::size_t>(bits)];
                perLength[static_cast<std::size_t>(bits) + 1] += 2;
                break;
            }
        }
    }
    std::stable_sort(used.begin(), used.end(), [&](std::uint32_t a, std::uint32_t b) {
        return frequencies[a] < frequencies[b];
    });
    std::vector<std::uint8_t> lengths(count, 0);
    auto symbol = used.begin();
    for (int bits = maxBits; bits > 0; --bits) {
        for (int n = 0; n < perLength[static_cast<std::size_t>(bits)]; ++n) {
            lengths[*symbol++] = static_cast<std::uint8_t>(bits);
        }
    }
    return lengths;
}

// The canonical codes of the lengths, bit-reversed because deflate sends a code's top bit first
// while the bit writer fills bytes from their low bit.
std::vector<std::uint16_t> canonicalCodes(const std::vector<std::uint8_t>& lengths) {
    std::array<std::uint16_t, kMaxCodeBits + 2> next{};
    std::array<std::uint16_t, kMaxCodeBits + 1> perLength{};
    for (std::uint8_t length : lengths) {
        ++perLength[length];
    }
    perLength[0] = 0;
    for (int bits = 1; bits <= kMaxCodeBits; ++bits) {
        next[static_cast<std::size_t>(bits) + 1] = static_cast<std::uint16_t>(
            (next[static_cast<std::size_t>(bits)] + perLength[static_cast<std::size_t>(bits)])
            << 1);
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const int bits = lengths[symbol];
        if (bits == 0) {
            continue;
        }
        const std::uint16_t code = next[static_cast<std::size_t>(bits)]++;
        std::uint16_t reversed = 0;
        for (int bit = 0; bit < bits; ++bit) {
            reversed =
                static_cast<std::uint16_t>(reversed | (((code >> bit) & 1u) << (bits - 1 - bit)));
        }
        codes[symbol] = reversed;
    }
    return codes;
}

// Bits gathered from the low end of a 64-bit word. A flush stores all eight of the word's bytes
// into room made for them beforehand and moves on by the whole bytes only, leaving at most seven
// bits, so up to 56 can be added between flushes (a match's 21 and two literals' 15 each, or three
// literals) without a branch. Passed by value through the hot loops, so its fields live in
// registers.
struct BitSink {
    std::uint8_t* out = nullptr;
    std::uint64_t bits = 0;
    unsigned count = 0;

    void add(std::uint32_t value, unsigned bitCount) {
        bits |= static_cast<std::uint64_t>(value) << count;
        count += bitCount;
    }

    void flush() {
        storeLittle64(out, bits);
        out += count >> 3;
        bits >>= count & ~7u;
        count &= 7u;
    }

    void put(std::uint32_t value, unsigned bitCount) {
        add(value, bitCount);
        flush();
    }

    // The bits so far padded with zeros to a whole byte; where the next byte goes.
    std::uint8_t* finish() {
        flush();
        if (count > 0) {
            *out++ = static_cast<std::uint8_t>(bits);
        }
        bits = 0;
        count = 0;
        return out;
    }
};

// A repeat of the bytes `distance` before, from `start` on. Left unset when made, so that room for
// as many as the data could hold costs nothing until they are found.
struct Match {
    std::size_t start;
    std::uint32_t length;
};

// The data's matches in order, and how often each literal and length symbol is used; every byte
// outside a match is a literal.
struct Scan {
    // One every three bytes at most.
    std::unique_ptr<Match[]> matches;
    std::size_t matchCount = 0;
    std::array<std::uint32_t, kLiteralLengthSymbols> counts{};

    std::span<const Match> found() const { return {matches.get(), matchCount}; }
};

// How far the bytes at `at` repeat those `distance` before, from the three known to, at most,
// `longest`; eight bytes compared at a time.
std::size_t matchLength(const std::uint8_t* at, std::size_t distance, std::size_t longest) {
    const std::uint8_t* before = at - distance;
    std::size_t length = kMinMatch;
    while (length + 8 <= longest) {
        if (const std::uint64_t differ =
                loadLittle64(at + length) ^ loadLittle64(before + length)) {
            return length + static_cast<std::size_t>(std::countr_zero(differ) / 8);
        }
        length += 8;
    }
    while (length < longest && at[length] == before[length]) {
        ++length;
    }
    return length;
}

// The high bit of each byte of the word that is zero, and no other bit.
std::uint64_t zeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLowSeven = 0x7f7f7f7f7f7f7f7full;
    return ~(((word & kLowSeven) + kLowSeven) | word | kLowSeven);
}

template <std::size_t Distance>
Scan scan(std::span<const std::uint8_t> data) {
    Scan out;
    std::uint32_t* counts = out.counts.data();
    const std::uint8_t* bytes = data.data();
    const std::size_t size = data.size();
    out.matches.reset(new Match[size / kMinMatch + 1]);
    Match* next = out.matches.get();
    const auto match = [&](std::size_t at) {
        const std::size_t length =
            matchLength(bytes + at, Distance, std::min<std::size_t>(kMaxMatch, size - at));
        *next++ = {at, static_cast<std::uint32_t>(length)};
        ++counts[kLengthCodes[length].symbol];
        return length;
    };
    std::size_t at = 0;
    for (; at < Distance && at < size; ++at) {
        ++counts[bytes[at]];
    }
    // Eight bytes here and eight `Distance` before are compared at once; a match starts at the
    // first of the first six where three bytes in a row agree. Noisy rows have none, and their
    // bytes go by six at a time. All six are counted, those past the literals by nothing: a loop
    // of as many as there are would mispredict its end on most words. Each of the six has a table
    // of its own, so that a row of equal bytes does not make every count wait on the one before.
    constexpr std::size_t kStep = 6;
    std::array<std::array<std::uint32_t, 256>, kStep> laneCounts{};
    while (at + 8 <= size) {
        const std::uint64_t same =
            zeroBytes(loadLittle64(bytes + at) ^ loadLittle64(bytes + at - Distance));
        const std::uint64_t starts = same & (same >> 8) & (same >> 16);
        const std::size_t literals =
            starts == 0 ? kStep : static_cast<std::size_t>(std::countr_zero(starts) / 8);
        for (std::size_t n = 0; n < kStep; ++n) {
            laneCounts[n][bytes[at + n]] += n < literals ? 1 : 0;
        }
        at += literals;
        if (starts != 0) {
            at += match(at);
        }
    }
    for (const auto& table : laneCounts) {
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            counts[byte] += table[byte];
        }
    }
    while (at < size) {
        const bool repeats = at + kMinMatch <= size && bytes[at] == bytes[at - Distance] &&
                             bytes[at + 1] == bytes[at + 1 - Distance] &&
                             bytes[at + 2] == bytes[at + 2 - Distance];
        if (repeats) {
            at += match(at);
        } else {
            ++counts[bytes[at++]];
        }
    }
    ++counts[kEndOfBlock];
    out.matchCount = static_cast<std::size_t>(next - out.matches.get());
    return out;
}

Scan scan(std::span<const std::uint8_t> data, std::size_t distance) {
    switch (distance) {
        case 1:
            return scan<1>(data);
        case 2:
            return scan<2>(data);
        case 3:
            return scan<3>(data);
        default:
            return scan<4>(data);
    }
}

// The block's two codes, sent as their code lengths run-length coded and those coded in turn.
BitSink writeCodes(BitSink writer, const std::vector<std::uint8_t>& literalLengths,
                   const std::vector<std::uint8_t>& distances) {
    std::size_t literalCount = kLiteralLengthSymbols;
    while (literalCount > 257 && literalLengths[literalCount - 1] == 0) {
        --literalCount;
    }
    std::size_t distanceCount = kDistanceSymbols;
    while (distanceCount > 1 && distances[distanceCount - 1] == 0) {
        --distanceCount;
    }
    std::vector<std::uint8_t> all(literalLengths.begin(), literalLengths.begin() + literalCount);
    all.insert(all.end(), distances.begin(), distances.begin() + distanceCount);

    // Symbols 0-15 are lengths; 16 repeats the previous 3-6 times, 17 and 18 give 3-10 and
    // 11-138 zeros. Each entry is the symbol and its extra bits' value.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> runs;
    std::vector<std::uint32_t> counts(kCodeLengthSymbols, 0);
    for (std::size_t at = 0; at < all.size();) {
        const std::uint8_t length = all[at];
        std::size_t run = 1;
        while (at + run < all.size() && all[at + run] == length) {
            ++run;
        }
        at += run;
        const auto add = [&](std::uint8_t symbol, std::size_t extra) {
            runs.emplace_back(symbol, static_cast<std::uint8_t>(extra));
            ++counts[symbol];
        };
        if (length == 0) {
            for (; run >= 11; run -= std::min<std::size_t>(run, 138)) {
                add(18, std::min<std::size_t>(run, 138) - 11);
            }
            if (run >= 3) {
                add(17, run - 3);
                run = 0;
            }
        } else {
            add(length, 0);
            --run;
            for (; run >= 3; run -= std::min<std::size_t>(run, 6)) {
                add(16, std::min<std::size_t>(run, 6) - 3);
            }
        }
        for (; run > 0; --run) {
            add(length, 0);
        }
    }
    const std::vector<std::uint8_t> lengths = codeLengths(counts, kMaxCodeLengthBits);
    const std::vector<std::uint16_t> codes = canonicalCodes(lengths);
    constexpr std::uint8_t order[kCodeLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::size_t orderCount = kCodeLengthSymbols;
    while (orderCount > 4 && lengths[order[orderCount - 1]] == 0) {
        --orderCount;
    }
    writer.put(static_cast<std::uint32_t>(literalCount - 257), 5);
    writer.put(static_cast<std::uint32_t>(distanceCount - 1), 5);
    writer.put(static_cast<std::uint32_t>(orderCount - 4), 4);
    for (std::size_t at = 0; at < orderCount; ++at) {
        writer.put(lengths[order[at]], 3);
    }
    constexpr int extraBits[] = {2, 3, 7};
    for (const auto& [symbol, extra] : runs) {
        writer.put(codes[symbol], lengths[symbol]);
        if (symbol >= 16) {
            writer.put(extra, extraBits[symbol - 16]);
        }
    }
    return writer;
}

}  // namespace

DeflatedPiece deflatePixels(std::span<const std::uint8_t> data, int pixelBytes, bool last) {
    const auto distance = static_cast<std::size_t>(std::clamp(pixelBytes, 1, 4));
    const Scan scanned = scan(data, distance);
    const std::vector<std::uint8_t> literalLengths = codeLengths(
        std::vector<std::uint32_t>(scanned.counts.begin(), scanned.counts.end()), kMaxCodeBits);
    const std::vector<std::uint16_t> literalCodes = canonicalCodes(literalLengths);
    // Distances 1 to 4 are symbols 0 to 3. The distance code gets a second symbol, so that it is
    // complete even when one distance is all the block uses.
    const std::size_t distanceSymbol = distance - 1;
    std::vector<std::uint8_t> distanceLengths(kDistanceSymbols, 0);
    distanceLengths[distanceSymbol] = 1;
    distanceLengths[distanceSymbol == 0 ? 1 : 0] = 1;
    const std::uint16_t distanceCode = canonicalCodes(distanceLengths)[distanceSymbol];

    // A symbol's code with its length, and for every match length the whole match's bits (length
    // code, extra bits, distance code) in one word: one table read a literal or a match.
    struct Code {
        std::uint32_t bits = 0;
        unsigned count = 0;
    };
    std::array<Code, kLiteralLengthSymbols> symbolCodes{};
    for (std::size_t symbol = 0; symbol < symbolCodes.size(); ++symbol) {
        symbolCodes[symbol] = {literalCodes[symbol], literalLengths[symbol]};
    }
    std::array<Code, kMaxMatch + 1> matchCodes{};
    for (int length = kMinMatch; length <= kMaxMatch; ++length) {
        const LengthCode& code = kLengthCodes[static_cast<std::size_t>(length)];
        const Code& symbol = symbolCodes[code.symbol];
        matchCodes[static_cast<std::size_t>(length)] = {
            symbol.bits | std::uint32_t{code.extraValue} << symbol.count |
                std::uint32_t{distanceCode} << (symbol.count + code.extraBits),
            symbol.count + code.extraBits + 1};
    }
    // Room for the data is made once: a match takes at most 5 extra bits and a distance bit on
    // top of its length symbol.
    std::uint64_t dataBits = 0;
    for (std::size_t symbol = 0; symbol < symbolCodes.size(); ++symbol) {
        const unsigned extra = symbol > kEndOfBlock ? 6 : 0;
        dataBits += std::uint64_t{scanned.counts[symbol]} * (symbolCodes[symbol].count + extra);
    }
    // The block's header and codes take under 600 bytes; the ending and a stored block 12, and
    // the last flush stores 8 bytes where at most one is taken.
    constexpr std::size_t kHeaderRoom = 1024;
    DeflatedPiece out{std::unique_ptr<std::uint8_t[]>(
        new std::uint8_t[kHeaderRoom + static_cast<std::size_t>(dataBits / 8)])};

    BitSink writer{out.data.get()};
    writer.put(last ? 1 : 0, 1);
    constexpr std::uint32_t kDynamicBlock = 2;
    writer.put(kDynamicBlock, 2);
    writer = writeCodes(writer, literalLengths, distanceLengths);
    const std::uint8_t* bytes = data.data();
    std::size_t at = 0;
    // Literals three at a time (45 bits at most) between flushes.
    const auto literalsUpTo = [&](std::size_t end) {
        for (; at + 3 <= end; at += 3) {
            for (std::size_t n = 0; n < 3; ++n) {
                const Code& code = symbolCodes[bytes[at + n]];
                writer.add(code.bits, code.count);
            }
            writer.flush();
        }
        for (; at < end; ++at) {
            const Code& code = symbolCodes[bytes[at]];
            writer.put(code.bits, code.count);
        }
    };
    for (const Match& match : scanned.found()) {
        literalsUpTo(match.start);
        const Code& code = matchCodes[match.length];
        writer.put(code.bits, code.count);
        at += match.length;
    }
    literalsUpTo(data.size());
    writer.put(symbolCodes[kEndOfBlock].bits, symbolCodes[kEndOfBlock].count);
    std::uint8_t* end = nullptr;
    if (last) {
        end = writer.finish();
    } else {
        // An empty stored block: its header, zeros to the byte's end, then its length and the
        // length's complement.
        writer.put(0, 3);
        end = writer.finish();
        for (const std::uint8_t byte : {0x00, 0x00, 0xff, 0xff}) {
            *end++ = byte;
        }
    }
    out.size = static_cast<std::size_t>(end - out.data.get());
    return out;
}

}  // namespace zarvolt::engine
