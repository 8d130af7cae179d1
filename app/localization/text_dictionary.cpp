/*
 * Stores texts under keys of several parts in an open-addressing hash table. add appends an entry
 * and its extra key parts to two arrays and records the entry's index plus one in a slot; find
 * hashes the key the same way and walks the slots from there. Entries are never removed, so the
 * first free slot on that walk proves the key absent. Entries hold only views, so the keep
 * functions take ownership of the memory behind them.
 */
#include "app/localization/text_dictionary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <pugixml.hpp>

namespace zarvolt::app::DTools {

namespace {

// One template hashes both views and owned strings, so add and both find overloads agree on a
// key's hash. A key of one part hashes to 19 * 31 = 589 plus that part's hash.
template <class Parts>
std::uint32_t keyHash(std::string_view first, const Parts& more) {
    std::uint32_t hash = TextKeyHash::combine(TextKeyHash::kStart, first);
    for (std::string_view part : more) {
        hash = TextKeyHash::combine(hash, part);
    }
    return hash;
}

// Keys with different numbers of parts are unequal, even when one begins with the other.
template <class A, class B>
bool sameParts(const A& a, const B& b) {
    return std::ranges::equal(a, b, [](std::string_view x, std::string_view y) { return x == y; });
}

// Twice the entries, rounded up to a power of two and at least 8: 5 entries give 16 slots, 100
// give 256. At least half the slots stay free, so every probe ends.
std::size_t slotsFor(std::size_t entries) {
    return std::bit_ceil(std::max<std::size_t>(2 * entries, 8));
}

}  // namespace

std::uint32_t TextKeyHash::part(std::string_view part) {
    // Mixing in the length keeps "a" apart from "a" followed by a zero byte, which would otherwise
    // pad to the same word.
    std::uint64_t hash = kSeed ^ part.size();
    const char* bytes = part.data();
    std::size_t left = part.size();
    for (; left >= sizeof(std::uint64_t);
         bytes += sizeof(std::uint64_t), left -= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        // memcpy because a key's bytes can start at any alignment.
        std::memcpy(&word, bytes, sizeof word);
        if constexpr (std::endian::native == std::endian::big) {
            word = __builtin_bswap64(word);
        }
        hash = (hash ^ word) * kWordFactor;
    }
    // The last bytes gathered in a register: copying them into a word in memory and reading that
    // back stalls on every key.
    if (left > 0) {
        std::uint64_t word = 0;
        for (std::size_t at = 0; at < left; ++at) {
            // The cast to unsigned char stops a byte of 0x80 or more from being sign-extended over
            // the higher bytes. The first byte lands lowest, as in the full words above.
            word |= std::uint64_t{static_cast<unsigned char>(bytes[at])} << (8 * at);
        }
        hash = (hash ^ word) * kWordFactor;
    }
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdU;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53U;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash);
}

// Defaulted here because the header only declares pugi::xml_document, and destroying the
// unique_ptr needs the complete type.
TextDictionary::TextDictionary() = default;
TextDictionary::TextDictionary(TextDictionary&&) noexcept = default;
TextDictionary& TextDictionary::operator=(TextDictionary&&) noexcept = default;
TextDictionary::~TextDictionary() = default;

void TextDictionary::reserve(std::size_t entries) {
    m_entries.reserve(entries);
    if (slotsFor(entries) > m_slots.size()) {
        rehash(slotsFor(entries));
    }
}

// `slots` must be a power of two for the mask to work. Entries are already distinct and carry
// their hashes, so no key is read or compared again.
void TextDictionary::rehash(std::size_t slots) {
    m_slots.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        std::size_t slot = m_entries[index].hash & mask;
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = static_cast<std::uint32_t>(index + 1);
    }
}

std::string_view* TextDictionary::add(std::string_view first,
                                      std::span<const std::string_view> more) {
    // Growing comes before the probe, because a rehash would invalidate the slot found. Without a
    // reserve, the fifth entry outgrows 8 slots and gets slotsFor(9), which is 32.
    if (slotsFor(m_entries.size() + 1) > m_slots.size()) {
        rehash(slotsFor(2 * m_entries.size() + 1));
    }
    const std::uint32_t hash = keyHash(first, more);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const Stored& entry = m_entries[m_slots[slot] - 1];
        // Comparing the hashes first spares most string comparisons.
        if (entry.hash == hash && entry.first == first && sameParts(moreOf(entry), more)) {
            return nullptr;
        }
    }
    const auto moreBegin = static_cast<std::uint32_t>(m_parts.size());
    m_parts.insert(m_parts.end(), more.begin(), more.end());
    m_entries.push_back({first, {}, hash, moreBegin, static_cast<std::uint32_t>(more.size())});
    // The size after the push is the new index plus one, the form a slot holds.
    m_slots[slot] = static_cast<std::uint32_t>(m_entries.size());
    return &m_entries.back().text;
}

std::string_view TextDictionary::keep(std::string text) {
    // List nodes never move, so even a short string stored inside its own object keeps its
    // address.
    return m_copies.emplace_front(std::move(text));
}

void TextDictionary::keep(std::unique_ptr<char[]> bytes) {
    // Only one buffer is held: a second call frees the first, so no entry may still view that one.
    m_bytes = std::move(bytes);
}

void TextDictionary::keep(std::unique_ptr<pugi::xml_document> document) {
    m_document = std::move(document);
}

std::span<const std::string_view> TextDictionary::moreOf(const Stored& entry) const {
    // Entries store an offset rather than a pointer because m_parts may move as it grows.
    return std::span(m_parts).subspan(entry.moreBegin, entry.moreCount);
}

TextDictionary::Entry TextDictionary::at(std::size_t index) const {
    const Stored& entry = m_entries[index];
    return {entry.first, moreOf(entry), entry.text};
}

template <class Matches>
const TextDictionary::Stored* TextDictionary::lookUp(std::uint32_t hash,
                                                     const Matches& matches) const {
    // Without slots the mask would wrap around and the first read would be out of range.
    if (m_slots.empty()) {
        return nullptr;
    }
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const Stored& entry = m_entries[m_slots[slot] - 1];
        if (entry.hash == hash && matches(entry)) {
            return &entry;
        }
    }
    return nullptr;
}

const std::string_view* TextDictionary::find(const TextKeyView& key) const {
    const Stored* entry =
        lookUp(keyHash(key.first, key.more), [this, &key](const Stored& candidate) {
            return candidate.first == key.first && sameParts(moreOf(candidate), key.more);
        });
    // Null means no such key; an entry whose text is empty still gives a pointer.
    return entry ? &entry->text : nullptr;
}

const std::string_view* TextDictionary::find(std::span<const std::string> parts) const {
    // Without parts there is no front() to read, so an empty key counts as not found.
    if (parts.empty()) {
        return nullptr;
    }
    const std::span<const std::string> more = parts.subspan(1);
    const Stored* entry =
        lookUp(keyHash(parts.front(), more), [this, &parts, more](const Stored& candidate) {
            return candidate.first == parts.front() && sameParts(moreOf(candidate), more);
        });
    return entry ? &entry->text : nullptr;
}

}  // namespace zarvolt::app::DTools
