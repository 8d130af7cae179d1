#pragma once

#include <string>
#include <vector>

#include "platform/url_opener.h"

namespace zarvolt::platform {

class FakeUrlOpener : public UrlOpener {
public:
    void openUrl(std::string_view url) override { m_opened.emplace_back(url); }

    // Every address asked for, in order, whatever its scheme.
    const std::vector<std::string>& opened() const { return m_opened; }
    void clear() { m_opened.clear(); }

private:
    std::vector<std::string> m_opened;
};

}  // namespace zarvolt::platform
