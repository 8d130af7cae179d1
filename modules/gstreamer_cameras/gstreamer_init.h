#pragma once

namespace zarvolt::platform {

// GStreamer may be initialised only once a process; every user calls this first.
void initGStreamer();

}  // namespace zarvolt::platform
