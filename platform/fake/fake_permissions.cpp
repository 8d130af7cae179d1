/*
 * Plays the permission dialog against the host's focus. request() looks up the scripted answer,
 * puts the dialog up and takes the focus; answer() settles it, called from request() or later by
 * the test.
 */
#include "platform/fake/fake_permissions.h"

#include <cassert>

namespace zarvolt::platform {

bool FakePermissions::isGranted(std::string_view permission) const {
    m_calls.add("isGranted", permission);
    return m_granted.contains(permission);
}

void FakePermissions::revoke(std::string_view permission) {
    if (const auto found = m_granted.find(permission); found != m_granted.end()) {
        m_granted.erase(found);
    }
}

void FakePermissions::scriptAnswer(std::string_view permission, Answer answer) {
    m_answers.insert_or_assign(std::string(permission), answer);
}

void FakePermissions::request(std::string_view permission) {
    m_calls.add("request", permission);
    const auto scripted = m_answers.find(permission);
    const Answer answer = scripted == m_answers.end() ? Answer::Hold : scripted->second;
    // While one dialog is up, another request is recorded but otherwise dropped, even if scripted
    // to Grant.
    if (answer == Answer::RefuseWithoutDialog || m_dialog) {
        return;
    }
    m_dialog = std::string(permission);
    m_host.setFocus(false);
    if (answer != Answer::Hold) {
        // The local variable hides the method of the same name, hence this->.
        this->answer(answer == Answer::Grant);
    }
}

void FakePermissions::answer(bool grant) {
    assert(m_dialog && "FakePermissions::answer needs a dialog that is up");
    if (!m_dialog) {
        return;
    }
    if (grant) {
        m_granted.insert(*m_dialog);
    }
    // Must precede the focus gain, so that code reacting to it can request again.
    m_dialog.reset();
    m_host.setFocus(true);
}

}  // namespace zarvolt::platform
