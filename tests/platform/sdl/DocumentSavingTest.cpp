/*
 * Checks how a document is written to disk and which folder it goes to, using real files in
 * temporary folders. saveNewFile reports through SavedDocument: ok, then where the file landed or
 * the error text. documentsFolder takes the home and configuration paths as arguments, so the
 * user's own settings do not affect the result.
 */
#include "platform/sdl/DocumentSaving.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TempFolder.h"

namespace {

// Reads the bytes unchanged; a file that cannot be opened gives an empty string.
std::string contentOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(DocumentSaving, ANewSheetNeverOverwritesOneOfTheSameName) {
    TempFolder folder("fqdocs");
    const std::string name = "fqtype-sinav-2027-01-01-1530.pdf";
    // The temporary stream closes at the end of the statement, so the name is taken and its
    // content written before the first save.
    std::ofstream(folder / name) << "first";
    const engine::SavedDocument second = sdl::saveNewFile(folder.string(), name, "second");
    // By now both the plain name and the one ending in -2 exist, so the count goes on to 3, placed
    // before the extension.
    const engine::SavedDocument third = sdl::saveNewFile(folder.string(), name, "third");
    ASSERT_TRUE(second.ok && third.ok) << second.error << third.error;
    EXPECT_EQ(second.where, (folder / "fqtype-sinav-2027-01-01-1530-2.pdf").string());
    EXPECT_EQ(third.where, (folder / "fqtype-sinav-2027-01-01-1530-3.pdf").string());
    EXPECT_EQ(contentOf(folder / name), "first");
    EXPECT_EQ(contentOf(second.where), "second");
}

TEST(DocumentSaving, AFolderThatCannotTakeTheFileIsToldWithItsReason) {
    TempFolder folder("fqdocs");
    // A plain file in the folder's place makes the save fail for every user, root included, which
    // a folder without write permission would not.
    std::ofstream(folder / "notAFolder") << "";
    const engine::SavedDocument saved =
        sdl::saveNewFile((folder / "notAFolder").string(), "sheet.pdf", "bytes");
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("notAFolder/sheet.pdf: Not a directory"), std::string::npos)
        << saved.error;
}

TEST(DocumentSaving, TheDocumentsFolderIsTheUsersOwnElseDocumentsElseHome) {
    namespace fs = std::filesystem;
    // The steps build on one another in this one home: each adds a folder or a file that changes
    // the answer or leaves it standing, so their order matters.
    TempFolder home("fqhome");
    const std::string homePath = home.string();
    EXPECT_EQ(sdl::documentsFolder(homePath, ""), homePath);
    fs::create_directories(home / "Documents");
    EXPECT_EQ(sdl::documentsFolder(homePath, ""), homePath + "/Documents");
    fs::create_directories(home / ".config");
    // $HOME in the file has to become the home passed in, not the one in the environment. The
    // desktop line ahead of it checks that the right key is picked.
    std::ofstream(home / ".config/user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Masaüstü\"\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/Belgeler\"\n";
    // A named folder that is not there yet gives way.
    EXPECT_EQ(sdl::documentsFolder(homePath, ""), homePath + "/Documents");
    fs::create_directories(home / "Belgeler");
    EXPECT_EQ(sdl::documentsFolder(homePath, ""), homePath + "/Belgeler");
    // XDG_CONFIG_HOME names where user-dirs.dirs is.
    fs::create_directories(home / "elsewhere");
    // The path is absolute here, without $HOME. Belgeler still exists and .config still names it,
    // so the answer Documents can only come from this other file.
    std::ofstream(home / "elsewhere/user-dirs.dirs")
        << "XDG_DOCUMENTS_DIR=\"" << homePath << "/Documents\"\n";
    EXPECT_EQ(sdl::documentsFolder(homePath, homePath + "/elsewhere"), homePath + "/Documents");
}

}  // namespace
