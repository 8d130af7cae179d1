// What scene data may set on the UI's components.
#include <array>

#include "engine/data/field_declarations.h"
#include "engine/ui/aspect_ratio_fitter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/pointer_trigger.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"

namespace zarvolt::engine {

// The parameter's value is unused; its type alone picks the overload. A new row needs a larger
// count in the return type too, since more rows than the count do not compile.
constexpr std::array<EnumName<ImageType>, 4> enumNames(ImageType) {
    return {{{"Simple", ImageType::Simple},
             {"Sliced", ImageType::Sliced},
             {"Tiled", ImageType::Tiled},
             {"Filled", ImageType::Filled}}};
}

// The strings are the spelling scene data uses, so changing one changes which data is understood,
// while renaming an enumerator alone does not.
constexpr std::array<EnumName<FillMethod>, 3> enumNames(FillMethod) {
    return {{{"Horizontal", FillMethod::Horizontal},
             {"Vertical", FillMethod::Vertical},
             {"Radial360", FillMethod::Radial360}}};
}

// Both axes share one enum, and this table does not tie an origin to the fill method set beside
// it.
constexpr std::array<EnumName<FillOrigin>, 4> enumNames(FillOrigin) {
    return {{{"Left", FillOrigin::Left},
             {"Right", FillOrigin::Right},
             {"Bottom", FillOrigin::Bottom},
             {"Top", FillOrigin::Top}}};
}

// The vertical word comes first, then the horizontal one: LowerCenter, not CenterLower.
constexpr std::array<EnumName<TextAnchor>, 9> enumNames(TextAnchor) {
    return {{{"UpperLeft", TextAnchor::UpperLeft},
             {"UpperCenter", TextAnchor::UpperCenter},
             {"UpperRight", TextAnchor::UpperRight},
             {"MiddleLeft", TextAnchor::MiddleLeft},
             {"MiddleCenter", TextAnchor::MiddleCenter},
             {"MiddleRight", TextAnchor::MiddleRight},
             {"LowerLeft", TextAnchor::LowerLeft},
             {"LowerCenter", TextAnchor::LowerCenter},
             {"LowerRight", TextAnchor::LowerRight}}};
}

// None has a row like the rest, so scene data can name it outright.
constexpr std::array<EnumName<AspectMode>, 5> enumNames(AspectMode) {
    return {{{"None", AspectMode::None},
             {"WidthControlsHeight", AspectMode::WidthControlsHeight},
             {"HeightControlsWidth", AspectMode::HeightControlsWidth},
             {"FitInParent", AspectMode::FitInParent},
             {"EnvelopeParent", AspectMode::EnvelopeParent}}};
}

// A control event's bindings: a list as BindingList reads it.
template <>
struct FieldCodec<UiEvent> {
    // Works in two steps: the JSON is parsed here into an assignment for a binding list, and the
    // function returned applies it to an event once there is a build scope. A list that fails to
    // parse passes its error on unchanged.
    static Result<Assign<UiEvent>> parse(const JsonValue& value, FieldContext& context) {
        Result<Assign<BindingList>> parsed = FieldCodec<BindingList>::parse(value, context);
        if (!parsed) {
            return Failure{parsed.error()};
        }
        return Assign<UiEvent>(
            [assign = std::move(*parsed)](UiEvent& event, const BuildScope& scope) {
                // Filled apart and then set whole, so the event's earlier bindings are replaced
                // rather than added to, and listeners added by code stay.
                BindingList bindings;
                assign(bindings, scope);
                event.setBindings(std::move(bindings));
            });
    }
    // Gives back the scene's bindings alone; listeners added by code are left out.
    static FieldReading read(const UiEvent& event) {
        return FieldCodec<BindingList>::read(event.bindings());
    }
};

namespace {

// Shared by the components built on Graphic, so these names are spelled alike on each. The builder
// is returned so that a caller can chain its own fields. The template keyword is needed because
// the builder's type depends on T; without it the < after isA would be read as a comparison.
template <class T>
ComponentFields<T>& graphicFields(ComponentFields<T>& fields) {
    return fields.field("color", &Graphic::color)
        .field("material", &Graphic::material)
        .field("raycastTarget", &Graphic::raycastTarget)
        .template isA<Graphic>();
}

// Goes through graphicFields first, so a text component is declared as both a Graphic and a
// TextElement. The best-fit sizes are in canvas units, as fontSize is.
template <class T>
ComponentFields<T>& textFields(ComponentFields<T>& fields) {
    return graphicFields(fields)
        .field("text", &TextElement::text)
        .field("fontSize", &TextElement::fontSize)
        .field("alignment", &TextElement::alignment)
        .field("wrap", &TextElement::wrap)
        .field("lineSpacing", &TextElement::lineSpacing)
        .field("bestFit", &TextElement::bestFit)
        .field("bestFitMinSize", &TextElement::bestFitMinSize)
        .field("bestFitMaxSize", &TextElement::bestFitMaxSize)
        .template isA<TextElement>();
}

}  // namespace

void declareFields(ComponentFields<Canvas>& fields) {
    fields.field("sortingOrder", &Canvas::sortingOrder);
}

// Properties rather than fields: values pass through the panel's setters instead of being written
// straight to members.
void declareFields(ComponentFields<Panel>& fields) {
    fields.property("alpha", &Panel::alpha, &Panel::setAlpha)
        .property("interactable", &Panel::interactable, &Panel::setInteractable)
        .property("blocksPointer", &Panel::blocksPointer, &Panel::setBlocksPointer)
        .property("ignoreParentGroups", &Panel::ignoreParentGroups, &Panel::setIgnoreParentGroups);
}

// The fill settings are declared whatever the type is; nothing here checks one field against
// another.
void declareFields(ComponentFields<Image>& fields) {
    graphicFields(fields)
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("fillCenter", &Image::fillCenter)
        .field("preserveAspect", &Image::preserveAspect)
        .field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold);
}

// The texture is not among the fields; it comes from code through setTexture, which also drops a
// camera shown before.
void declareFields(ComponentFields<RawImage>& fields) {
    graphicFields(fields).field("uvRect", &RawImage::uvRect);
}

void declareFields(ComponentFields<Text>& fields) {
    textFields(fields).field("supportRichText", &Text::supportRichText);
}

// RichText applies its tags whatever the data says, so there is no switch like supportRichText to
// declare.
void declareFields(ComponentFields<RichText>& fields) {
    textFields(fields);
}

// The onClick field relies on FieldCodec<UiEvent>, which must stay above this: a specialisation
// has to be declared before the first use that would instantiate it.
void declareFields(ComponentFields<Button>& fields) {
    fields.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
}

// Each event has a binding list of its own, so press, release and click can be bound separately.
void declareFields(ComponentFields<PointerTrigger>& fields) {
    fields.field("onPress", &PointerTrigger::onPress)
        .field("onRelease", &PointerTrigger::onRelease)
        .field("onClick", &PointerTrigger::onClick);
}

void declareFields(ComponentFields<AspectRatioFitter>& fields) {
    fields.field("aspectMode", &AspectRatioFitter::aspectMode)
        .field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

// The graphicFields helper does not fit here, since SpriteRenderer is a Component and not a
// Graphic: color and material are its own members, and it has no raycastTarget.
void declareFields(ComponentFields<SpriteRenderer>& fields) {
    fields.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("material", &SpriteRenderer::material);
}

}  // namespace zarvolt::engine
