#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace zarvolt::engine {

// A fast deflate encoder for filtered PNG rows. The only matches it looks for are repeats of the
// pixel before (a run of one colour, or of zeros once rows are filtered against the row above),
// and it codes them with one Huffman table made for the data, so it runs at a few nanoseconds a
// byte and still shrinks a flat UI picture to a few percent.
//
// The result is a piece of a raw deflate stream: one block, then either the stream's end (`last`)
// or an empty stored block that ends the piece on a byte boundary, so pieces of consecutive data
// made side by side can be joined into one stream. `pixelBytes` (1 to 4) is the match distance.
struct DeflatedPiece {
    // Made without clearing it first: every byte up to `size` is written.
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;

    std::span<const std::uint8_t> bytes() const { return {data.get(), size}; }
};
DeflatedPiece deflatePixels(std::span<const std::uint8_t> data, int pixelBytes, bool last);

}  // namespace zarvolt::engine
