/*
 * Keeps a material's colours in a map keyed by property name and works out the one to draw with: a
 * colour set under kColorProperty wins, and the effect picks only the fallback.
 */
#include "engine/render/material.h"

namespace zarvolt::engine {
namespace {

constexpr Color kNightVisionGreen{0.35f, 1.0f, 0.35f, 1.0f};

}  // namespace

Material::Material(std::string name, MaterialEffect effect)
    : m_name(std::move(name)), m_effect(effect) {}

bool Material::hasColor(std::string_view property) const {
    return m_colors.contains(property);
}

std::optional<Color> Material::getColor(std::string_view property) const {
    const auto found = m_colors.find(property);
    if (found == m_colors.end()) {
        return std::nullopt;
    }
    return found->second;
}

void Material::setColor(std::string_view property, Color color) {
    // Storing needs an owned string as the key; lookups compare the view directly through the
    // map's std::less<>.
    m_colors.insert_or_assign(std::string(property), color);
}

Color Material::color() const {
    if (const auto set = getColor(kColorProperty)) {
        return *set;
    }
    return m_effect == MaterialEffect::NightVision ? kNightVisionGreen : Color::white();
}

}  // namespace zarvolt::engine
