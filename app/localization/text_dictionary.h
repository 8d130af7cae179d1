#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zarvolt::app::DTools {

// A key to look up, as views of the caller's strings, so a lookup copies nothing.
struct TextKeyView {
    std::string_view first;
    std::span<const std::string_view> more;
};

// The hash of a key: 19, then hash * 31 + the part's hash for each part, wrapping in 32 bits
// (unsigned, so that the wrap-around is defined). A part's hash is FNV-1a over its bytes.
struct TextKeyHash {
    static constexpr std::uint32_t kStart = 19;
    static std::uint32_t part(std::string_view part);
    static std::uint32_t combine(std::uint32_t hash, std::string_view part) {
        return hash * 31U + TextKeyHash::part(part);
    }
};

// The table of a text source: keys to texts, equal when their parts are, kept in the order they
// were added. Entries sit in one array sized to the rows before the first is added and are found
// through an open-addressing index of their hashes; a key keeps a list of extra parts only when it
// has some. So a row costs no node of its own, and a lookup no allocation.
class TextDictionary {
public:
    struct Entry {
        std::string first;
        std::vector<std::string> more;
        std::string text;
        std::uint32_t hash = 0;
    };

    // Empties the table, with room for `entries` without growing.
    void reserve(std::size_t entries);

    // The text of a new entry to fill, or null when an equal key is there already.
    std::string* add(std::string_view first, std::vector<std::string> more);

    const std::string* find(const TextKeyView& key) const;
    const std::string* find(std::span<const std::string> parts) const;

    std::size_t size() const { return m_entries.size(); }
    // The entry added index-th.
    const Entry& at(std::size_t index) const { return m_entries[index]; }

private:
    template <class Matches>
    const Entry* lookUp(std::uint32_t hash, const Matches& matches) const;
    void grow();

    std::vector<Entry> m_entries;
    // Entry index + 1 by hash, 0 for a free slot; a power of two, at least twice the entries.
    std::vector<std::uint32_t> m_slots;
};

}  // namespace zarvolt::app::DTools
