/*
 * Flips the sound and vibration settings behind their buttons. The press itself draws no icon:
 * subscribers to the setting do that, showSoundSetting() among them.
 */
#include "app/core/preferences.h"
#include "app/ui/ui.h"

namespace zarvolt::app {

namespace {
void flip(engine::ReactiveValue<bool>& setting) {
    setting.set(!setting.value());
}
}  // namespace

void UI::btnSound() {
    click();
    flip(Preferences::soundEnabled(engine()));
}

void UI::btnVibro() {
    click();
    flip(Preferences::vibrationEnabled(engine()));
}

void UI::showSoundSetting(bool enabled) {
    if (soundImage) {
        soundImage->sprite = soundSprite[enabled ? 1 : 0];
    }
}

void UI::btnSaveImage() {
    click();
}

}  // namespace zarvolt::app
