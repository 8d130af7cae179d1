#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zarvolt::engine {

// Shared between a scene object (or component) and every Ref to it; it outlives its target so a
// Ref can still tell, after the target is gone, that it is gone and what it was.
struct LifeToken {
    bool alive = true;
    std::string name;
};

// Base of everything a Ref can point at: Object and Component.
class Lifetime {
public:
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    bool alive() const { return m_token->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return m_token; }

protected:
    Lifetime() : m_token(std::make_shared<LifeToken>()) {}
    ~Lifetime() { m_token->alive = false; }

    void markDead(std::string_view name) {
        m_token->alive = false;
        m_token->name = name;
    }

private:
    std::shared_ptr<LifeToken> m_token;
};

}  // namespace zarvolt::engine
