#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/fake/call_log.h"
#include "platform/fake/fake_app_host.h"
#include "platform/permissions.h"

namespace zarvolt::platform {

// Permissions whose answers a test scripts per permission. As on a phone, a request shows the
// system dialog by taking the focus away (a focus loss on the host), and the answer is given when
// the focus comes back (a focus gain after the grant or refusal took effect).
class FakePermissions : public Permissions {
public:
    enum class Answer {
        Hold,                 // the dialog stays up until the test calls answer()
        Grant,                // the user grants at once: focus loss, grant, focus gain
        Refuse,               // the user refuses at once: focus loss, focus gain
        RefuseWithoutDialog,  // the system refuses silently; the focus never moves
    };

    explicit FakePermissions(FakeAppHost& host) : m_host(host) {}

    bool isGranted(std::string_view permission) const override;
    void request(std::string_view permission) override;

    void grant(std::string_view permission) { m_granted.emplace(permission); }
    void revoke(std::string_view permission);
    // How the next requests of `permission` are answered; Hold until scripted otherwise.
    void scriptAnswer(std::string_view permission, Answer answer);
    // Answers the dialog that is up (Hold): grants or refuses, then gives the focus back.
    void answer(bool grant);

    const std::optional<std::string>& dialogShown() const { return m_dialog; }
    const CallLog& calls() const { return m_calls; }

private:
    FakeAppHost& m_host;
    std::set<std::string, std::less<>> m_granted;
    std::map<std::string, Answer, std::less<>> m_answers;
    std::optional<std::string> m_dialog;
    mutable CallLog m_calls;
};

}  // namespace zarvolt::platform
