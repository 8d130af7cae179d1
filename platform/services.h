#pragma once

#include "platform/device_language.h"

namespace zarvolt::platform {

class Log;
class PreferenceStore;
class Haptics;
class Toasts;
class Permissions;
class Cameras;
class JavaBridge;
class Ads;
class UrlOpener;
class AppHost;
class AudioOutput;
class FrameClock;
class LocalClock;

// The services one engine run talks to. The backend (fake in tests, desktop in the program)
// owns them and outlives the run; the engine and the app only borrow them. The device language
// is fixed for a run, so it is a value rather than a service. A null service is one the platform
// lacks (no Java bridge off Android).
struct Services {
    Log* log = nullptr;
    PreferenceStore* preferences = nullptr;
    DeviceLanguage language = DeviceLanguage::Unknown;
    Haptics* haptics = nullptr;
    Toasts* toasts = nullptr;
    Permissions* permissions = nullptr;
    Cameras* cameras = nullptr;
    JavaBridge* java = nullptr;
    Ads* ads = nullptr;
    UrlOpener* urls = nullptr;
    AppHost* host = nullptr;
    AudioOutput* audio = nullptr;
    FrameClock* clock = nullptr;
    LocalClock* localClock = nullptr;
};

}  // namespace zarvolt::platform
