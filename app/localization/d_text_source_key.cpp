#include <algorithm>

#include "app/localization/d_text_source.h"

namespace zarvolt::app::DTools {

namespace {

constexpr std::uint32_t kHashStart = 19;
constexpr std::uint32_t kHashFactor = 31;

// Unsigned, so that the wrap-around the rule relies on is defined.
std::uint32_t combine(std::uint32_t hash, std::string_view part) {
    return hash * kHashFactor + DTextSource::Key::EqualityComparer::partHash(part);
}

}  // namespace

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

std::uint32_t DTextSource::Key::EqualityComparer::partHash(std::string_view part) {
    std::uint32_t hash = 2166136261U;
    for (char byte : part) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
    }
    return hash;
}

std::size_t DTextSource::Key::EqualityComparer::operator()(const Key& key) const {
    std::uint32_t hash = kHashStart;
    for (const std::string& part : key._allKeys) {
        hash = combine(hash, part);
    }
    return hash;
}

std::size_t DTextSource::Key::EqualityComparer::operator()(const KeyView& key) const {
    std::uint32_t hash = combine(kHashStart, key.first);
    for (std::string_view part : key.more) {
        hash = combine(hash, part);
    }
    return hash;
}

bool DTextSource::Key::EqualityComparer::operator()(const Key& a, const KeyView& b) const {
    const std::vector<std::string>& parts = a._allKeys;
    return parts.size() == b.more.size() + 1 && parts.front() == b.first &&
           std::equal(b.more.begin(), b.more.end(), parts.begin() + 1);
}

}  // namespace zarvolt::app::DTools
