/*
 * Shrinks a wanted window size to the room a display leaves and centres it there, by arithmetic
 * alone.
 */
#include "apps/zarvolt/window_placement.h"

#include <algorithm>
#include <cmath>

namespace zarvolt::program {

WindowSize fitIntoDisplay(WindowSize wanted, WindowSize room) {
    if (wanted.width <= 0 || wanted.height <= 0 || room.width <= 0 || room.height <= 0) {
        return wanted;
    }
    // The tighter side decides: 720x1280 in a 1920x1040 room scales by 0.8125 to 585x1040. The 1.0
    // prevents enlarging.
    const double scale = std::min({1.0, static_cast<double>(room.width) / wanted.width,
                                   static_cast<double>(room.height) / wanted.height});
    return {std::max(1, static_cast<int>(std::floor(wanted.width * scale))),
            std::max(1, static_cast<int>(std::floor(wanted.height * scale)))};
}

WindowPlacement placeOnDisplay(WindowSize wanted, DisplayArea usable, WindowFrame frame) {
    const WindowSize room{usable.width - frame.left - frame.right,
                          usable.height - frame.top - frame.bottom};
    const WindowSize size = fitIntoDisplay(wanted, room);
    // If the size exceeds the room, the offset stays 0, so the top left corner remains in place.
    return {usable.x + frame.left + std::max(0, (room.width - size.width) / 2),
            usable.y + frame.top + std::max(0, (room.height - size.height) / 2), size};
}

}  // namespace zarvolt::program
