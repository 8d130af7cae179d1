/*
 * Reports a broken contract, with NDEBUG choosing at compile time between aborting and logging.
 */
#include "platform/contract.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/log.h"

namespace zarvolt::platform {

void contractFailed(Log* log, std::string_view message) {
#ifndef NDEBUG
    (void)log;
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "zarvolt: contract broken: %.*s\n", static_cast<int>(message.size()),
                 message.data());
    std::abort();
#else
    const std::string line = "contract broken: " + std::string(message);
    if (log) {
        log->error(line);
    } else {
        std::fprintf(stderr, "zarvolt: %s\n", line.c_str());
    }
#endif
}

}  // namespace zarvolt::platform
