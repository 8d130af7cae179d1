#pragma once

namespace zarvolt::engine {
class Input;
}

namespace zarvolt::program {

class StandIns;

// Where the back key goes, from the keyboard or from a script: to an ad covering the screen
// first, as a phone's back button closes the ad and nothing under it, and to the app's input
// only when no ad took it. A key whose press an ad took has its release kept from the app too.
class BackKeyRouter {
public:
    BackKeyRouter(engine::Input& input, StandIns& standIns);

    void key(bool down);

private:
    engine::Input& m_input;
    StandIns& m_standIns;
    bool m_heldByStandIns = false;
};

}  // namespace zarvolt::program
