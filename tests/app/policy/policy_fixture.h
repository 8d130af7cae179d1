#pragma once

#include <memory>
#include <string>

#include "app/localization/d_text_source.h"
#include "app/policy/policy_view.h"
#include "app/policy/policy_window.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/data/asset_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::test {

// The policy texts in four of the six columns: English, Russian, simplified Chinese, Japanese.
inline constexpr const char* kPolicyTexts = R"(<policy>
 <header_text EN="Privacy" RU="Приватность" CN="隐私" JP="プライバシー"/>
 <main_text EN="We read nothing." RU="Мы ничего не читаем." CN="我们什么也不读。" JP="は読みません。"/>
 <main_text_policy EN="Policy" RU="Политика" CN="政策" JP="ポリシー"/>
 <button_ok EN="OK" RU="ОК" CN="确定" JP="はい"/>
</policy>)";

// A look whose every colour differs from the others, the link's red.
inline std::shared_ptr<app::PolicyPopup::PolicyViewStyle> testLook(
    app::PolicyPopup::PolicyTypeStyleEnum kind, std::string name) {
    auto look = std::make_shared<app::PolicyPopup::PolicyViewStyle>();
    look->name = std::move(name);
    look->typeStyle = kind;
    look->windowImageSprite = spriteOf({1, 1, {255, 255, 255, 255}});
    look->okButtonSprite = spriteOf({1, 1, {0, 0, 255, 255}});
    look->headerTextColor = engine::Color::fromRgba8(10, 0, 0);
    look->mainTextColor = engine::Color::fromRgba8(20, 0, 0);
    look->hypertextColor = engine::Color::fromRgba8(255, 0, 0);
    look->okTextColor = engine::Color::fromRgba8(30, 0, 0);
    return look;
}

// One prepared window as scene data would give it. The OK button's object has no image of its
// own: its picture is on an inactive child, where the look must still find it (a test clicks the
// button through its event).
struct PolicyWindowParts {
    app::PolicyPopup::PolicyWindow* window = nullptr;
    engine::Image* okPicture = nullptr;

    static PolicyWindowParts build(engine::Object& parent, const std::string& name) {
        engine::Object& object = uiElement(parent, name, {240, 110, 800, 500});
        object.setActive(false);
        PolicyWindowParts parts;
        parts.window = &object.addComponent<app::PolicyPopup::PolicyWindow>();
        parts.window->windowImage = engine::Ref(&object.addComponent<engine::Image>());
        parts.window->headerText = engine::Ref(
            &uiElement(object, "Header", {0, 420, 800, 80}).addComponent<engine::RichText>());
        parts.window->mainText = engine::Ref(
            &uiElement(object, "Body", {20, 120, 760, 280}).addComponent<engine::RichText>());
        engine::Object& ok = uiElement(object, "Ok", {290, 20, 220, 80});
        parts.window->okButton = engine::Ref(&ok.addComponent<engine::Button>());
        engine::Object& picture = uiElement(ok, "Picture", {0, 0, 220, 80});
        parts.okPicture = &picture.addComponent<engine::Image>();
        picture.setActive(false);
        parts.window->okText = engine::Ref(
            &uiElement(ok, "Caption", {0, 0, 220, 80}).addComponent<engine::RichText>());
        return parts;
    }
};

// A policy view with both windows and a fade panel under a canvas, and a text source over
// kPolicyTexts, on a device of the given language; built into the harness's scene, or with
// `later` into the scene a test's factory gives.
struct PolicyViewRig {
    explicit PolicyViewRig(platform::DeviceLanguage language,
                           platform::FakePreferenceStore* store = nullptr, bool later = false)
        : h(HarnessOptions{.language = language, .preferences = store}) {
        h.engine().runState<engine::AssetFolder>().setRoot(assets.path());
        std::filesystem::create_directories(assets / "resources" / "policy");
        writeFile(assets / "resources" / "policy" / "texts.xml", kPolicyTexts);
        if (!later) {
            buildInto(h.scene());
        }
    }

    void buildInto(engine::Scene& scene) {
        source = &scene.createObject("Texts").addComponent<app::DTools::DTextSource>();
        source->resource = "policy/texts";
        engine::Object& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        fade = &canvas.addComponent<engine::Panel>();
        landscape = PolicyWindowParts::build(canvas, "Landscape");
        portrait = PolicyWindowParts::build(canvas, "Portrait");
        view = &canvas.addComponent<app::PolicyPopup::PolicyView>();
        view->windowLandscape = engine::Ref(landscape.window);
        view->windowPortrait = engine::Ref(portrait.window);
        view->transitionCanvas = engine::Ref(fade);
    }

    TempDir assets;
    EngineHarness h;
    app::DTools::DTextSource* source = nullptr;
    engine::Panel* fade = nullptr;
    PolicyWindowParts landscape;
    PolicyWindowParts portrait;
    app::PolicyPopup::PolicyView* view = nullptr;
};

}  // namespace zarvolt::test
