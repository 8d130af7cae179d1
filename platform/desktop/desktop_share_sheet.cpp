/*
 * Holds at most one share request and carries out the answer to it. open stores the request and,
 * in a headless run, answers it straight away; otherwise it waits in m_shown until answer is
 * called. Picture paths pass through ownPicture both when the sheet asks whether to offer them and
 * again before launching, and the clipboard and launcher are callables from Setup.
 */
#include "platform/desktop/desktop_share_sheet.h"

#include <SDL.h>

#include <system_error>
#include <utility>

namespace zarvolt::platform {

namespace {

// The file's real path (links followed, absolute), when it is a PNG file right inside one of the
// folders.
std::optional<std::filesystem::path> ownPicture(const std::optional<std::filesystem::path>& file,
                                                const std::vector<std::filesystem::path>& folders) {
    if (!file) {
        return std::nullopt;
    }
    std::error_code error;
    // Resolving links first means a link inside an own folder is judged by the file it points to.
    std::filesystem::path real = std::filesystem::canonical(*file, error);
    if (error || !std::filesystem::is_regular_file(real, error) || real.extension() != ".png") {
        return std::nullopt;
    }
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path realFolder = std::filesystem::canonical(folder, error);
        // The parent must equal the folder, so a picture in a subfolder does not count. A folder
        // that cannot be resolved is skipped, and the next canonical call resets the error.
        if (!error && real.parent_path() == realFolder) {
            return real;
        }
    }
    return std::nullopt;
}

}  // namespace

DesktopShareSheet::DesktopShareSheet(Log& log, Setup setup)
    : m_log(log), m_setup(std::move(setup)) {}

void DesktopShareSheet::open(ShareRequest request) {
    m_shown = std::move(request);
    if (!m_setup.headless) {
        return;
    }
    m_log.info("Share sheet \"" + m_shown->title + "\": text \"" + m_shown->text + "\", picture " +
               (m_shown->picture ? m_shown->picture->string() : std::string("none")));
    // Clears m_shown, so the log line above has to be written first.
    answer(m_setup.scriptedAnswer);
}

bool DesktopShareSheet::offersPicture() const {
    return m_shown && ownPicture(m_shown->picture, m_setup.ownFolders).has_value();
}

void DesktopShareSheet::answer(ShareAnswer answer) {
    if (!m_shown) {
        return;
    }
    // Takes the request out before acting on it, so every answer, even a refused or failed one,
    // closes the sheet, and a second answer finds nothing to do.
    const ShareRequest request = *std::exchange(m_shown, std::nullopt);
    switch (answer) {
        case ShareAnswer::Close:
            return;
        case ShareAnswer::CopyText:
            copyText(request.text);
            return;
        case ShareAnswer::OpenPicture:
        case ShareAnswer::ShowInFolder: {
            // Checked anew, since the file may have changed or gone since offersPicture. The
            // resolved path is what gets launched, so "Show in folder" opens the real file's
            // folder.
            const auto picture = ownPicture(request.picture, m_setup.ownFolders);
            if (!picture) {
                m_log.error("Share sheet: refused to open " +
                            (request.picture ? request.picture->string() : std::string("nothing")) +
                            "; only pictures the app wrote are opened");
                return;
            }
            launch(answer == ShareAnswer::OpenPicture ? *picture : picture->parent_path());
            return;
        }
    }
}

void DesktopShareSheet::copyText(const std::string& text) {
    std::string error;
    if (!m_setup.clipboard(text, error)) {
        m_log.error("Share sheet: cannot copy the text (" + error + ")");
    }
}

void DesktopShareSheet::launch(const std::filesystem::path& target) {
    std::string error;
    // The path is an argument of its own, so spaces in it do not split it.
    if (!m_setup.launcher({"xdg-open", target.string()}, error)) {
        m_log.error("Share sheet: cannot open " + target.string() + " (" + error + ")");
    }
}

bool DesktopShareSheet::sdlClipboard(const std::string& text, std::string& error) {
    // SDL returns 0 for success and keeps the reason for a failure in SDL_GetError.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace zarvolt::platform
