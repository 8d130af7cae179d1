/*
 * Checks the order in which the data folder is chosen, using a table of variables in place of the
 * real environment, so the result does not depend on the machine.
 */
#include "platform/desktop/data_folder.h"

#include <gtest/gtest.h>

#include "tests/support/environment_table.h"

namespace zarvolt::platform {
namespace {

TEST(DataFolder, OverrideThenXdgDataHomeThenTheHomeFolder) {
    struct Case {
        std::optional<std::filesystem::path> override;
        std::map<std::string, std::string> variables;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/given", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/given"},
        {std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/zarvolt"},
        {std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
         "/home/u/.local/share/zarvolt"},
        {std::nullopt,
         {{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/u"}},
         "/home/u/.local/share/zarvolt"},
        {std::nullopt, {{"HOME", "/home/u"}}, "/home/u/.local/share/zarvolt"},
    };
    // An override is used as given, with no folder name added. A relative XDG_DATA_HOME such as
    // "relative/data" is passed over, and the home folder is used.
    for (const Case& c : cases) {
        EXPECT_EQ(dataFolder(c.override, test::environmentTable(c.variables)), c.expected);
    }
}

}  // namespace
}  // namespace zarvolt::platform
