/*
 * Runs findAssetFolder on directory trees built under a temporary root and checks which folder, or
 * which error message, comes back in the returned variant. The inputs are an optional explicit
 * folder, the program's path and the current folder. A folder is accepted when it holds
 * resources/, so the trees create that subfolder wherever a match is expected.
 */
#include "apps/zarvolt/asset_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace zarvolt::program {
namespace {

using ::testing::HasSubstr;

// An error becomes an empty path, so a mismatch shows up as a failed comparison where std::get
// would throw.
std::filesystem::path found(const std::variant<std::filesystem::path, AssetFolderError>& result) {
    const auto* path = std::get_if<std::filesystem::path>(&result);
    return path != nullptr ? *path : "";
}

std::string error(const std::variant<std::filesystem::path, AssetFolderError>& result) {
    const auto* failure = std::get_if<AssetFolderError>(&result);
    return failure != nullptr ? failure->message : "";
}

// A checkout: repo/assets/resources, repo/build/default/apps/zarvolt/zarvolt, and elsewhere/.
class AssetFolderTest : public testing::Test {
protected:
    AssetFolderTest() {
        std::filesystem::create_directories(repo / "assets" / "resources");
        // The program file itself is not created, just its parent folders: the search has to work
        // from the path alone.
        std::filesystem::create_directories(program.parent_path());
        std::filesystem::create_directories(elsewhere);
    }

    // The paths below are built from root in declaration order, so root must stay the first
    // member.
    test::TempDir root;
    std::filesystem::path repo = root / "repo";
    std::filesystem::path program = repo / "build" / "default" / "apps" / "zarvolt" / "zarvolt";
    std::filesystem::path elsewhere = root / "elsewhere";
};

TEST_F(AssetFolderTest, TheRepositorysAssetsAreFoundAboveTheProgramOrTheCurrentFolder) {
    EXPECT_EQ(found(findAssetFolder(std::nullopt, program, elsewhere)), repo / "assets");
    // Nothing above elsewhere holds the assets here, so the match comes from the current folder:
    // repo/build has none, its parent repo does.
    EXPECT_EQ(found(findAssetFolder(std::nullopt, elsewhere / "zarvolt", repo / "build")),
              repo / "assets");
}

TEST_F(AssetFolderTest, AnInstalledProgramFindsTheAssetsOfItsOwnPrefixWhereverItWasMoved) {
    const std::filesystem::path prefix = root / "moved" / "usr";
    std::filesystem::create_directories(prefix / "share" / "zarvolt" / "resources");
    std::filesystem::create_directories(prefix / "bin");
    // The current folder is repo, which has assets too, so this also shows that the program's own
    // prefix goes first.
    EXPECT_EQ(found(findAssetFolder(std::nullopt, prefix / "bin" / "zarvolt", repo)),
              prefix / "share" / "zarvolt");
}

TEST_F(AssetFolderTest, TheOptionWinsAndMustBeAnAssetFolder) {
    std::filesystem::create_directories(elsewhere / "mine" / "resources");
    EXPECT_EQ(found(findAssetFolder(elsewhere / "mine", program, repo)), elsewhere / "mine");
    EXPECT_EQ(error(findAssetFolder(elsewhere / "none", program, repo)),
              "zarvolt: --assets " + (elsewhere / "none").string() + " is not a folder");
    // Any folder used to be taken, and the run went on with no scene and no picture.
    EXPECT_EQ(error(findAssetFolder(elsewhere, program, repo)),
              "zarvolt: --assets " + elsewhere.string() +
                  " is not an asset folder: it holds no resources/ folder");
}

TEST_F(AssetFolderTest, AnAssetsFolderWithoutResourcesIsNotTheOne) {
    std::filesystem::create_directories(elsewhere / "assets");
    const auto result = findAssetFolder(std::nullopt, elsewhere / "zarvolt", elsewhere);
    EXPECT_THAT(error(result), HasSubstr("zarvolt: no assets folder (one holding resources/) in " +
                                         elsewhere.string()));
    EXPECT_THAT(error(result), HasSubstr("give one with --assets DIR"));
}

}  // namespace
}  // namespace zarvolt::program
