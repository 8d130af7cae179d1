#pragma once

#include <optional>

#include "engine/render/software_blend.h"

namespace zarvolt::engine {

// How SDL's per-pixel-alpha blitter rounds in this process, learnt once by blending a row of
// pixels through it: which blitter SDL takes is decided inside it, by how it was built and by the
// processor. None when it rounds in neither way known here: SDL then draws those pictures itself.
std::optional<PixelAlphaRounding> sdlsPixelAlphaRounding();

}  // namespace zarvolt::engine
