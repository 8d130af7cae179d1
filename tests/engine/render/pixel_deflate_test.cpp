#include "engine/render/pixel_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <span>
#include <string>
#include <vector>

namespace zarvolt::engine {
namespace {

// What zlib makes of a raw deflate stream; empty with a failure when it is not a whole stream.
std::vector<std::uint8_t> inflated(std::span<const std::uint8_t> deflated,
                                   std::size_t expectedSize) {
    z_stream stream{};
    EXPECT_EQ(inflateInit2(&stream, -MAX_WBITS), Z_OK);
    std::vector<std::uint8_t> out(expectedSize + 16);
    stream.next_in = const_cast<Bytef*>(deflated.data());
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    EXPECT_EQ(result, Z_STREAM_END) << (stream.msg ? stream.msg : "");
    EXPECT_EQ(stream.avail_in, 0u) << "bytes left after the stream's end";
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

std::vector<std::uint8_t> randomBytes(std::size_t size, int range) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> byte(0, range - 1);
    std::vector<std::uint8_t> data(size);
    for (auto& value : data) {
        value = static_cast<std::uint8_t>(byte(random));
    }
    return data;
}

// Byte frequencies that grow like Fibonacci's numbers give an optimal code deeper than the 15
// bits deflate allows, so the encoder must cut it down and still stay decodable.
std::vector<std::uint8_t> skewedBytes() {
    std::vector<std::uint8_t> data;
    std::uint32_t a = 1;
    std::uint32_t b = 1;
    for (int symbol = 0; symbol < 24; ++symbol) {
        // Interleaved with a changing byte, so the repeats are not turned into matches.
        for (std::uint32_t n = 0; n < a; ++n) {
            data.push_back(static_cast<std::uint8_t>(symbol));
            data.push_back(static_cast<std::uint8_t>(200 + n % 50));
        }
        a = std::exchange(b, a + b);
    }
    return data;
}

TEST(PixelDeflate, WhatItWritesInflatesBackExactly) {
    const struct {
        std::string name;
        std::vector<std::uint8_t> data;
        int pixelBytes;
    } cases[] = {
        {"nothing", {}, 3},
        {"one byte", {42}, 4},
        {"shorter than a pixel", {1, 2}, 3},
        {"long runs of zeros and of one colour",
         [] {
             std::vector<std::uint8_t> data(5000, 0);
             for (std::size_t at = 2000; at < data.size(); at += 3) {
                 data[at] = 10, data[at + 1] = 20, data[at + 2] = 30;
             }
             return data;
         }(),
         3},
        {"every byte value, no repeats", randomBytes(100'000, 256), 4},
        {"few values, many short matches", randomBytes(100'000, 3), 3},
        {"frequencies too skewed for 15-bit codes", skewedBytes(), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inflated(deflatePixels(c.data, c.pixelBytes, true).bytes(), c.data.size()),
                  c.data);
    }
}

// Pieces made apart and joined make one stream; only the last one ends it.
TEST(PixelDeflate, PiecesJoinIntoOneStream) {
    const std::vector<std::uint8_t> first = randomBytes(3000, 4);
    const std::vector<std::uint8_t> second(700, 9);
    const DeflatedPiece head = deflatePixels(first, 4, false);
    const DeflatedPiece tail = deflatePixels(second, 4, true);
    std::vector<std::uint8_t> joined(head.bytes().begin(), head.bytes().end());
    joined.insert(joined.end(), tail.bytes().begin(), tail.bytes().end());
    std::vector<std::uint8_t> whole = first;
    whole.insert(whole.end(), second.begin(), second.end());
    EXPECT_EQ(inflated(joined, whole.size()), whole);
}

}  // namespace
}  // namespace zarvolt::engine
