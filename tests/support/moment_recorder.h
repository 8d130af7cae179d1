#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "tests/support/engine_harness.h"

namespace zarvolt::test {

// The moments of components, in the order they ran, as "tag:moment" lines.
struct Journal {
    std::vector<std::string> lines;
    void clear() { lines.clear(); }
};

// A component that writes each of its moments to a journal; `react` runs after the write, so a
// test can act from inside a moment.
class MomentRecorder : public engine::Component {
public:
    MomentRecorder(Journal& journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}

    std::function<void(const std::string& moment)> react;

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onFocus(bool hasFocus) override { note(hasFocus ? "focus" : "blur"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const std::string& moment) {
        m_journal.lines.push_back(m_tag + ":" + moment);
        if (react) {
            react(moment);
        }
    }

    Journal& m_journal;
    std::string m_tag;
};

// A fixture for tests of moments. The journal is declared first so that it outlives the harness,
// whose teardown still writes moments to it.
struct MomentTest : ::testing::Test {
    Journal journal;
    EngineHarness h;
};

}  // namespace zarvolt::test
