#include "platform/module.h"

// A module for the tests of platform::Module: one entry, and a function of the same linkage that
// the module's visibility keeps inside it. Its files are named as the program's modules are, so
// that a program pointed at their folder finds modules without the program's entries.

ZARVOLT_MODULE_ENTRY int zarvolt_test_answer() {
    return 42;
}

extern "C" int zarvolt_test_hidden() {
    return 7;
}
