#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/synth.h"

namespace zarvolt::tools {

struct NamedSound {
    // The clip name, which is also the file name without ".wav".
    std::string name;
    Sound sound;
};

// Every clip of the app. Numbered variants (`pistol_shot1`, `pistol_shot2`, ...) count up from 1
// without gaps, so that a lookup of the numbered names finds them all.
std::vector<NamedSound> allSounds();

}  // namespace zarvolt::tools
