/*
 * Checks that VSound plays clips by name, keeps one voice object for a clip, counts the plays in
 * progress and applies mute and volume to its voices. Tests call VSound's static methods, step the
 * harness in frames of fixed length, and read the outcome from the fake audio device, the scene's
 * root objects, the log and the preferences. The play count belongs to the engine, so a new
 * harness starts from zero. A clip's length decides how many frames pass before its play leaves
 * that count.
 */
#include "app/audio/v_sound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/app_component_types.h"
#include "app/core/preferences.h"
#include "engine/data/asset_folder.h"
#include "engine/data/field_registry.h"
#include "engine/data/scene_files.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/soundgen/wav_writer.h"

namespace zarvolt::app {
namespace {

using engine::AudioSource;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 0.05;

// A run whose built-in resources are a temporary folder of silent clips, named with their length
// in frames: "beep" lasts 5 frames (0.25 s), "long" 20 (1 s).
struct VoiceRun {
    // Declared before the harness so that it is destroyed after it: the folder still exists while
    // the engine is torn down.
    test::TempDir assets;
    test::EngineHarness h{kFrame};
    engine::Engine& engine = h.engine();

    VoiceRun() {
        std::filesystem::create_directories(assets / "resources/sound/ui");
        engine.runState<engine::AssetFolder>().setRoot(assets.path());
        clips({"beep"}, 5);
        clips({"long"}, 20);
    }

    void clips(std::initializer_list<std::string> names, int frames) {
        // Samples are rate times seconds: 5 frames give 8000 * 0.05 * 5 = 2000 samples, which last
        // 0.25 s.
        const std::vector<float> silence(static_cast<std::size_t>(8000 * kFrame * frames), 0.0f);
        for (const std::string& name : names) {
            ASSERT_TRUE(
                tools::writeWav16Mono(assets / "resources/sound" / (name + ".wav"), 8000, silence));
        }
    }

