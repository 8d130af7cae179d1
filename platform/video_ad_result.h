#pragma once

namespace zarvolt::platform {

// How a rewarded video ended: it could not be shown, the user left it early, or watched it through.
enum class VideoAdResult { Failed, Skipped, Finished };

}  // namespace zarvolt::platform
