#include "engine/render/picture_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <utility>

#include "engine/render/png.h"
#include "platform/fake/fake_log.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::engine {
namespace {

platform::PixelImage picture(int width, int height, std::uint8_t seed) {
    platform::PixelImage image{width, height, {}};
    image.rgba.resize(image.byteSize());
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        image.rgba[i] = static_cast<std::uint8_t>(i * 7 + seed);
    }
    return image;
}

void writePng(const std::filesystem::path& file, const platform::PixelImage& image) {
    const auto png = encodePng(image);
    ASSERT_TRUE(png);
    test::writeFile(file, std::string(png->begin(), png->end()));
}

class PictureCacheTest : public testing::Test {
protected:
    PictureCacheTest() { writePng(source, first); }

    test::TempDir dir;
    platform::FakeLog log;
    PictureCache cache{dir / "cache", log};
    const std::filesystem::path source = dir / "a.png";
    const platform::PixelImage first = picture(5, 3, 1);
};

TEST_F(PictureCacheTest, AnEntryMadeByOneDecodeGivesTheSamePicturesToTheNext) {
    const auto decoded = cache.decode(source);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, first.rgba);
    ASSERT_TRUE(std::filesystem::exists(cache.entryFor(source)));

    // Another run's cache over the same folder reads the entry.
    PictureCache later(dir / "cache", log);
    const auto again = later.decode(source);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width, 5);
    EXPECT_EQ(again->height, 3);
    EXPECT_EQ(again->rgba, first.rgba);

    // Or into memory the caller has, sized for the picture.
    std::vector<std::uint8_t> into(first.rgba.size());
    EXPECT_TRUE(later.decodeInto(source, 5, 3, into));
    EXPECT_EQ(into, first.rgba);
    EXPECT_TRUE(log.lines().empty());
}

// Into memory of another size than the picture's, nothing fits: the decode fails as a texture
// whose file changed size since loading would.
TEST_F(PictureCacheTest, ADecodeIntoAnotherSizeFails) {
    std::vector<std::uint8_t> into(4 * 3 * 4);
    EXPECT_EQ(cache.decodeInto(source, 4, 3, into).error(), "its size changed") << "no entry";
    EXPECT_EQ(cache.decodeInto(source, 4, 3, into).error(), "its size changed") << "its entry";
    EXPECT_EQ(cache.decodeInto(dir / "none.png", 4, 3, into).error(),
              readPngFile(dir / "none.png").error());
}

// A picture changed since its entry was made is decoded afresh, whether its size or only its time
// shows it, and with no line: that is what an update of the assets does.
TEST_F(PictureCacheTest, AChangedSourceIsDecodedAfresh) {
    ASSERT_TRUE(cache.decode(source));
    const auto stamped = std::filesystem::last_write_time(source);
    const platform::PixelImage second = picture(5, 3, 2);
    writePng(source, second);
    // Same size of file, other pixels: only the time tells.
    std::filesystem::last_write_time(source, stamped + std::chrono::seconds(1));
    auto decoded = cache.decode(source);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, second.rgba);

    const platform::PixelImage larger = picture(6, 4, 3);
    writePng(source, larger);
    std::filesystem::last_write_time(source, stamped + std::chrono::seconds(1));
    decoded = cache.decode(source);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, larger.rgba);
    EXPECT_TRUE(log.lines().empty());
}

// Whatever is wrong with an entry, the picture is the source's, the entry is said to be bad in one
// line, and it is written anew so the next start reads it again.
TEST_F(PictureCacheTest, ADamagedOrForeignEntryIsOneLineAndAFreshDecode) {
    ASSERT_TRUE(cache.decode(source));
    const std::filesystem::path entry = cache.entryFor(source);
    const std::string good = test::readFile(entry);
    const std::filesystem::path other = dir / "b.png";
    writePng(other, picture(5, 3, 9));
    ASSERT_TRUE(cache.decode(other));
    const std::string foreign = test::readFile(cache.entryFor(other));

    struct Case {
        const char* what;
        std::string bytes;
        const char* line;
    };
    std::string flipped = good;
    flipped[flipped.size() - 2] ^= 0x10;
    std::string oldVersion = good;
    oldVersion[7] = '0';
    // The same pixel bytes as a 3 x 5 picture: the header's width and height swapped.
    std::string reshaped = good;
    for (int i = 0; i < 4; ++i) {
        std::swap(reshaped[24 + i], reshaped[28 + i]);
    }
    const Case cases[] = {
        {"empty", "", "not a picture cache entry of this version"},
        {"garbage", "not an entry at all, just some text", "not a picture cache entry"},
        {"older layout", oldVersion, "not a picture cache entry of this version"},
        {"cut short", good.substr(0, good.size() - 5), "damaged (its size does not match"},
        {"one more byte", good + "x", "damaged (its size does not match"},
        {"a flipped pixel bit", flipped, "damaged (its checksum is wrong)"},
        {"another shape", reshaped, "damaged (its checksum is wrong)"},
        {"another picture's entry", foreign, "foreign (made for "},
    };
    // Decoded whole, or into memory sized for the picture as loading found it.
    const std::function<platform::PixelImage()> ways[] = {
        [&] { return cache.decode(source).value(); },
        [&] {
            platform::PixelImage image{first.width, first.height, {}};
            image.rgba.resize(image.byteSize());
            EXPECT_TRUE(cache.decodeInto(source, image.width, image.height, image.rgba));
            return image;
        },
    };
    for (const auto& decode : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            log.clear();
            test::writeFile(entry, c.bytes);
            const platform::PixelImage decoded = decode();
            EXPECT_EQ(decoded.width, first.width);
            EXPECT_EQ(decoded.height, first.height);
            EXPECT_EQ(decoded.rgba, first.rgba);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].text.find(entry.string()), std::string::npos);
            EXPECT_NE(log.lines()[0].text.find(c.line), std::string::npos) << log.lines()[0].text;
            EXPECT_EQ(test::readFile(entry), good);
        }
    }
}

TEST_F(PictureCacheTest, ACacheThatCannotBeWrittenStillDecodesAndSaysSoOnce) {
    // A file where the cache folder should be.
    test::writeFile(dir / "blocked", "x");
    PictureCache blocked(dir / "blocked" / "pictures", log);
    for (int run = 0; run < 2; ++run) {
        const auto decoded = blocked.decode(source);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->rgba, first.rgba);
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("cannot write in"), std::string::npos);
}

TEST_F(PictureCacheTest, ASourceThatIsMissingOrBrokenFailsAsTheDecoderSays) {
    EXPECT_EQ(cache.decode(dir / "none.png").error(), readPngFile(dir / "none.png").error());
    test::writeFile(dir / "broken.png", "\x89PNG but nothing more");
    const auto broken = cache.decode(dir / "broken.png");
    EXPECT_FALSE(broken);
    EXPECT_FALSE(std::filesystem::exists(cache.entryFor(dir / "broken.png")));
}

}  // namespace
}  // namespace zarvolt::engine
