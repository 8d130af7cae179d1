/*
 * Synthesizes the app's sound clips from layers of filtered noise and plain tones, each with its
 * own pitch curve and envelope. Every builder mixes its layers into a Sound at a start time and
 * gain, and finish() then brings the clip to a peak chosen by its kind. Seeds are fixed in the
 * code and drive both the noise and the small variations between takes. allSounds() calls the
 * builders and pairs each result with the clip name that becomes the file name.
 */
#include "tools/soundgen/sounds.h"

#include <cstdint>

namespace zarvolt::tools {
namespace {

// Peaks handed to finish(): shots and explosions are loudest, handling sounds lower, mode switches
// and buttons lowest.
constexpr float shotPeak = 0.89f;  // -1 dBFS
constexpr float effectPeak = 0.7f;
constexpr float interfacePeak = 0.5f;

// What sets one gun apart from another: a bright crack, a noisy body, a low thump and the room.
struct Gun {
    // Times are in seconds and pitches in hertz. The rows of `guns` fill these fields by position,
    // so a new field in the middle would shift the values after it.
    const char* name;
    double length;
    double crackHz;
    double crackDecay;
    double bodyHz;
    double bodyDecay;
    double thumpHz;
    double thumpDecay;
    float thumpGain;
    double tailDecay;
    float tailGain;
    double echoDelay = 0.0;
};

// Layers crack, body, thump and tail over the same length. The seed sets the variations as well as
// the noise, so the same gun sounds slightly different with another seed.
Sound gunshot(const Gun& gun, std::uint32_t seed) {
    // The variations are drawn in call order, so adding or moving a vary() call changes the values
    // the later ones get.
    Random vary(seed);
    const double length = gun.length;
    Sound shot(length);
    shot.mix(noise(length, seed, Filter::HighPass, constant(vary.vary(gun.crackHz, 0.1)), 0.7,
                   hit(0.0005, vary.vary(gun.crackDecay, 0.15))));
    // The filter closes as the body fades, falling towards a quarter of bodyHz; for the pistol
    // that is from about 3500 Hz to 875 Hz.
    shot.mix(noise(length, seed + 1, Filter::LowPass,
                   glide(vary.vary(gun.bodyHz, 0.1), gun.bodyHz * 0.25, gun.bodyDecay), 0.9,
                   hit(0.001, vary.vary(gun.bodyDecay, 0.15))),
             0.0, 0.9f);
    // Drawn once and kept, because both ends of the glide below depend on it. An unvaried 170 Hz
    // would drop from 425 Hz to 170 Hz.
    const double thumpHz = vary.vary(gun.thumpHz, 0.08);
    shot.mix(tone(length, glide(thumpHz * 2.5, thumpHz, 0.02), hit(0.002, gun.thumpDecay)), 0.0,
             gun.thumpGain);
    shot.mix(noise(length, seed + 2, Filter::LowPass, glide(1800, 400, gun.tailDecay), 0.7,
                   hit(0.01, vary.vary(gun.tailDecay, 0.1))),
             0.0, gun.tailGain);
    // Only the sniper rifle's row sets a delay, 0.19 s; the others keep the default of 0 and skip
    // the echo.
    if (gun.echoDelay > 0.0) {
        shot.echo(vary.vary(gun.echoDelay, 0.1), 0.35f, 2);
    }
    // Saturation comes before finish(), so the final peak is set on the already shaped signal.
    shot.saturate(1.5);
    return shot.finish(shotPeak);
}

const Gun guns[] = {
    {"pistol_shot", 0.4, 2200, 0.006, 3500, 0.045, 170, 0.04, 0.8f, 0.12, 0.25f},
    {"revolver_shot", 0.55, 1800, 0.008, 2600, 0.075, 130, 0.06, 1.0f, 0.2, 0.3f},
    {"rifle_shot", 0.3, 3000, 0.004, 4500, 0.03, 200, 0.025, 0.6f, 0.08, 0.2f},
    {"shotgun_shot", 0.7, 1500, 0.01, 2000, 0.11, 100, 0.09, 1.2f, 0.28, 0.35f},
    {"sniper_shot", 1.0, 2600, 0.005, 3200, 0.06, 120, 0.05, 0.9f, 0.35, 0.3f, 0.19},
    {"launcher_shot", 0.6, 900, 0.004, 900, 0.08, 75, 0.09, 1.4f, 0.2, 0.2f},
};

// A low-passed blast whose filter sinks to rumbleHz, over a tone falling from 120 Hz to 35 Hz. A
// lower rumbleHz gives a darker explosion.
Sound explosion(double length, std::uint32_t seed, double rumbleHz) {
    Sound blast(length);
    blast.mix(
        noise(length, seed, Filter::LowPass, glide(4000, rumbleHz, 0.25), 0.8, hit(0.003, 0.3)));
    blast.mix(tone(length, glide(120, 35, 0.15), hit(0.004, 0.25)), 0.0, 1.2f);
    // Debris: a few sharp, quieter cracks after the blast.
    Random debris(seed + 7);
    for (int i = 0; i < 6; ++i) {
        // Shifts the random value before scaling it: a next() of 0 puts the crack at 0.33 s, one
        // of -1 at 0.08 s.
        const double at = 0.08 + (debris.next() + 1.0) * 0.25;
        blast.mix(noise(0.05, seed + 10 + static_cast<std::uint32_t>(i), Filter::BandPass,
                        constant(debris.vary(2500, 0.4)), 2.0, hit(0.0005, 0.008)),
                  at, 0.25f);
    }
    blast.saturate(2.0);
    return blast.finish(shotPeak);
}

// A small metal part snapping into place.
Sound click(double hz, double decay, std::uint32_t seed) {
    // Long enough for the ring to die away well below hearing before the buffer ends.
    const double length = decay * 20.0;
    // The part is returned without finish(), so that reload() and the switch sounds can mix it at
    // their own gain. Used as a clip by itself, it is finished in allSounds().
    Sound part(length);
    part.mix(noise(length, seed, Filter::BandPass, constant(hz), 2.5, hit(0.0003, decay)));
    part.mix(tone(length, constant(hz * 1.7), hit(0.0005, decay * 2.0)), 0.0, 0.3f);
    return part;
}

// Follows the hand movement: a first click, a sliding noise from 0.12 s to 0.24 s, two clicks 15
// ms apart that read as one double snap, and a last bright click at 0.56 s.
Sound reload() {
    Sound sound(0.7);
    sound.mix(click(1600, 0.006, 31), 0.0, 0.8f);
    sound.mix(noise(0.12, 32, Filter::BandPass, line(1400, 2600, 0.12), 1.5, swell(0.0, 0.12, 0.3)),
              0.12, 0.35f);
    sound.mix(click(2200, 0.005, 33), 0.33, 1.0f);
    sound.mix(click(1900, 0.007, 34), 0.345, 0.8f);
    sound.mix(click(2800, 0.004, 35), 0.56, 1.0f);
    return sound.finish(effectPeak);
}

Sound swish(std::uint32_t seed, double length) {
    Random vary(seed);
    const double peakHz = vary.vary(3500, 0.15);
    Sound sound(length);
    sound.mix(noise(
        length, seed, Filter::BandPass,
        [=](double t) {
            // The filter climbs from 700 Hz to peakHz over the first 40 percent and sinks to 1400
            // Hz by the end. With a length of 0.24 s it turns at 0.096 s; both branches give
            // peakHz there, so the pitch does not jump.
            return t < length * 0.4
                       ? 700 + (peakHz - 700) * t / (length * 0.4)
                       : peakHz - (peakHz - 1400) * (t - length * 0.4) / (length * 0.6);
        },
        1.8, swell(0.0, length, 0.4)));
    return sound.finish(effectPeak);
}

Sound grenadeThrow() {
    Sound sound(0.5);
    // The pin: a bright ring of two inharmonic partials.
    sound.mix(tone(0.2, constant(3200), hit(0.0005, 0.05)), 0.0, 0.5f);
    sound.mix(tone(0.2, constant(4730), hit(0.0005, 0.035)), 0.0, 0.3f);
    // The arm's whoosh begins at 0.13 s, while the pin still rings, and ends at 0.48 s, inside the
    // 0.5 s buffer.
    sound.mix(noise(0.35, 41, Filter::BandPass, line(500, 1800, 0.35), 1.6, swell(0.0, 0.35, 0.55)),
              0.13, 0.9f);
    return sound.finish(effectPeak);
}

// A switch click followed by a short tone gliding between two pitches.
Sound modeSwitch(double fromHz, double toHz, double length, Wave wave, std::uint32_t seed) {
    // The extra 0.03 s makes room for the tone, which starts 0.02 s after the click: a tone of
    // 0.09 s ends at 0.11 s in a buffer of 0.12 s.
    Sound sound(length + 0.03);
    sound.mix(click(2400, 0.004, seed), 0.0, 0.6f);
    sound.mix(tone(length, line(fromHz, toHz, length), swell(0.0, length, 0.25), wave), 0.02, 0.5f);
    return sound.finish(interfacePeak);
}

Sound nightVision(bool on) {
    const double length = on ? 0.4 : 0.32;
    Sound sound(length + 0.03);
    sound.mix(click(1800, 0.005, on ? 51 : 52), 0.0, 0.5f);
    // The tube's whine: a rising (or dying) high tone.
    const Curve hz = on ? glide(3600, 400, 0.12) : glide(400, 3600, 0.12);
    // The curve is subtracted from 4000, which turns its direction round. Switching on, it falls
    // from 3600 to 400, so the whine rises from 400 Hz to 3600 Hz; switching off runs the other
    // way.
    sound.mix(
        tone(
            length, [hz](double t) { return 4000 - hz(t); }, swell(0.0, length, on ? 0.7 : 0.15)),
        0.02, 0.35f);
    return sound.finish(interfacePeak);
}

Sound buttonClick() {
    Sound sound(0.05);
    sound.mix(noise(0.05, 61, Filter::BandPass, constant(2000), 1.5, hit(0.0003, 0.003)));
    sound.mix(tone(0.05, constant(1000), hit(0.0005, 0.008)), 0.0, 0.4f);
    return sound.finish(interfacePeak);
}

}  // namespace

std::vector<NamedSound> allSounds() {
    std::vector<NamedSound> sounds;
    // Each shot takes the next seed, 100 to 117 for six guns with three takes. Inserting or
    // reordering a gun therefore changes the sound of those after it.
    std::uint32_t seed = 100;
    for (const Gun& gun : guns) {
        for (int variant = 1; variant <= 3; ++variant) {
            // The take number is part of the name, as in pistol_shot1 to pistol_shot3.
            sounds.push_back({gun.name + std::to_string(variant), gunshot(gun, seed++)});
        }
    }
    sounds.push_back({"launcher_impact", explosion(1.2, 200, 300)});
    sounds.push_back({"grenade_explosion", explosion(1.4, 210, 200)});
    sounds.push_back({"grenade_throw", grenadeThrow()});
    sounds.push_back({"knife_swish1", swish(220, 0.24)});
    sounds.push_back({"knife_swish2", swish(221, 0.28)});
    sounds.push_back({"reload", reload()});
    sounds.push_back({"click", Sound(click(2000, 0.006, 230)).finish(effectPeak)});
    // Finished at 0.56 instead of 0.7, so the empty click is quieter than the normal one.
    sounds.push_back({"empty_click", Sound(click(3400, 0.003, 231)).finish(effectPeak * 0.8f)});
    // Each on and off pair swaps the two pitches, rising for on and falling for off. The laser
    // uses the buzz wave, which sets it apart from aiming.
    sounds.push_back({"aim_on", modeSwitch(700, 1200, 0.09, Wave::Sine, 240)});
    sounds.push_back({"aim_off", modeSwitch(1200, 700, 0.09, Wave::Sine, 241)});
    sounds.push_back({"laser_on", modeSwitch(500, 2200, 0.14, Wave::Buzz, 242)});
    sounds.push_back({"laser_off", modeSwitch(2200, 500, 0.12, Wave::Buzz, 243)});
    sounds.push_back({"nvg_on", nightVision(true)});
    sounds.push_back({"nvg_off", nightVision(false)});
    sounds.push_back({"button_click", buttonClick()});
    return sounds;
}

}  // namespace zarvolt::tools
