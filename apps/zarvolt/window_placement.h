#pragma once

#include "apps/zarvolt/command_line.h"

namespace zarvolt::program {

// The window size asked for, made smaller at its own shape where it would not fit in the room the
// display leaves (its usable area less the window's frame): a portrait window asked of a
// landscape display opens whole instead of with its top off the screen. Never larger than asked.
WindowSize fitIntoDisplay(WindowSize wanted, WindowSize room);

// A display's usable area (without panels and docks), in desktop coordinates.
struct DisplayArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// What the window manager adds around a window's drawing area, in pixels.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Where a window's drawing area goes and how big it is.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    WindowSize size;

    bool operator==(const WindowPlacement&) const = default;
};

// The window fitted into the usable area and centred there with its frame. The position is worked
// out here from the fitted size: a window system asked to centre a window that is being resized
// may centre the size it had, which put a shrunk portrait window's top above the display.
WindowPlacement placeOnDisplay(WindowSize wanted, DisplayArea usable, WindowFrame frame);

}  // namespace zarvolt::program
