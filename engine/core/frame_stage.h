#pragma once

namespace zarvolt::engine {

// The passes of a frame that systems outside engine/core plug into, in frame order. Between them
// the engine runs its own: after PollEvents it turns fed input into this frame's state and
// delivers focus changes; after DispatchInput come the pending onStart and the onUpdate passes,
// then the timers and routine waits that are due; after EndOfFrame come the end-of-frame streams
// and routines, then destroys and scene loads.
enum class FrameStage {
    PollEvents,     // the backend feeds platform events into Input
    DispatchInput,  // the UI dispatches this frame's pointer events
    Tweens,
    Physics,
    Draw,
    EndOfFrame,  // before the end-of-frame waits, e.g. to finish the frame for screen reads
};

inline constexpr int kFrameStageCount = 6;

}  // namespace zarvolt::engine
