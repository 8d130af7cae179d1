#pragma once

namespace zarvolt::platform {

// SDL's buffers of a frame's size and more (a frame in memory, a full-screen picture's texture)
// are mapped on transparent huge pages where the system gives them on request: filling one takes
// one page fault a 2 MiB instead of 512, which at the first frame is a large part of the start.
// Call before anything else of SDL, once.
void mapLargeSdlBuffersOnHugePages();

}  // namespace zarvolt::platform
