#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/desktop_url_opener.h"
#include "platform/log.h"

namespace zarvolt::platform {

// What the app asked to share: the chooser's title, the text and, when the intent carries one, the
// picture file.
struct ShareRequest {
    std::string title;
    std::string text;
    std::optional<std::filesystem::path> picture;

    bool operator==(const ShareRequest&) const = default;
};

enum class ShareAnswer { Close, CopyText, OpenPicture, ShowInFolder };

// The desktop's share dialog: it holds the request the activity started until a person answers
// it (the program draws it over the app). "Copy text" puts the text on the clipboard; "Open
// picture" opens the picture with the desktop's default viewer and "Show in folder" opens its
// folder, both through xdg-open started without a shell, and only for a PNG file lying in one of
// the app's own folders (its data folder, its gallery), so nothing else is ever handed to another
// program. A headless run has no one to answer: it writes one info line naming the text and the
// file, gives the scripted answer and closes at once.
class DesktopShareSheet {
public:
    // Puts text on the clipboard; false with `error` set when it cannot.
    using Clipboard = std::function<bool(const std::string& text, std::string& error)>;

    struct Setup {
        bool headless = false;
        ShareAnswer scriptedAnswer = ShareAnswer::Close;
        std::vector<std::filesystem::path> ownFolders;
        DesktopUrlOpener::Launcher launcher = DesktopUrlOpener::spawnDetached;
        Clipboard clipboard = sdlClipboard;
    };

    DesktopShareSheet(Log& log, Setup setup);

    // A request while one is shown replaces it, as a second chooser would.
    void open(ShareRequest request);
    const std::optional<ShareRequest>& shown() const { return m_shown; }
    // Whether the shown request's picture may be opened: one of the app's own PNG files.
    bool offersPicture() const;
    // Carries the answer out for the shown request and closes the sheet.
    void answer(ShareAnswer answer);

    static bool sdlClipboard(const std::string& text, std::string& error);

private:
    void copyText(const std::string& text);
    void launch(const std::filesystem::path& target);

    Log& m_log;
    Setup m_setup;
    std::optional<ShareRequest> m_shown;
};

}  // namespace zarvolt::platform
