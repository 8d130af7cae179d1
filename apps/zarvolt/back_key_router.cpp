#include "apps/zarvolt/back_key_router.h"

#include "apps/zarvolt/stand_ins.h"
#include "engine/core/input.h"

namespace zarvolt::program {

BackKeyRouter::BackKeyRouter(engine::Input& input, StandIns& standIns)
    : m_input(input), m_standIns(standIns) {}

void BackKeyRouter::key(bool down) {
    if (down && m_standIns.back()) {
        m_heldByStandIns = true;
        return;
    }
    // Clearing the flag here lets the next press start afresh.
    if (!down && m_heldByStandIns) {
        m_heldByStandIns = false;
        return;
    }
    m_input.feedBackKey(down);
}

}  // namespace zarvolt::program
