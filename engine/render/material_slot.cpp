/*
 * Replaces what a slot shares and makes its own copy on demand; assignment and setSharedMaterial
 * drop the old own copy, which would otherwise still be drawn instead of the new material.
 */
#include "engine/render/material_slot.h"

namespace zarvolt::engine {

MaterialSlot& MaterialSlot::operator=(const MaterialSlot& other) {
    if (this != &other) {
        m_shared = other.currentShared();
        m_own.reset();
    }
    return *this;
}

void MaterialSlot::setSharedMaterial(std::shared_ptr<Material> material) {
    m_shared = std::move(material);
    m_own.reset();
}

Material& MaterialSlot::material() {
    if (!m_own) {
        m_own = std::make_shared<Material>(m_shared ? *m_shared : Material());
        m_own->setName(m_own->name() + " (Instance)");
    }
    return *m_own;
}

}  // namespace zarvolt::engine
