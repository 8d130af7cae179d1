#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "platform/fake/fake_ads.h"
#include "platform/fake/fake_app_host.h"
#include "platform/fake/fake_audio_output.h"
#include "platform/fake/fake_cameras.h"
#include "platform/fake/fake_haptics.h"
#include "platform/fake/fake_java_bridge.h"
#include "platform/fake/fake_local_clock.h"
#include "platform/fake/fake_log.h"
#include "platform/fake/fake_permissions.h"
#include "platform/fake/fake_preference_store.h"
#include "platform/fake/fake_toasts.h"
#include "platform/fake/fake_url_opener.h"
#include "platform/services.h"
#include "platform/virtual_clock.h"

namespace zarvolt::test {

// An engine run on the fake platform, stepped by hand on the virtual clock. A scenario in a few
// lines:
//
//   EngineHarness h;                       // 1/60 s a frame; h.log() records every line
//   auto& gun = h.add<Gun>("Gun");         // root object "Gun" in the active scene, with a Gun
//   gun.btnDownShot();
//   h.advance(0.2);                        // whole frames until 0.2 s of game time have passed
//   EXPECT_TRUE(h.log().contains("shot"));
//
// frames(n) steps n frames; advance(seconds) steps as many frames as fit in the time, counting a
// frame that ends the time exactly. The services point at the harness's fakes, one of each, which
// a test scripts and reads through the accessors (h.preferences(), h.toasts(), ...).
struct HarnessOptions {
    double delta = platform::VirtualClock::kDefaultDelta;
    platform::DeviceLanguage language = platform::DeviceLanguage::English;
    // False: a platform without a Java bridge, as off Android.
    bool javaBridge = true;
    // A store that outlives the run, so that a restart (a new harness over the same store) finds
    // what the last run stored; null: the harness's own.
    platform::FakePreferenceStore* preferences = nullptr;
};

class EngineHarness {
public:
    explicit EngineHarness(double delta = platform::VirtualClock::kDefaultDelta)
        : EngineHarness(HarnessOptions{.delta = delta}) {}
    explicit EngineHarness(const HarnessOptions& options);

    engine::Engine& engine() { return m_engine; }
    engine::Scene& scene() { return m_engine.scenes().activeScene(); }
    platform::FakeLog& log() { return m_log; }
    platform::FakeAudioOutput& audio() { return m_audio; }
    platform::FakePreferenceStore& preferences() { return *m_activePreferences; }
    platform::FakeHaptics& haptics() { return m_haptics; }
    platform::FakeToasts& toasts() { return m_toasts; }
    platform::FakeAppHost& host() { return m_host; }
    platform::FakePermissions& permissions() { return m_permissions; }
    platform::FakeCameras& cameras() { return m_cameras; }
    platform::FakeJavaBridge& java() { return m_java; }
    platform::FakeAds& ads() { return m_ads; }
    platform::FakeUrlOpener& urls() { return m_urls; }
    platform::VirtualClock& clock() { return m_clock; }
    platform::FakeLocalClock& localClock() { return m_localClock; }
    const platform::Services& services() const { return m_engine.services(); }
    double now() const { return m_engine.time().gameTime(); }

    engine::Object& object(std::string name) { return scene().createObject(std::move(name)); }
    template <class T, class... Args>
    T& add(std::string name, Args&&... args) {
        return object(std::move(name)).addComponent<T>(std::forward<Args>(args)...);
    }

    void frames(int count);
    void advance(double seconds);

private:
    platform::Services makeServices(const HarnessOptions& options);

    platform::FakeLog m_log;
    platform::FakeAudioOutput m_audio;
    platform::FakePreferenceStore m_preferences;
    platform::FakeHaptics m_haptics;
    platform::FakeToasts m_toasts;
    platform::FakeAppHost m_host;
    platform::FakePermissions m_permissions{m_host};
    platform::FakeCameras m_cameras;
    platform::FakeJavaBridge m_java;
    platform::FakeAds m_ads;
    platform::FakeUrlOpener m_urls;
    platform::FakePreferenceStore* m_activePreferences = &m_preferences;
    platform::VirtualClock m_clock;
    platform::FakeLocalClock m_localClock;
    engine::Engine m_engine;
};

}  // namespace zarvolt::test
