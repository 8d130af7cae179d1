/*
 * Checks how the desktop gallery finds the pictures folder, names a file after a title and writes
 * it. The folder comes from environment variables, the answer of xdg-user-dir or the home folder.
 * An insert then cleans the title, picks a free name in the gallery's own subfolder and writes the
 * bytes the encoder gave. The tests use temporary folders and made-up environments, so the user's
 * real pictures stay untouched.
 */
#include "platform/desktop/desktop_gallery.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/environment_table.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::platform {
namespace {

// The gallery only needs bytes to write; what they are is the codec's business.
std::optional<std::vector<std::uint8_t>> bytesOfSize(const PixelImage& image, std::string&) {
    // The file size equals the picture's width, which lets a test tell two inserted pictures
    // apart.
    return std::vector<std::uint8_t>(static_cast<std::size_t>(image.width), 7);
}

PixelImage pictureOfWidth(int width) {
    return {width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * 4, 0)};
}

TEST(DesktopGallery, ThePicturesFolderComesFromTheEnvironmentThenXdgUserDirThenHome) {
    // A source counts only if it gives an absolute path; otherwise the next one is asked. With
    // XDG_PICTURES_DIR set to "relative", the answer "/named" is taken, and when that is
    // "not/absolute" too, Pictures under HOME remains.
    const struct {
        std::map<std::string, std::string> variables;
        std::optional<std::string> xdgUserDir;
        std::filesystem::path expected;
    } cases[] = {
        {{{"XDG_PICTURES_DIR", "/pics"}, {"HOME", "/home/u"}}, "/named", "/pics"},
        {{{"XDG_PICTURES_DIR", "relative"}, {"HOME", "/home/u"}}, "/named", "/named"},
        {{{"HOME", "/home/u"}}, "/home/u/Bilder", "/home/u/Bilder"},
        // xdg-user-dir names the home folder when no pictures folder is set.
        {{{"HOME", "/home/u"}}, "/home/u", "/home/u/Pictures"},
        {{{"HOME", "/home/u"}}, std::nullopt, "/home/u/Pictures"},
        {{{"HOME", "/home/u"}}, "not/absolute", "/home/u/Pictures"},
    };
    for (const auto& c : cases) {
        // The lambda stands in for running xdg-user-dir; nullopt means that it gave no answer.
        EXPECT_EQ(picturesFolder(test::environmentTable(c.variables), [&] { return c.xdgUserDir; }),
                  c.expected);
    }
}

