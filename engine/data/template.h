#pragma once

#include <memory>
#include <string>

namespace zarvolt::engine {

struct Blueprint;

// A template file of the run as loaded once (assets/templates/<name>.json). Its blueprint is
// missing only while the file is still being parsed.
struct TemplateFile {
    std::string name;
    std::shared_ptr<const Blueprint> blueprint;
};

// An object template, as a field holds it: instance it with instantiate(). The run's Templates
// own the file; a handle only watches it, since a template's own fields may hold handles to it.
class Template {
public:
    Template() = default;
    explicit Template(const std::shared_ptr<const TemplateFile>& file)
        : m_file(file), m_name(file ? file->name : "") {}

    bool empty() const { return m_name.empty(); }
    // "none" for an empty template.
    const std::string& name() const;
    // Null for an empty template, and for one whose run has ended.
    std::shared_ptr<const Blueprint> blueprint() const;

    bool operator==(const Template& other) const {
        return !m_file.owner_before(other.m_file) && !other.m_file.owner_before(m_file);
    }

private:
    std::weak_ptr<const TemplateFile> m_file;
    std::string m_name;
};

}  // namespace zarvolt::engine
