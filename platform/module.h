#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

// Marks the one function a module exports: everything else in a module is hidden, so its
// libraries bind nothing of the program's and the program nothing of theirs.
#define ZARVOLT_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace zarvolt::platform {

struct ModuleError {
    std::string message;
};

// One of our shared libraries, opened when a part of the program first needs it rather than bound
// by the loader at every start, with the entry point it exports. Open for as long as the value
// lives: what the entry made must go before it.
class Module {
public:
    // `<folder>/<name>.so` and its entry `entry`; the error is one line naming the module and the
    // loader's reason.
    static std::variant<Module, ModuleError> open(const std::filesystem::path& folder,
                                                  std::string_view name, const char* entry);

    Module(Module&& other) noexcept;
    Module& operator=(Module&& other) noexcept;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;
    ~Module();

    // The entry as the function type the module and its user agree on.
    template <class Function>
    Function* entryAs() const {
        return reinterpret_cast<Function*>(m_entry);
    }

private:
    Module(void* handle, void* entry) : m_handle(handle), m_entry(entry) {}

    void* m_handle = nullptr;
    void* m_entry = nullptr;
};

// Where the running program's modules are: ZARVOLT_MODULES when set, else the first
// `lib/zarvolt` (the install's library folder) in the program's folder or a folder above it, which
// is the prefix's beside bin/ once installed, wherever the prefix was moved, and the build folder's
// in a build.
std::filesystem::path programModuleFolder();

}  // namespace zarvolt::platform
