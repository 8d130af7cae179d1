/*
 * Tests Module by loading a real shared library built for the tests, and programModuleFolder by
 * changing the environment. Module::open returns a variant: a Module, whose entryAs gives the
 * entry as a callable function, or a ModuleError with a message. Opening can fail at two steps,
 * loading the file and finding the entry, and the message differs for each.
 */
#include "platform/module.h"

#include <gtest/gtest.h>

#include <variant>

#include "tests/support/environment_override.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

// The folder of the test module, a file named bullet_physics.so whose only entry is
// zarvolt_test_answer.
const std::filesystem::path kFixtureFolder = ZARVOLT_TEST_MODULE_FOLDER;

TEST(Module, FindsItsEntryAndCallsIt) {
    auto opened = Module::open(kFixtureFolder, "bullet_physics", "zarvolt_test_answer");
    // The message is read only when the assertion fails; on success the variant holds no
    // ModuleError and std::get would throw.
    ASSERT_TRUE(std::holds_alternative<Module>(opened)) << std::get<ModuleError>(opened).message;
    Module module = std::move(std::get<Module>(opened));
    EXPECT_EQ(module.entryAs<int()>()(), 42);
}

TEST(Module, SaysInOneLineWhichModuleCannotBeOpenedAndWhy) {
    test::TempDir scratch;
    // Long enough to be read as a header, so the loader says what is wrong with it.
    test::writeFile(scratch / "bullet_physics.so", std::string(256, 'x'));
    struct Case {
        std::filesystem::path folder;
        const char* entry;
        std::string expectedStart;
        std::string expectedReason;
    };
    // The first two cases fail at loading, the last two load and fail at the entry. The reasons
    // are in the words of glibc's dynamic loader.
    const Case cases[] = {
        {scratch / "missing", "zarvolt_test_answer", "cannot load the module bullet_physics: ",
         "bullet_physics.so: cannot open shared object file: No such file or directory"},
        {scratch.path(), "zarvolt_test_answer",
         "cannot load the module bullet_physics: ", "bullet_physics.so: invalid ELF header"},
        {kFixtureFolder, "zarvolt_make_physics_simulation",
         "the module bullet_physics has no entry zarvolt_make_physics_simulation: ",
         "undefined symbol: zarvolt_make_physics_simulation"},
        // Only the marked entry leaves the module.
        {kFixtureFolder, "zarvolt_test_hidden",
         "the module bullet_physics has no entry zarvolt_test_hidden: ",
         "undefined symbol: zarvolt_test_hidden"},
    };
    for (const Case& c : cases) {
        auto opened = Module::open(c.folder, "bullet_physics", c.entry);
        ASSERT_TRUE(std::holds_alternative<ModuleError>(opened)) << c.folder << " " << c.entry;
        const std::string& message = std::get<ModuleError>(opened).message;
        // Only the two ends are compared, because the loader puts the file's path between them,
        // and that differs by machine.
        EXPECT_TRUE(message.starts_with(c.expectedStart)) << message;
        EXPECT_TRUE(message.ends_with(c.expectedReason)) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST(Module, TheProgramsFolderIsTheEnvironmentsWhenSetElseTheBuildsBesideThisTest) {
    {
        test::EnvironmentOverride chosen("ZARVOLT_MODULES", "/chosen/modules");
        EXPECT_EQ(programModuleFolder(), "/chosen/modules");
    }
    // Keeps a ZARVOLT_MODULES set in the developer's shell from deciding the result.
    test::EnvironmentOverride unset("ZARVOLT_MODULES", "");
    EXPECT_EQ(programModuleFolder(), ZARVOLT_BUILD_MODULE_FOLDER);
}

}  // namespace
}  // namespace zarvolt::platform
