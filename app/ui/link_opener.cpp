/*
 * Turns a click on a rich text into a call to the platform's URL opener, passing on the id of the
 * link under the pointer.
 */
#include "app/ui/link_opener.h"

#include "engine/core/object.h"
#include "engine/data/field_declarations.h"
#include "engine/ui/rich_text.h"
#include "platform/contract.h"
#include "platform/services.h"
#include "platform/url_opener.h"

namespace zarvolt::app {

void LinkOpener::onPointerClick(const engine::PointerEventData& eventData) {
    auto* text = getComponent<engine::RichText>();
    if (text == nullptr) {
        platform::contractFailed(&log(), "LinkOpener on " + object().name() +
                                             ": the object has no RichText to find links in");
        return;
    }
    const int link = text->findLinkAt(eventData.position);
    // -1 means no link at this position, so linkId is asked only for an index that findLinkAt
    // gave.
    if (link == -1) {
        return;
    }
    if (platform::UrlOpener* urls = services().urls) {
        urls->openUrl(text->linkId(link));
    }
}

void declareFields(engine::ComponentFields<LinkOpener>&) {}

}  // namespace zarvolt::app
