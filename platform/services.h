#pragma once

namespace zarvolt::platform {

class Log;
class PreferenceStore;
class DeviceLanguage;
class Haptics;
class Toasts;
class Permissions;
class Cameras;
class JavaBridge;
class Ads;
class UrlOpener;
class AppHost;
class AudioOutput;

// The services one engine run talks to. The backend (fake in tests, desktop in the program)
// owns them and outlives the run; the engine and the app only borrow them.
struct Services {
    Log* log = nullptr;
    PreferenceStore* preferences = nullptr;
    DeviceLanguage* language = nullptr;
    Haptics* haptics = nullptr;
    Toasts* toasts = nullptr;
    Permissions* permissions = nullptr;
    Cameras* cameras = nullptr;
    JavaBridge* java = nullptr;
    Ads* ads = nullptr;
    UrlOpener* urls = nullptr;
    AppHost* host = nullptr;
    AudioOutput* audio = nullptr;
};

}  // namespace zarvolt::platform
