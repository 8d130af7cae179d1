#pragma once

namespace zarvolt::engine {

class Engine;

// The one ear of an engine run. While it is silenced every audio source plays silently: plays
// still start and end on time, as with a muted source, and hearing again brings each source's own
// volume and mute back, to the plays in progress too.
class AudioListener {
public:
    explicit AudioListener(Engine& engine) : m_engine(engine) {}

    bool silenced() const { return m_silenced; }
    void setSilenced(bool silenced);

private:
    Engine& m_engine;
    bool m_silenced = false;
};

}  // namespace zarvolt::engine
