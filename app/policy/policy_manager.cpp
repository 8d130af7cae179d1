/*
 * Gates the first scene on a consent flag in the preference store. Creation asks the flag and
 * loads the next scene if it is set; the start step picks a look, sets up the view and hands it a
 * callback. That callback stores the flag and then goes through the same check that creation used.
 * Both paths share one cached answer.
 */
#include "app/policy/policy_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/data/field_declarations.h"
#include "platform/app_host.h"
#include "platform/contract.h"
#include "platform/preference_store.h"
#include "platform/services.h"

namespace zarvolt::app::PolicyPopup {

bool PolicyManager::IsPolicyAccepted() {
    // An empty optional means not asked yet. Without a store the answer is false, and that is
    // cached too.
    if (!m_isPolicyAccepted) {
        const platform::PreferenceStore* store = services().preferences;
        m_isPolicyAccepted = store != nullptr && store->getInt(PREFS_KEY, 0) == 1;
    }
    return *m_isPolicyAccepted;
}

void PolicyManager::IsPolicyAccepted(bool accepted) {
    if (platform::PreferenceStore* store = services().preferences) {
        store->setInt(PREFS_KEY, accepted ? 1 : 0);
    }
    // Set even when there is no store, so an acceptance still lets TryLoadNextScene pass in this
    // run.
    m_isPolicyAccepted = accepted;
}

void PolicyManager::TryLoadNextScene() {
    if (IsPolicyAccepted()) {
        engine().scenes().loadScene(engine().scenes().activeSceneIndex() + 1);
    }
}

void PolicyManager::AcceptPolicy() {
    // The flag must be set first: TryLoadNextScene does nothing while it is false.
    IsPolicyAccepted(true);
    TryLoadNextScene();
}

void PolicyManager::QuitApplication() {
    if (platform::AppHost* host = services().host) {
        host->quit();
    }
}

// Both searches skip null entries, so the result is null only if styles holds no look at all.
std::shared_ptr<PolicyViewStyle> PolicyManager::chooseStyle() const {
    const auto ofKind = std::find_if(styles.begin(), styles.end(), [this](const auto& style) {
        return style && style->typeStyle == typeStyle;
    });
    if (ofKind != styles.end()) {
        return *ofKind;
    }
    const auto any = std::find_if(styles.begin(), styles.end(),
                                  [](const auto& style) { return style != nullptr; });
    return any != styles.end() ? *any : nullptr;
}

void PolicyManager::onStart() {
    if (!view || !textSource) {
        platform::contractFailed(&log(), "PolicyManager on " + object().name() +
                                             ": scene data gives it no view or no text source");
        return;
    }
    const std::shared_ptr<PolicyViewStyle> look = chooseStyle();
    // No return follows here: the view is still set up, and PolicyWindow::Style leaves the window
    // as it is for a null look.
    if (!look) {
        platform::contractFailed(&log(), "PolicyManager on " + object().name() +
                                             ": scene data gives it no look in styles");
    }
    view->Init(viewOrientation, look, urlLink, *textSource);
    // The view keeps this callback, so it holds a Ref that is tested at each call instead of a
    // bare pointer.
    view->OnUserAcceptsPolicy = [self = engine::Ref(this)] {
        if (self) {
            self->AcceptPolicy();
        }
    };
}

void PolicyManager::onUpdate() {
    if (engine().input().backUp()) {
        QuitApplication();
    }
}

void declareFields(engine::ComponentFields<PolicyManager>& fields) {
    fields.field("textSource", &PolicyManager::textSource)
        .field("view", &PolicyManager::view)
        .field("viewOrientation", &PolicyManager::viewOrientation)
        .field("urlLink", &PolicyManager::urlLink)
        .field("typeStyle", &PolicyManager::typeStyle)
        .field("showOnIos", &PolicyManager::showOnIos)
        .field("styles", &PolicyManager::styles)
        .operation("TryLoadNextScene", &PolicyManager::TryLoadNextScene)
        .operation("AcceptPolicy", &PolicyManager::AcceptPolicy)
        .operation("QuitApplication", &PolicyManager::QuitApplication);
}

}  // namespace zarvolt::app::PolicyPopup
