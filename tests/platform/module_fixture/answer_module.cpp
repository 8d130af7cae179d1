#include "platform/module.h"

// A module for the tests of platform::Module: one entry, and a function of the same linkage that
// the module's visibility keeps inside it. Its file is named as the physics module is, so that a
// program pointed at its folder finds a module without the physics entry.

ZARVOLT_MODULE_ENTRY int zarvolt_test_answer() {
    return 42;
}

extern "C" int zarvolt_test_hidden() {
    return 7;
}