    std::int32_t voices() { return VSound::statics(engine).voices; }
    // Makes the voice if there is none yet, so asking can add an object. The name must have a
    // clip, because New gives null without one and the result is dereferenced.
    VSound& voice(std::string_view name) { return *VSound::New(engine, name); }
    int objectsNamed(std::string_view name) {
        int count = 0;
        for (std::size_t i = 0; i < h.scene().rootCount(); ++i) {
            count += h.scene().root(i).name() == name ? 1 : 0;
        }
        return count;
    }
    std::vector<std::string> names(const std::vector<Ref<VSound>>& voices) {
        std::vector<std::string> result;
        for (const Ref<VSound>& v : voices) {
            result.push_back(v->object().name());
        }
        return result;
    }
};

struct VSoundTest : ::testing::Test, VoiceRun {};

TEST_F(VSoundTest, TwoPlaysOfANameAreOneVoiceAndTwoOverlappingSounds) {
    VSound::Play(engine, "beep");
    h.frames(2);
    VSound::Play(engine, "beep");
    EXPECT_EQ(objectsNamed("beep"), 1);
    EXPECT_EQ(h.audio().runningVoiceCount(), 2);
    EXPECT_EQ(voices(), 2);

    // Four frames after the first play, 0.2 s of its 0.25 s are over. The next frame ends it while
    // the second play, started two frames later, stands at 0.15 s; two further frames end that
    // too.
    h.frames(2);
    EXPECT_EQ(voices(), 2) << "the first play has 0.05 s to go";
    h.frames(1);
    EXPECT_EQ(voices(), 1) << "the first play has ended, the second has 0.1 s to go";
    h.frames(2);
    EXPECT_EQ(voices(), 0);
    EXPECT_FALSE(voice("beep").source->isPlaying());
}

TEST_F(VSoundTest, OverlappingPlaysAreRefusedAtTenInProgressWhileAnIdleVoiceStillPlays) {
    for (int i = 0; i < 10; ++i) {
        VSound::Play(engine, "long");
    }
    EXPECT_EQ(voices(), 10);
    // The eleventh play is refused outright: neither the count nor the number of started device
    // voices moves.
    VSound::Play(engine, "long");
    EXPECT_EQ(voices(), 10);
    EXPECT_EQ(h.audio().calls().countOf("startVoice"), 10);

    VSound::Play(engine, "beep");
    EXPECT_EQ(voices(), 11) << "the limit holds for overlapping plays only";
    h.advance(1.0);
    EXPECT_EQ(voices(), 0);
}

TEST_F(VSoundTest, NumberedVariantsStopAtTheFirstGapAndEndWithThePlainName) {
    struct Case {
        std::vector<std::string> clips;
        std::vector<std::string> voices;
    };
    const Case cases[] = {
        {{"shot1", "shot2", "shot"}, {"shot1", "shot2", "shot"}},
        {{"shot1", "shot3"}, {"shot1"}},
        {{"shot"}, {"shot"}},
        {{}, {}},
    };
    // Each case gets its own engine and folder, or clips and voices of an earlier case would
    // answer to the same names. With shot1 and shot3 on disk the search finds 1, misses 2 and
    // stops, so shot3 is not reached.
    for (const Case& c : cases) {
        VoiceRun run;
        for (const std::string& clip : c.clips) {
            run.clips({clip}, 5);
        }
        EXPECT_EQ(run.names(VSound::NewRandom(run.engine, "shot")), c.voices)
            << ::testing::PrintToString(c.clips);
        EXPECT_THAT(run.h.log().lines(), IsEmpty()) << "a missing variant is no error";
    }
}

TEST_F(VSoundTest, PlayRandomPlaysOneOfItsVoicesAndNothingWithoutAny) {
    VSound::PlayRandom(engine, {});
    EXPECT_EQ(voices(), 0);

    clips({"shot1", "shot2", "shot3"}, 5);
    const std::vector<Ref<VSound>> shots = VSound::NewRandom(engine, "shot");
    std::vector<int> picked(shots.size());
    for (int i = 0; i < 60; ++i) {
        VSound::PlayRandom(engine, shots);
        EXPECT_EQ(voices(), 1);
        for (std::size_t s = 0; s < shots.size(); ++s) {
            picked[s] += shots[s]->source->isPlaying() ? 1 : 0;
        }
        // A full clip length passes between picks, so the earlier play has ended and the next
        // count of 1 belongs to the new one.
        h.advance(0.25);
    }
    EXPECT_THAT(picked, ::testing::Each(::testing::Gt(5))) << "each of three is picked";
}

TEST_F(VSoundTest, MuteAndVolumeAreStoredAndReachEveryVoiceMadeBeforeOrAfter) {
    EXPECT_FALSE(VSound::mute(engine));
    EXPECT_FLOAT_EQ(VSound::volume(engine), 1.0f);

    VSound::Play(engine, "beep");
    AudioSource& before = *voice("beep").source;
    VSound::mute(engine, true);
    EXPECT_FLOAT_EQ(h.audio().voices().at(1).volume, 0.0f) << "the sound in progress goes silent";
    VSound::volume(engine, 0.4f);
    // The voice of "long" is made here, after both settings were changed, so it shows that a new
    // voice takes them over, while the first shows that an existing one is updated.
    AudioSource& after = *voice("long").source;
    for (AudioSource* source : {&before, &after}) {
        EXPECT_TRUE(source->mute());
        EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    }
    // The default of -1 differs from the values expected here, so a setting that was never written
    // cannot pass for a stored one.
    EXPECT_EQ(h.preferences().getInt("soundmute", -1), 1);
    EXPECT_FLOAT_EQ(h.preferences().getFloat("soundvolume", -1), 0.4f);
    EXPECT_TRUE(VSound::mute(engine));
    EXPECT_FLOAT_EQ(VSound::volume(engine), 0.4f);

    VSound::mute(engine, false);
    EXPECT_FALSE(before.mute());
    EXPECT_EQ(h.preferences().getInt("soundmute", -1), 0);
}

TEST_F(VSoundTest, VoicesPlaySilentlyWhileSoundIsOffAndAreHeardAgainWhenItIsOn) {
    Preferences::soundEnabled(engine).set(false);
    VSound::Play(engine, "beep");
    EXPECT_EQ(h.audio().runningVoiceCount(), 1);
    EXPECT_FLOAT_EQ(h.audio().voices().at(1).volume, 0.0f);
    Preferences::soundEnabled(engine).set(true);
    EXPECT_FLOAT_EQ(h.audio().voices().at(1).volume, 1.0f) << "the sound in progress is heard";
}

TEST_F(VSoundTest, AVoiceOfAClipIsMadeOnceWhateverItIsAskedBy) {
    VSound& byName = voice("beep");
    const std::shared_ptr<engine::AudioClip> clip = byName.source->clip();
    EXPECT_EQ(VSound::New(engine, clip), &byName);
    EXPECT_EQ(VSound::New(engine, clip), &byName);
    EXPECT_EQ(&voice("beep"), &byName);
    EXPECT_EQ(objectsNamed("beep"), 1);
    EXPECT_FALSE(byName.source->playOnAwake);
}

TEST_F(VSoundTest, ANameInASubfolderFindsItsVoiceAgain) {
    clips({"ui/click"}, 5);
    VSound::Play(engine, "ui/click");
    VSound::Play(engine, "ui/click");
    // The object carries the last part of the name, click, yet a play asking for ui/click must
    // still find it.
    EXPECT_EQ(objectsNamed("click"), 1);
    EXPECT_EQ(voices(), 2);
}

TEST_F(VSoundTest, AfterASceneChangeAPlayMakesAFreshVoiceInTheNewScene) {
    VSound::Play(engine, "beep");
    const Ref<VSound> first(voice("beep"));
    const int next = engine.scenes().addScene("Next", [](engine::Scene&) { return true; });
    ASSERT_TRUE(engine.scenes().loadSceneNow(next));
    // The voice goes with the old scene, but the lookup tables belong to the engine and outlive
    // it. They must be empty here, or the next play could reach for a destroyed voice.
    EXPECT_FALSE(first.alive());
    EXPECT_THAT(VSound::statics(engine).clips, IsEmpty());
    EXPECT_THAT(VSound::statics(engine).clipsName, IsEmpty());

    VSound::Play(engine, "beep");
    EXPECT_EQ(objectsNamed("beep"), 1);
    EXPECT_TRUE(voice("beep").source->isPlaying());
}

// Destroyed voices used to keep their plays counted for good, so ten of them silenced every
// overlapping play for the rest of the run.
TEST_F(VSoundTest, AVoiceDestroyedWhileItsPlaysWaitGivesTheirCountBack) {
    for (int i = 0; i < 10; ++i) {
        VSound::Play(engine, "long");
    }
    engine.destroy(voice("long").object());
    h.frames(1);
    EXPECT_EQ(voices(), 0);

    // The second play overlaps the first, so the limit of ten applies to it. With ten stale plays
    // still counted it would be refused.
    VSound::Play(engine, "long");
    VSound::Play(engine, "long");
    EXPECT_EQ(voices(), 2) << "the fresh voice overlaps again";
}

TEST_F(VSoundTest, ANameWithoutAClipPlaysNothingAndIsReportedOnce) {
    VSound::Play(engine, "missing");
    VSound::Play(engine, "missing");
    EXPECT_EQ(VSound::New(engine, "missing"), nullptr);
    EXPECT_EQ(voices(), 0);
    EXPECT_EQ(h.scene().rootCount(), 0u);
    ASSERT_EQ(h.log().lines().size(), 1u);
    EXPECT_THAT(h.log().lines()[0].text, ::testing::StartsWith("VSound: no audio clip "
                                                               "\"sound/missing\""));
}

TEST_F(VSoundTest, AVoicePlacedInASceneIsPlayedByItsClipsNameAndOneWithoutAClipPlaysNothing) {
    // Registered first because the scene text names its components by type, and the later call of
    // "play" by name goes through the same registry.
    registerAppComponentTypes(engine.runState<engine::FieldRegistry>());
    const int index = engine.scenes().addScene("placed", [this](engine::Scene& scene) {
        return engine::buildSceneText(engine, R"({"objects": [{"name": "Placed", "components": [
            {"type": "AudioSource", "fields": {"clip": "sound/beep", "playOnAwake": false}},
            {"type": "VSound"}]}]})",
                                      "scenes/placed.json", scene);
    });
    ASSERT_TRUE(engine.scenes().loadSceneNow(index)) << h.log().lines().back().text;
    engine::Object& placed = *h.scene().findObject("/Placed");
    VSound& vsound = *placed.getComponent<VSound>();
    VSound::Play(engine, "beep");
    EXPECT_TRUE(vsound.source->isPlaying());
    EXPECT_EQ(VSound::New(engine, "beep"), &vsound);
    EXPECT_EQ(objectsNamed("beep"), 0);
    // The first play has to end here, so that the count of 1 below stands for the call through the
    // registry alone.
    h.advance(0.25);
    ASSERT_TRUE(engine.runState<engine::FieldRegistry>().call(vsound, "play").ok());
    EXPECT_EQ(voices(), 1);

    VSound& bare = h.add<VSound>("Bare");
    EXPECT_EQ(bare.play(), engine::RoutineHandle{});
    EXPECT_EQ(voices(), 1) << "the bare voice adds no play";
    EXPECT_THAT(h.log().lines(),
                ElementsAre(platform::FakeLog::Line{
                    platform::FakeLog::Level::Error,
                    "VSound on \"Bare\" has no audio source with a clip beside it, so it plays "
                    "nothing"}));
}

// The clips other parts play by name are among the built-in resources.
TEST(VSound, TapAndTheModeSwitchSoundsPlayFromTheBuiltInClips) {
    // This harness keeps its own asset root, so names resolve to the built-in clips and not to the
    // temporary ones. One tap and six named sounds make 7, and as no frame runs, none ends before
    // it is counted. An empty log shows that no clip was missing.
    test::EngineHarness h;
    VSound::Tap(h.engine());
    for (const char* name : {"aim_on", "aim_off", "nvg_on", "nvg_off", "laser_on", "laser_off"}) {
        VSound::Play(h.engine(), name);
    }
    EXPECT_EQ(VSound::statics(h.engine()).voices, 7);
    EXPECT_EQ(h.audio().runningVoiceCount(), 7);
    EXPECT_TRUE(h.scene().findObject("button_click"));
    EXPECT_THAT(h.log().lines(), IsEmpty());
}

}  // namespace
}  // namespace zarvolt::app
