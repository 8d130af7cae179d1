#include "platform/module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/program_folder.h"

namespace zarvolt::platform {
namespace {

// The modules' folder below an install prefix, and below the build folder in a build.
constexpr const char* kModulesBelowPrefix = ZARVOLT_MODULES_BELOW_PREFIX;

std::string loaderReason() {
    const char* reason = dlerror();
    return reason ? reason : "no reason given";
}

std::filesystem::path programFolder() {
    const std::filesystem::path self = executablePath(nullptr);
    std::error_code ignored;
    return self.empty() ? std::filesystem::current_path(ignored) : self.parent_path();
}

bool isFolder(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_directory(folder, ignored);
}

}  // namespace

std::variant<Module, ModuleError> Module::open(const std::filesystem::path& folder,
                                               std::string_view name, const char* entry) {
    const std::filesystem::path file = folder / (std::string(name) + ".so");
    // Local: a module's symbols are its own, and a second module may carry the same names.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return ModuleError{"cannot load the module " + std::string(name) + ": " + loaderReason()};
    }
    void* found = dlsym(handle, entry);
    if (found == nullptr) {
        ModuleError error{"the module " + std::string(name) + " has no entry " + entry + ": " +
                          loaderReason()};
        dlclose(handle);
        return error;
    }
    return Module(handle, found);
}

Module::Module(Module&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)),
      m_entry(std::exchange(other.m_entry, nullptr)) {}

Module& Module::operator=(Module&& other) noexcept {
    if (this != &other) {
        std::swap(m_handle, other.m_handle);
        std::swap(m_entry, other.m_entry);
    }
    return *this;
}

Module::~Module() {
    if (m_handle != nullptr) {
        dlclose(m_handle);
    }
}

std::filesystem::path programModuleFolder() {
    if (const char* chosen = std::getenv("ZARVOLT_MODULES"); chosen != nullptr && *chosen) {
        return chosen;
    }
    const std::filesystem::path start = programFolder();
    if (auto found = firstFolderAbove(start, kModulesBelowPrefix, isFolder)) {
        return *found;
    }
    // Where an install would have put them, for the error that names the module.
    return (start.parent_path() / kModulesBelowPrefix).lexically_normal();
}

}  // namespace zarvolt::platform
