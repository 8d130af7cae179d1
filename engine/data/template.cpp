/*
 * Answers for a template handle that does not own its file: the name is the handle's own copy,
 * while the blueprint is reached through a weak pointer and is null once the file is gone.
 */
#include "engine/data/template.h"

namespace zarvolt::engine {

const std::string& Template::name() const {
    static const std::string kNone = "none";
    return empty() ? kNone : m_name;
}

std::shared_ptr<const Blueprint> Template::blueprint() const {
    const std::shared_ptr<const TemplateFile> file = m_file.lock();
    return file ? file->blueprint : nullptr;
}

}  // namespace zarvolt::engine
