/*
 * Swaps descriptor 2 for /dev/null and back, which also catches writes that bypass stdio.
 */
#include "platform/desktop/stderr_silencer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace zarvolt::platform {

StderrSilencer::StderrSilencer() {
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    m_saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_saved >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
        close(m_saved);
        m_saved = -1;
    }
    close(nowhere);
}

StderrSilencer::~StderrSilencer() {
    if (m_saved < 0) {
        return;
    }
    // Flushed before the swap back, or text still buffered would reach the real stderr.
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
}

}  // namespace zarvolt::platform
