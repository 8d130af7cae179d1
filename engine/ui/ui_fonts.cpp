/*
 * Opens the default fonts on the first request and hands out the same set afterwards.
 */
#include "engine/ui/ui_fonts.h"

#include "engine/core/engine.h"
#include "platform/log.h"

namespace zarvolt::engine {

const FontSet* UiFonts::fonts() {
    if (!m_tried) {
        // Set before opening, so a failure is neither retried nor logged again at each draw.
        m_tried = true;
        Result<std::unique_ptr<FontSet>> opened = FontSet::open(defaultFontFiles());
        if (opened) {
            m_fonts = std::move(*opened);
        } else {
            m_engine.log().error("UI text: " + opened.error() + "; texts are not drawn");
        }
    }
    return m_fonts.get();
}

}  // namespace zarvolt::engine
