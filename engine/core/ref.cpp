#include "engine/core/ref.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "platform/contract.h"

namespace zarvolt::engine {

namespace {

// The stand-in object of one run: it belongs to no scene, so it never becomes active and its
// components never get a moment.
class StandIns {
public:
    explicit StandIns(Engine& engine)
        : m_object(std::make_unique<Object>(engine, nullptr, "stand-in for a destroyed object")) {}
    Object& object() { return *m_object; }

private:
    std::unique_ptr<Object> m_object;
};

}  // namespace

void detail::reportDeadRef(const LifeToken* token) {
    const std::string message =
        token ? "Ref: '" + token->name + "' was destroyed and is used after its destruction"
              : std::string("Ref: an empty reference was dereferenced");
    Engine* engine = runningEngine();
    platform::contractFailed(engine ? &engine->log() : nullptr, message);
}

Object& detail::standInObject() {
    Engine* engine = runningEngine();
    if (!engine) {
        std::fprintf(stderr, "zarvolt: a dead Ref was dereferenced with no engine running\n");
        std::abort();
    }
    return engine->runState<StandIns>().object();
}

}  // namespace zarvolt::engine
