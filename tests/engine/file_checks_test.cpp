#include "engine/file_checks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>

#include "engine/audio/audio_clip.h"
#include "engine/render/png.h"
#include "engine/render/sprite.h"
#include "platform/fake/fake_log.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::engine {
namespace {

class FileChecksTest : public testing::Test {
protected:
    FileChecksTest() {
        test::writeFile(file, "the checked file");
        age(file);
    }

    // A check that counts its runs and finds {width, height}.
    FileChecks::Check counted(FileChecks::Finding finding) {
        return [this, finding]() -> Result<FileChecks::Finding> {
            ++checks;
            return finding;
        };
    }
    // An 8 x 6 picture and one of the app's sounds.
    void writePictureAndSound() {
        const auto png = encodePng(test::filledImage(8, 6, {0, 0, 255, 255}));
        ASSERT_TRUE(png);
        test::writeFile(picture, std::string(png->begin(), png->end()));
        std::filesystem::copy_file(std::filesystem::path(std::getenv("ZARVOLT_ASSETS")) /
                                       "resources" / "sound" / "reload.wav",
                                   sound);
        age(picture);
        age(sound);
    }
    // As an app's assets are: older than any file system's resolution of times.
    static void age(const std::filesystem::path& path) {
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    void touch(const std::filesystem::path& path) {
        std::filesystem::last_write_time(
            path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    }

    test::TempDir dir;
    platform::FakeLog log;
    const std::filesystem::path record = dir / "cache" / "checked-files";
    const std::filesystem::path file = dir / "a.png";
    const std::filesystem::path picture = dir / "p.png";
    const std::filesystem::path sound = dir / "reload.wav";
    int checks = 0;
};

// A later run takes what an earlier one found for the file as it is; a file changed since, or
// one whose check failed, is checked again.
TEST_F(FileChecksTest, AFindingOutlivesTheRunForTheFileAsItWas) {
    {
        const FileChecks first(record, log);
        EXPECT_EQ(*first.checked(file, counted({96, 48})), (FileChecks::Finding{96, 48}));
        EXPECT_EQ(*first.checked(file, counted({1, 1})), (FileChecks::Finding{96, 48}));
        const auto failed = first.checked(
            dir / "b.wav", [] { return Result<FileChecks::Finding>(Failure{"b.wav: not a WAV"}); });
        EXPECT_EQ(failed.error(), "b.wav: not a WAV");
    }
    EXPECT_EQ(checks, 1);
    ASSERT_TRUE(std::filesystem::exists(record));

    {
        const FileChecks second(record, log);
        EXPECT_EQ(*second.checked(file, counted({1, 1})), (FileChecks::Finding{96, 48}));
        EXPECT_EQ(checks, 1);
        touch(file);
        EXPECT_EQ(*second.checked(file, counted({0.125, 0})), (FileChecks::Finding{0.125, 0}));
        EXPECT_EQ(checks, 2);
    }
    {
        const FileChecks third(record, log);
        EXPECT_EQ(*third.checked(file, counted({1, 1})), (FileChecks::Finding{0.125, 0}))
            << "a fraction reads back as written";
        EXPECT_EQ(checks, 2);
        const std::filesystem::path gone = dir / "gone.wav";
        test::writeFile(gone, "soon gone");
        ASSERT_TRUE(third.checked(gone, counted({0.5, 0})));
        std::filesystem::remove(gone);
    }
    EXPECT_EQ(test::readFile(record).find("gone.wav"), std::string::npos)
        << "a file gone since is left out of the record";
    EXPECT_NE(test::readFile(record).find("a.png"), std::string::npos);
    EXPECT_TRUE(log.lines().empty());
}

// Whatever is wrong with the record, its files are checked again, one line says so, and the run
// writes it anew.
TEST_F(FileChecksTest, ADamagedRecordIsOneLineAndChecksAgain) {
    {
        const FileChecks first(record, log);
        ASSERT_TRUE(first.checked(file, counted({96, 48})));
    }
    const std::string good = test::readFile(record);
    std::string flipped = good;
    flipped[good.find(" 96 ") + 1] = '7';
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"another heading", "zarvolt file checks 0" + good.substr(good.find('\n'))},
        {"cut short", good.substr(0, good.size() - 3)},
        {"a changed number", flipped},
        {"no end", good.substr(0, good.find("end "))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        test::writeFile(record, c.bytes);
        checks = 0;
        {
            const FileChecks again(record, log);
            EXPECT_EQ(*again.checked(file, counted({96, 48})), (FileChecks::Finding{96, 48}));
        }
        EXPECT_EQ(checks, 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(record.string() + " is damaged"), std::string::npos);
        EXPECT_EQ(test::readFile(record), good);
    }
}

// A file system that keeps times to the second or two gives a file written again at once, at its
// size, the time it had: a finding for a file changed that lately is not remembered.
TEST_F(FileChecksTest, AFileChangedWithinItsTimesResolutionIsCheckedAgain) {
    test::writeFile(file, "the first version");
    {
        const FileChecks first(record, log);
        EXPECT_EQ(*first.checked(file, counted({96, 48})), (FileChecks::Finding{96, 48}));
    }
    const auto stamped = std::filesystem::last_write_time(file);
    test::writeFile(file, "the other version");
    std::filesystem::last_write_time(file, stamped);

    const FileChecks second(record, log);
    EXPECT_EQ(*second.checked(file, counted({12, 24})), (FileChecks::Finding{12, 24}));
    EXPECT_EQ(checks, 2);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileChecksTest, ARecordThatCannotBeWrittenIsOneLine) {
    test::writeFile(dir / "blocked", "x");
    {
        const FileChecks blocked(dir / "blocked" / "checked-files", log);
        ASSERT_TRUE(blocked.checked(file, counted({96, 48})));
    }
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("cannot write"), std::string::npos);
}

// Loading a picture or a sound that an earlier run checked reads nothing of it: files changed in
// place with their size and time kept load as they were checked, and fail when read.
TEST_F(FileChecksTest, ASpriteAndAClipAnEarlierRunCheckedAreNotReadAgain) {
    writePictureAndSound();
    double length = 0;
    {
        const FileChecks first(record, log);
        ASSERT_TRUE(loadSprite(picture, "p", nullptr, &first));
        const auto clip = loadAudioClip(sound, &first);
        ASSERT_TRUE(clip);
        length = (*clip)->length();
    }
    for (const std::filesystem::path& path : {picture, sound}) {
        const auto stamped = std::filesystem::last_write_time(path);
        test::writeFile(path, std::string(std::filesystem::file_size(path), 'x'));
        std::filesystem::last_write_time(path, stamped);
    }

    const FileChecks second(record, log);
    const auto sprite = loadSprite(picture, "p", nullptr, &second);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, (RectF{0, 0, 8, 6}));
    const auto clip = loadAudioClip(sound, &second);
    ASSERT_TRUE(clip);
    EXPECT_EQ((*clip)->length(), length);
    EXPECT_FALSE(loadSprite(picture, "p"));
    EXPECT_FALSE(loadAudioClip(sound));
}