// The file xdg-user-dirs-update writes, read as xdg-user-dir reads it.
TEST(DesktopGallery, UserDirsNamesThePicturesFolderWithHomeReplaced) {
    test::TempDir config;
    // Comments, other keys and leading blanks are passed over, and a backslash before a quote
    // keeps the quote in the name. The last of two assignments wins. A value without its closing
    // quote is no answer, and the key must match whole, so XDG_PICTURES_DIRS does not count.
    const struct {
        std::string file;
        std::optional<std::string> expected;
    } cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/u/Bilder"},
        {"  XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/u"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" shots\"\n", "/home/u/My \"best\" shots"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/u/b"},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", std::nullopt},
        {"XDG_PICTURES_DIRS=\"/x\"\n", std::nullopt},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case puts its text in the same file, so the cases do not add up.
        test::writeFile(config / "user-dirs.dirs", c.file);
        EXPECT_EQ(userDirsPicturesFolder(test::environmentTable(
                      {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", config.path().string()}})),
                  c.expected)
            << c.file;
    }
    // Without XDG_CONFIG_HOME the file is in ~/.config; without the file there is no answer.
    std::filesystem::create_directories(config / ".config");
    test::writeFile(config / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/P\"\n");
    // HOME plays two parts here: it is where .config is looked for and what $HOME in the file
    // stands for.
    EXPECT_EQ(userDirsPicturesFolder(test::environmentTable({{"HOME", config.path().string()}})),
              (config / "P").string());
    EXPECT_EQ(userDirsPicturesFolder(test::environmentTable({{"HOME", "/nonexistent"}})),
              std::nullopt);
}

TEST(DesktopGallery, ATitleNeverLeadsOutsideTheFolder) {
    const std::string longTitle(300, 'a');
    // Separators and control characters such as a tab become "_", and so does a leading dot. An
    // ending .png in either case is replaced by ".png", and an empty title becomes "picture". For
    // example, ".." turns into "_." and then "_..png". The long title is cut to 245 bytes, 249
    // with the extension.
    const struct {
        std::string title;
        std::string name;
    } cases[] = {
        {"img_2024-05-01 13_45_07.png", "img_2024-05-01 13_45_07.png"},
        {"../x", "_._x.png"},
        {"/etc/x", "_etc_x.png"},
        {"a/b", "a_b.png"},
        {"a\\b\tc", "a_b_c.png"},
        {"", "picture.png"},
        {".hidden", "_hidden.png"},
        {"..", "_..png"},
        {"Zarvolt.PNG", "Zarvolt.png"},
        {longTitle, std::string(245, 'a') + ".png"},
    };
    test::TempDir pictures;
    DesktopGallery gallery(pictures.path(), bytesOfSize);
    for (const auto& c : cases) {
        EXPECT_EQ(galleryFileName(c.title), c.name) << c.title;
        std::string error;
        // The expected names all differ, so no insert meets an earlier file and gets a number
        // added.
        const auto file = gallery.insert(pictureOfWidth(3), c.title, error);
        ASSERT_TRUE(file) << c.title << ": " << error;
        EXPECT_EQ(file->parent_path(), pictures / "Zarvolt") << c.title;
        EXPECT_EQ(file->filename().string(), c.name) << c.title;
        EXPECT_TRUE(std::filesystem::is_regular_file(*file)) << c.title;
    }
    // Cut at a whole character: "я" takes two bytes.
    std::string cyrillic = "b";
    // One byte for "b" and two for each of the 150 letters make 301 bytes, well over the limit.
    for (int i = 0; i < 150; ++i) {
        cyrillic += "я";
    }
    const std::string cut = galleryFileName(cyrillic);
    EXPECT_LE(cut.size(), 249u);
    // The last eight bytes are two letters of two bytes each and the four of ".png".
    EXPECT_EQ(cut.substr(cut.size() - 8), "яя.png") << "no half character before the extension";
    // Counts the entries beside each other in the pictures folder; a title that climbed out of the
    // gallery's folder would add one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing beside the gallery's folder";
}

TEST(DesktopGallery, APictureNeverReplacesAFile) {
    test::TempDir pictures;
    DesktopGallery gallery(pictures.path(), bytesOfSize);
    // The folder is made by hand because another program's file has to be in it before the first
    // insert.
    std::filesystem::create_directories(gallery.folder());
    { std::ofstream(gallery.folder() / "img.png") << "someone else's"; }
    std::string error;
    // The name is taken, so counting starts at 2; the next insert finds that taken as well and
    // goes on to 3.
    const auto second = gallery.insert(pictureOfWidth(2), "img.png", error);
    const auto third = gallery.insert(pictureOfWidth(5), "img.png", error);
    ASSERT_TRUE(second && third) << error;
    EXPECT_EQ(second->filename(), "img (2).png");
    EXPECT_EQ(third->filename(), "img (3).png");
    EXPECT_EQ(test::readFile(gallery.folder() / "img.png"), "someone else's");
    // The size is that of the picture 5 wide, so the third file holds its own picture and not the
    // second one's.
    EXPECT_EQ(std::filesystem::file_size(*third), 5u);
}

TEST(DesktopGallery, AFolderThatCannotBeMadeGivesNoFileAndSaysWhy) {
    test::TempDir place;
    { std::ofstream(place / "taken") << "a file where the pictures folder would be"; }
    // The gallery's folder would have to be made inside "taken", which is a regular file, so
    // making it fails.
    DesktopGallery gallery(place / "taken", bytesOfSize);
    std::string error;
    EXPECT_FALSE(gallery.insert(pictureOfWidth(1), "x", error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

TEST(DesktopGallery, AFileAddressPercentEncodesWhatAUriCannotHold) {
    EXPECT_EQ(fileAddress("/home/u/Pictures/Zarvolt/img_2024-05-01 13_45_07.png"),
              "file:///home/u/Pictures/Zarvolt/img_2024-05-01%2013_45_07.png");
    // The letter is encoded as its two UTF-8 bytes, D1 and 8F. A bare "#" or "?" would end the
    // path and begin a fragment or a query, while the slashes stay as they are.
    EXPECT_EQ(fileAddress("/p/я#?.png"), "file:///p/%D1%8F%23%3F.png");
}

}  // namespace
}  // namespace zarvolt::platform
