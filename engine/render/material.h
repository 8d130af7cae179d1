#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/color.h"

namespace zarvolt::engine {

// What a material does to a picture beyond multiplying it by its colour.
enum class MaterialEffect {
    None,
    // The picture turned to its luminance (applyPixelEffect), then tinted by the material's colour,
    // green unless it sets another. Sprites drawn with it are only tinted.
    NightVision,
};

// A named set of colour properties ("_Color", ...) and an optional effect. Copies are independent:
// MaterialSlot decides who shares one.
class Material {
public:
    // The property images and renderers are multiplied by.
    static constexpr std::string_view kColorProperty = "_Color";

    explicit Material(std::string name = "Default", MaterialEffect effect = MaterialEffect::None);

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    MaterialEffect effect() const { return m_effect; }
    void setEffect(MaterialEffect effect) { m_effect = effect; }

    bool hasColor(std::string_view property) const;
    std::optional<Color> getColor(std::string_view property) const;
    void setColor(std::string_view property, Color color);

    // "_Color" when set; otherwise white, or the night-vision green for that effect.
    Color color() const;

private:
    std::string m_name;
    MaterialEffect m_effect;
    std::map<std::string, Color, std::less<>> m_colors;
};

}  // namespace zarvolt::engine