// A record another build wrote, or one written over with its checksum made right, may give a file
// a finding its check would never make: that finding is not used; the file is checked afresh, with
// one line a file, and the record is mended.
TEST_F(FileChecksTest, AFindingNoCheckCouldMakeIsCheckedAfresh) {
    writePictureAndSound();
    const double length = (*loadAudioClip(sound))->length();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        FileChecks::Finding picture;
        FileChecks::Finding sound;
    };
    const Case cases[] = {
        {"below zero", {-8, 6}, {-1, 0}},
        {"not a number", {nan, 6}, {nan, 0}},
        {"endless", {8, inf}, {inf, 0}},
        {"past an int", {1e12, 6}, {length, 1e12}},
        {"a fraction of a pixel", {8.5, 6}, {length, 0.5}},
        {"empty", {0, 0}, {length, -1}},
        {"larger than a picture may be", {16384, 16384}, {length, nan}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(record);
        {
            const FileChecks foreign(record, log);
            ASSERT_TRUE(foreign.checked(picture, counted(c.picture)));
            ASSERT_TRUE(foreign.checked(sound, counted(c.sound)));
        }
        log.clear();
        {
            const FileChecks later(record, log);
            const auto sprite = loadSprite(picture, "p", nullptr, &later);
            ASSERT_TRUE(sprite) << sprite.error();
            EXPECT_EQ(sprite->rect, (RectF{0, 0, 8, 6}));
            const auto clip = loadAudioClip(sound, &later);
            ASSERT_TRUE(clip) << clip.error();
            EXPECT_EQ((*clip)->length(), length);
        }
        ASSERT_EQ(log.lines().size(), 2u);
        for (const auto& line : log.lines()) {
            EXPECT_NE(line.text.find(record.string() + " gives "), std::string::npos) << line.text;
        }
        log.clear();
        const FileChecks mended(record, log);
        EXPECT_EQ(*mended.checked(picture, counted({1, 1})), (FileChecks::Finding{8, 6}));
        EXPECT_EQ(*mended.checked(sound, counted({1, 1})), (FileChecks::Finding{length, 0}));
        EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace
}  // namespace zarvolt::engine
