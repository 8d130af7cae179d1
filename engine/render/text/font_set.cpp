#include "engine/render/text/font_set.h"

#include <SDL_ttf.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/read_file.h"

namespace zarvolt::engine {
namespace {

// Glyph coverage does not depend on the size, so one size answers it for each file.
constexpr int kProbeSize = 16;

// The first bytes of a TrueType or OpenType font, or of a collection of them.
bool startsLikeAFont(const std::string& path) {
    std::array<char, 4> mark{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(mark.data(), mark.size())) {
        return false;
    }
    constexpr std::array<std::array<char, 4>, 4> marks{{{'\0', '\1', '\0', '\0'},
                                                        {'t', 'r', 'u', 'e'},
                                                        {'O', 'T', 'T', 'O'},
                                                        {'t', 't', 'c', 'f'}}};
    for (const auto& known : marks) {
        if (mark == known) {
            return true;
        }
    }
    return false;
}

}  // namespace

struct FontSet::Fonts {
    std::vector<FontFile> files;
    // Each file read once, when a size of it is first needed, and every size opened over these
    // bytes: opening a size from the file would read and parse it again, a dozen times for the
    // sizes one screen's best-fitting texts try. Kept while a font over them is open.
    std::vector<std::vector<std::uint8_t>> bytes;
    // Drawn text keeps a font a size, for its glyph cache.
    std::map<FontKey, TTF_Font*> open;
    // Text is measured at many sizes (a best fit tries several for each text), so it is measured
    // through one font of each file and style whose size is changed: that font keeps its shaping
    // plans and tables, which a font opened anew at each size works out again. Keyed at size 0.
    struct Measuring {
        TTF_Font* font = nullptr;
        int size = 0;
    };
    std::map<FontKey, Measuring> measuring;

    ~Fonts() {
        for (auto& [key, font] : open) {
            TTF_CloseFont(font);
        }
        for (auto& [key, font] : measuring) {
            TTF_CloseFont(font.font);
        }
        TTF_Quit();
    }

    TTF_Font* get(const FontKey& key) {
        const auto found = open.find(key);
        if (found != open.end()) {
            return found->second;
        }
        TTF_Font* font = openFont(key);
        open.emplace(key, font);
        return font;
    }

    TTF_Font* measuringAt(const FontKey& key) {
        FontKey family = key;
        family.size = 0;
        const auto [found, made] = measuring.try_emplace(family);
        Measuring& measurer = found->second;
        if (made) {
            measurer = {openFont(key), key.size};
        } else if (measurer.font != nullptr && measurer.size != key.size) {
            if (TTF_SetFontSize(measurer.font, key.size) != 0) {
                return nullptr;
            }
            measurer.size = key.size;
        }
        return measurer.font;
    }

    TTF_Font* openFont(const FontKey& key) {
        if (key.font < 0 || key.font >= static_cast<int>(files.size())) {
            return nullptr;
        }
        const FontFile& file = files[key.font];
        std::vector<std::uint8_t>& data = bytes[key.font];
        if (data.empty()) {
            Result<std::vector<std::uint8_t>> read = readFileBytes(file.path);
            if (read) {
                data = std::move(*read);
            }
        }
        SDL_RWops* source = data.empty() ? nullptr : SDL_RWFromConstMem(data.data(), data.size());
        TTF_Font* font =
            source == nullptr ? nullptr : TTF_OpenFontIndexRW(source, 1, key.size, file.faceIndex);
        if (font != nullptr) {
            TTF_SetFontStyle(font,
                             (key.bold ? TTF_STYLE_BOLD : 0) | (key.italic ? TTF_STYLE_ITALIC : 0));
        }
        return font;
    }
};

std::vector<FontFile> defaultFontFiles() {
    return {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, "fonts-dejavu-core"},
        {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, "fonts-wqy-microhei"},
    };
}

FontSet::FontSet(std::unique_ptr<Fonts> fonts) : m_fonts(std::move(fonts)) {}

FontSet::~FontSet() = default;

Result<std::unique_ptr<FontSet>> FontSet::open(const std::vector<FontFile>& files) {
    if (TTF_Init() != 0) {
        return Failure{std::string("fonts: SDL2_ttf does not start: ") + TTF_GetError()};
    }
    auto fonts = std::make_unique<Fonts>();
    fonts->files = files;
    fonts->bytes.resize(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FontFile& file = files[i];
        std::error_code error;
        if (!std::filesystem::is_regular_file(file.path, error)) {
            std::string line = "font file not found: " + file.path;
            if (!file.debianPackage.empty()) {
                line += " (install the Debian package " + file.debianPackage + ")";
            }
            return Failure{line};
        }
        // The first font draws every text, so it is opened now; a fallback only when a text needs
        // a glyph the ones before it lack, which most runs never do.
        if (i > 0 && !startsLikeAFont(file.path)) {
            return Failure{"not a usable font: " + file.path + ": not a TrueType or OpenType file"};
        }
        if (i == 0 && fonts->get({0, kProbeSize, false, false}) == nullptr) {
            return Failure{"not a usable font: " + file.path + ": " + TTF_GetError()};
        }
    }
    return std::unique_ptr<FontSet>(new FontSet(std::move(fonts)));
}

int FontSet::fontCount() const {
    return static_cast<int>(m_fonts->files.size());
}

bool FontSet::providesGlyph(int font, char32_t codePoint) const {
    TTF_Font* probe = m_fonts->get({font, kProbeSize, false, false});
    return probe != nullptr && TTF_GlyphIsProvided32(probe, codePoint) != 0;
}

FontMetrics FontSet::metrics(const FontKey& key) const {
    TTF_Font* font = m_fonts->measuringAt(key);
    if (font == nullptr) {
        return {};
    }
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float FontSet::width(const FontKey& key, std::string_view utf8) const {
    TTF_Font* font = m_fonts->measuringAt(key);
    int w = 0;
    int h = 0;
    if (font == nullptr || utf8.empty() ||
        TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) {
        return 0.0f;
    }
    return static_cast<float>(w);
}

GlyphCoverage FontSet::render(const FontKey& key, std::string_view utf8) const {
    TTF_Font* font = m_fonts->get(key);
    if (font == nullptr || utf8.empty()) {
        return {};
    }
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(font, std::string(utf8).c_str(), {255, 255, 255, 255});
    if (drawn == nullptr) {
        return {};
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (surface == nullptr) {
        return {};
    }
    GlyphCoverage coverage{surface->w, surface->h, {}};
    coverage.alpha.reserve(static_cast<std::size_t>(surface->w) * surface->h);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            coverage.alpha.push_back(row[x * 4 + 3]);
        }
    }
    SDL_FreeSurface(surface);
    return coverage;
}

}  // namespace zarvolt::engine
