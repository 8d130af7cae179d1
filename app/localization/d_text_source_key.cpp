/*
 * Builds multi-part keys that own their strings, prints them for log lines and hashes them part by
 * part.
 */
#include "app/localization/d_text_source.h"

namespace zarvolt::app::DTools {

DTextSource::Key::Key(std::initializer_list<std::string_view> parts) {
    _allKeys.reserve(parts.size());
    for (std::string_view part : parts) {
        _allKeys.emplace_back(part);
    }
}

std::string DTextSource::Key::ToString() const {
    if (_allKeys.empty()) {
        return {};
    }
    std::string text = "[" + _allKeys.front() + "]";
    for (auto part = _allKeys.begin() + 1; part != _allKeys.end(); ++part) {
        text.append(", ").append(*part);
    }
    return text;
}

std::size_t DTextSource::Key::EqualityComparer::operator()(const Key& key) const {
    std::uint32_t hash = TextKeyHash::kStart;
    for (const std::string& part : key._allKeys) {
        // Parts are folded in key order, so equal keys hash equally; a key without parts hashes to
        // kStart. A different rule here would no longer match the table's.
        hash = TextKeyHash::combine(hash, part);
    }
    return hash;
}

}  // namespace zarvolt::app::DTools
