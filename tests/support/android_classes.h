#pragma once

#include <string_view>

#include "platform/fake/fake_java_bridge.h"
#include "platform/fake/fake_preference_store.h"

namespace zarvolt::test {

inline constexpr std::string_view pluginClassName = "com.tulmo.mylibrary.Clazz";

// Defines on the fake bridge the Java classes of the Android build the app reaches: the engine's
// player class, whose static "currentActivity" is the returned activity, and the maker's plugin
// class, whose static "getVar"(activity, key) gives the string `store` holds under the key, or
// null when it holds none. The store must outlive the bridge.
platform::JavaObjectHandle defineAndroidClasses(platform::FakeJavaBridge& java,
                                                const platform::FakePreferenceStore& store);

}  // namespace zarvolt::test
