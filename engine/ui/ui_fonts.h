#pragma once

#include <memory>

#include "engine/render/text/font_set.h"

namespace zarvolt::engine {

class Engine;

// The fonts the UI's texts are drawn and measured with, one set for the engine run, opened on first
// use. Without them (a font package missing) texts draw nothing and have no links; that is said in
// one error line.
class UiFonts {
public:
    explicit UiFonts(Engine& engine) : m_engine(engine) {}

    // Null when the fonts could not be opened.
    const FontSet* fonts();

private:
    Engine& m_engine;
    std::unique_ptr<FontSet> m_fonts;
    bool m_tried = false;
};

}  // namespace zarvolt::engine
