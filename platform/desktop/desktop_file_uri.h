#pragma once

#include <filesystem>

#include "platform/desktop/desktop_java_class.h"

namespace zarvolt::platform {

// A "java.io.File": a path, whether or not a file is there.
class DesktopFile : public DesktopJavaObject {
public:
    static constexpr std::string_view className = "java.io.File";

    explicit DesktopFile(std::filesystem::path path)
        : DesktopJavaObject(std::string(className)), m_path(std::move(path)) {}
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// "java.io.File": made from a path (a string); "exists" tells whether a file is there now.
class DesktopFileClass : public DesktopJavaClass {
public:
    std::shared_ptr<DesktopJavaObject> construct(const Arguments& arguments,
                                                 DesktopJavaBridge& bridge) override;
    std::optional<JavaValue> call(DesktopJavaObject& self, std::string_view method,
                                  const Arguments& arguments, DesktopJavaBridge& bridge) override;
};

// An "android.net.Uri" of a file.
class DesktopUri : public DesktopJavaObject {
public:
    static constexpr std::string_view className = "android.net.Uri";

    explicit DesktopUri(std::filesystem::path file)
        : DesktopJavaObject(std::string(className)), m_file(std::move(file)) {}
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
};

// "android.net.Uri": static "fromFile"(file) gives the file's URI.
class DesktopUriClass : public DesktopJavaClass {
public:
    std::optional<JavaValue> callStatic(std::string_view method, const Arguments& arguments,
                                        DesktopJavaBridge& bridge) override;
};

}  // namespace zarvolt::platform
