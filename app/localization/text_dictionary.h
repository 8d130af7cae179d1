#pragma once

#include <cstdint>
#include <forward_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace zarvolt::app::DTools {

// A key to look up, as views of the caller's strings, so a lookup copies nothing.
struct TextKeyView {
    std::string_view first;
    std::span<const std::string_view> more;
};

// The hash of a key: 19, then hash * 31 + the part's hash for each part, wrapping in 32 bits
// (unsigned, so that the wrap-around is defined). A part's hash takes its bytes eight at a time
// (byte by byte, hashing was a good share of adding a row): starting from kSeed ^ length, each
// little-endian word w, the last padded with zero bytes, gives hash = (hash ^ w) * kWordFactor;
// murmur3's 64-bit finalizer then spreads every bit over the low ones the table indexes by, and the
// low 32 bits are the part's hash.
struct TextKeyHash {
    static constexpr std::uint64_t kSeed = 0x9e3779b97f4a7c15U;
    static constexpr std::uint64_t kWordFactor = 0x100000001b3U;
    static constexpr std::uint32_t kStart = 19;
    static std::uint32_t part(std::string_view part);
    static std::uint32_t combine(std::uint32_t hash, std::string_view part) {
        return hash * 31U + TextKeyHash::part(part);
    }
};

// The table of a text source: keys to texts, equal when their parts are, kept in the order they
// were added. Keys and texts are views into what the table keeps: the bytes of the document they
// were read from, and copies for the few texts that differ from the document's bytes. Entries sit
// in one array sized to the rows before the first is added and are found through an open-addressing
// index of their hashes. So a row costs no allocation of its own, and a lookup none either.
class TextDictionary {
public:
    struct Entry {
        std::string_view first;
        std::span<const std::string_view> more;
        std::string_view text;
    };

    TextDictionary();
    TextDictionary(TextDictionary&&) noexcept;
    TextDictionary& operator=(TextDictionary&&) noexcept;
    ~TextDictionary();

    // Room for `entries` in all without growing.
    void reserve(std::size_t entries);

    // The text of a new entry to set before the next add, or null when an equal key is there
    // already. The views of the key, and the text set, must live as long as the table: in what it
    // keeps.
    std::string_view* add(std::string_view first, std::span<const std::string_view> more);

    // Keeps `text` for as long as the table; views of the copy stay valid while it grows.
    std::string_view keep(std::string text);
    // Keeps the bytes, or the parsed document, whose names and values the entries view.
    void keep(std::unique_ptr<char[]> bytes);
    void keep(std::unique_ptr<pugi::xml_document> document);

    const std::string_view* find(const TextKeyView& key) const;
    const std::string_view* find(std::span<const std::string> parts) const;

    std::size_t size() const { return m_entries.size(); }
    // The entry added index-th; its views of the parts stay valid until the next add.
    Entry at(std::size_t index) const;

private:
    struct Stored {
        std::string_view first;
        std::string_view text;
        std::uint32_t hash = 0;
        // Where the key's extra parts sit in m_parts.
        std::uint32_t moreBegin = 0;
        std::uint32_t moreCount = 0;
    };

    std::span<const std::string_view> moreOf(const Stored& entry) const;
    template <class Matches>
    const Stored* lookUp(std::uint32_t hash, const Matches& matches) const;
    void rehash(std::size_t slots);

    std::vector<Stored> m_entries;
    std::vector<std::string_view> m_parts;
    // Entry index + 1 by hash, 0 for a free slot; a power of two, at least twice the entries.
    std::vector<std::uint32_t> m_slots;
    std::unique_ptr<char[]> m_bytes;
    std::unique_ptr<pugi::xml_document> m_document;
    std::forward_list<std::string> m_copies;
};

}  // namespace zarvolt::app::DTools
