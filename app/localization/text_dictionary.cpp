#include "app/localization/text_dictionary.h"

#include <algorithm>
#include <bit>

namespace zarvolt::app::DTools {

namespace {

template <class Parts>
std::uint32_t hashOf(std::string_view first, const Parts& more) {
    std::uint32_t hash = TextKeyHash::combine(TextKeyHash::kStart, first);
    for (std::string_view part : more) {
        hash = TextKeyHash::combine(hash, part);
    }
    return hash;
}

template <class A, class B>
bool sameParts(const A& a, const B& b) {
    return std::ranges::equal(a, b, [](std::string_view x, std::string_view y) { return x == y; });
}

}  // namespace

std::uint32_t TextKeyHash::part(std::string_view part) {
    std::uint32_t hash = 2166136261U;
    for (char byte : part) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
    }
    return hash;
}

void TextDictionary::reserve(std::size_t entries) {
    m_entries.clear();
    m_entries.reserve(entries);
    m_slots.assign(std::bit_ceil(std::max<std::size_t>(2 * entries, 8)), 0);
}

void TextDictionary::grow() {
    std::vector<Entry> entries = std::move(m_entries);
    reserve(2 * entries.size() + 1);
    for (Entry& entry : entries) {
        add(entry.first, std::move(entry.more))->swap(entry.text);
    }
}

std::string* TextDictionary::add(std::string_view first, std::vector<std::string> more) {
    if (2 * (m_entries.size() + 1) > m_slots.size()) {
        grow();
    }
    const std::uint32_t hash = hashOf(first, more);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& entry = m_entries[m_slots[slot] - 1];
        if (entry.hash == hash && entry.first == first && entry.more == more) {
            return nullptr;
        }
    }
    m_entries.push_back({std::string(first), std::move(more), {}, hash});
    m_slots[slot] = static_cast<std::uint32_t>(m_entries.size());
    return &m_entries.back().text;
}

template <class Matches>
const TextDictionary::Entry* TextDictionary::lookUp(std::uint32_t hash,
                                                    const Matches& matches) const {
    if (m_slots.empty()) {
        return nullptr;
    }
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& entry = m_entries[m_slots[slot] - 1];
        if (entry.hash == hash && matches(entry)) {
            return &entry;
        }
    }
    return nullptr;
}

const std::string* TextDictionary::find(const TextKeyView& key) const {
    const Entry* entry = lookUp(hashOf(key.first, key.more), [&key](const Entry& candidate) {
        return candidate.first == key.first && sameParts(candidate.more, key.more);
    });
    return entry ? &entry->text : nullptr;
}

const std::string* TextDictionary::find(std::span<const std::string> parts) const {
    if (parts.empty()) {
        return nullptr;
    }
    const std::span<const std::string> more = parts.subspan(1);
    const Entry* entry =
        lookUp(hashOf(parts.front(), more), [&parts, more](const Entry& candidate) {
            return candidate.first == parts.front() && sameParts(candidate.more, more);
        });
    return entry ? &entry->text : nullptr;
}

}  // namespace zarvolt::app::DTools
