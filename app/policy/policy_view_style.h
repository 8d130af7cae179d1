#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/enum_names.h"
#include "engine/data/resource_kind.h"
#include "engine/render/color.h"
#include "engine/render/sprite.h"

namespace zarvolt::app::PolicyPopup {

enum class PolicyTypeStyleEnum { Dark = 0, Light = 1 };

constexpr std::array<engine::EnumName<PolicyTypeStyleEnum>, 2> enumNames(PolicyTypeStyleEnum) {
    return {{{"Dark", PolicyTypeStyleEnum::Dark}, {"Light", PolicyTypeStyleEnum::Light}}};
}

// One look of the policy window, a data asset of the app's resources.
struct PolicyViewStyle {
    std::string name;
    PolicyTypeStyleEnum typeStyle = PolicyTypeStyleEnum::Dark;
    std::shared_ptr<engine::Sprite> windowImageSprite;
    engine::Color headerTextColor = engine::Color::white();
    engine::Color mainTextColor = engine::Color::white();
    // Carried for the asset's sake: the link is always tinted by its own colour tag.
    engine::Color hypertextColor = engine::Color::white();
    std::shared_ptr<engine::Sprite> okButtonSprite;
    engine::Color okTextColor = engine::Color::white();
};

}  // namespace zarvolt::app::PolicyPopup

namespace zarvolt::engine {

// `<name>.policystyle.json`, every key required: {"typeStyle": "Dark" | "Light",
// "windowImageSprite": "sprites/...", "headerTextColor": "#rrggbb", "mainTextColor": ...,
// "hypertextColor": ..., "okButtonSprite": "sprites/...", "okTextColor": ...}; colours as in scene
// data, a sprite may be null.
template <>
struct ResourceKind<app::PolicyPopup::PolicyViewStyle> {
    static constexpr std::string_view noun = "policy view style";
    static constexpr std::array<std::string_view, 1> extensions{".policystyle.json"};
    static Result<std::shared_ptr<app::PolicyPopup::PolicyViewStyle>> load(
        const std::filesystem::path& file, const FileStamp&, std::string_view path,
        Resources& resources);
    static std::string nameOf(const app::PolicyPopup::PolicyViewStyle& style) { return style.name; }
};

}  // namespace zarvolt::engine
