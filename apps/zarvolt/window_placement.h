#pragma once

#include "apps/zarvolt/command_line.h"

namespace zarvolt::program {

// The window size asked for, made smaller at its own shape where it would not fit in the room the
// display leaves (its usable area less the window's frame): a portrait window asked of a
// landscape display opens whole instead of with its top off the screen. Never larger than asked.
WindowSize fitIntoDisplay(WindowSize wanted, WindowSize room);

}  // namespace zarvolt::program
