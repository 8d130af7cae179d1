#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/component_fields.h"
#include "engine/render/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace zarvolt::engine {

// A control that runs onClick when it is clicked while interactable. Its target graphic (the
// graphic of its own object unless scene data names another) is tinted by its state: normal,
// held down, or not interactable (its own flag or a panel over it).
class Button : public Component,
               public PointerPressHandler,
               public PointerReleaseHandler,
               public PointerClickHandler {
public:
    bool interactable = true;
    UiEvent onClick;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    // Its own flag and every panel over it.
    bool isInteractable() const;

    void onPointerPress(const PointerEventData& eventData) override;
    void onPointerRelease(const PointerEventData& eventData) override;
    void onPointerClick(const PointerEventData& eventData) override;

protected:
    void onCreate() override;
    void onEnable() override { applyTint(); }
    // Flags set by code or scene data between frames show in the next drawn frame.
    void onUpdate() override { applyTint(); }
    void onDisable() override;

private:
    void applyTint();

    bool m_pressed = false;
};

void declareFields(ComponentFields<Button>& fields);

}  // namespace zarvolt::engine
