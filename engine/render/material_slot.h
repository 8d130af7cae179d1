#pragma once

#include <memory>

#include "engine/render/material.h"

namespace zarvolt::engine {

// The material of one image or renderer. Scene data gives a material that many holders share; code
// that asks for material() gets this holder's own copy, made once from the shared one, so tinting
// one casing leaves the others and the template alone. A copied slot (an instanced template) shares
// what its source draws with and makes its own copy only when asked.
class MaterialSlot {
public:
    MaterialSlot() = default;
    explicit MaterialSlot(std::shared_ptr<Material> shared) : m_shared(std::move(shared)) {}
    MaterialSlot(const MaterialSlot& other) : m_shared(other.currentShared()) {}
    MaterialSlot& operator=(const MaterialSlot& other);
    MaterialSlot(MaterialSlot&&) noexcept = default;
    MaterialSlot& operator=(MaterialSlot&&) noexcept = default;

    const std::shared_ptr<Material>& sharedMaterial() const { return m_shared; }
    // Replaces what the holder draws with, its own copy included; null is the default look.
    void setSharedMaterial(std::shared_ptr<Material> material);

    // This holder's own copy, made on first use (from a default material when none is shared).
    Material& material();
    bool hasOwnCopy() const { return m_own != nullptr; }

    // What to draw with: the own copy, else the shared material, else null (the default look).
    const Material* current() const { return m_own ? m_own.get() : m_shared.get(); }

private:
    std::shared_ptr<Material> currentShared() const { return m_own ? m_own : m_shared; }

    std::shared_ptr<Material> m_shared;
    std::shared_ptr<Material> m_own;
};

}  // namespace zarvolt::engine
