#pragma once

#include <string>
#include <string_view>

#include "engine/data/blueprint.h"
#include "engine/data/field_context.h"
#include "engine/result.h"

namespace zarvolt::engine {

// The two kinds of file. A scene is {"objects": [object, ...]}, a template one object:
//
//   {"name": "Ammo", "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1]},
//    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//             "sizeDelta": [0, 0], "anchoredPosition": [0, 0]},
//    "components": [{"type": "Text", "enabled": true, "fields": {"text": "30"}}],
//    "children": [object, ...]}
//
// Only "name" is required; "rect" makes the object a UI element. An object may instead be an
// instance of a template, {"template": "casing"}, with "name", "active", "transform" and "rect"
// to set on the instance's root. References are paths from the root of the file they are
// written in: "/Canvas/Game/Ammo", "/Canvas/Game/Ammo#Text".
enum class BlueprintFile { Scene, Template };

// Everything is parsed and resolved before anything is built: a failure is the one line
// "FILE: OBJECT PATH: Type.field: what is wrong" and nothing of the file exists.
Result<Blueprint> parseBlueprint(std::string_view text, const std::string& file, BlueprintFile kind,
                                 const FieldContext::Sources& sources);

}  // namespace zarvolt::engine
