/*
 * Checks how a list of profiles is kept beside the first profile's database: which names it
 * accepts, which file each profile gets, and what survives a reload. The tests share a pattern:
 * they start in an empty temporary folder, load a list from the first file's path, change it, then
 * look at the list, at a second load or at the file names on disk. Numbers in file names are given
 * out once, while positions in the list shift when a profile is removed. Two tests plant a damaged
 * or edited list file before loading.
 */
#include "profiles/ProfileList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using profiles::NameProblem;
using profiles::ProfileList;

namespace {

// GoogleTest makes a new fixture for each test, so no test sees another's files.
class ProfileListTest : public ::testing::Test {
  protected:
    TempFolder folder{"fqprofilelist"};
    std::string first() const { return (folder / "prefs.sqlite").string(); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name) << text;
    }
    // A set, because directory iteration has no fixed order.
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.insert(entry.path().filename().string());
        return names;
    }
    static std::vector<std::string> names(const ProfileList& list) { return list.namesBut({}); }
};

// Choosing the profile that is already current must not create the list file either.
TEST_F(ProfileListTest, OneProfileOnTheFirstFileLeavesNothingWritten) {
    ProfileList list = ProfileList::load(first());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.profiles()[0].name, "Öğrenci 1");
    EXPECT_EQ(list.pathOf(0), first());
    list.setCurrent(0);
    EXPECT_TRUE(files().empty());
}

TEST_F(ProfileListTest, AddedRenamedAndChosenProfilesComeBackNumberedNeverByName) {
    {
        ProfileList list = ProfileList::load(first());
        int written = 0;
        list.onWritten = [&] { ++written; };
        EXPECT_EQ(list.add("Ayşe"), NameProblem::none);
        // Names are compared without regard to case, so this differs from the profile just added
        // only in its capital.
        EXPECT_EQ(list.add("ayşe"), NameProblem::taken);
        EXPECT_EQ(list.add("Mehmet Ali"), NameProblem::none);
        EXPECT_EQ(list.rename(0, "Öğretmen"), NameProblem::none);
        // Position 1 is Ayşe; the name belongs to position 2. The match needs Turkish case rules,
        // where İ is the capital of i.
        EXPECT_EQ(list.rename(1, "MEHMET ALİ"), NameProblem::taken);
        list.setCurrent(2);
        // Two adds, one rename and the change of current make four writes; the two refused names
        // write nothing.
        EXPECT_EQ(written, 4);
    }
    const ProfileList list = ProfileList::load(first());
    EXPECT_EQ(names(list), (std::vector<std::string>{"Öğretmen", "Ayşe", "Mehmet Ali"}));
    EXPECT_EQ(list.current(), 2u);
    EXPECT_EQ(list.pathOf(0), first());
    // The first file counts as number 1, so the first added profile gets number 2.
    EXPECT_EQ(list.pathOf(1), (folder / "prefs-profile-2.sqlite").string());
    EXPECT_EQ(list.pathOf(2), (folder / "prefs-profile-3.sqlite").string());
    // The profiles' files are made by their stores; the list is the only file written.
    EXPECT_EQ(files(), (std::set<std::string>{"prefs-profiles.json"}));
}

TEST_F(ProfileListTest, NamedProfileIsMadeWhenMissingAndFoundInAnyCase) {
    ProfileList list = ProfileList::load(first());
    EXPECT_EQ(list.useNamed("Işık"), NameProblem::none);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.current(), 1u);
    EXPECT_EQ(list.useNamed("öğrenci 1"), NameProblem::none);
    EXPECT_EQ(list.current(), 0u);
    EXPECT_EQ(list.useNamed("IŞIK"), NameProblem::none);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.useNamed("a/b"), NameProblem::badCharacter);
    // The refused name left Işık current, and a fresh load shows that choice was saved.
    EXPECT_EQ(ProfileList::load(first()).current(), 1u);
}

TEST_F(ProfileListTest, DeletedProfileIsSetAsideWithItsJournalAndItsNumberNeverReturns) {
    ProfileList list = ProfileList::load(first());
    ASSERT_EQ(list.add("Ayşe"), NameProblem::none);
    ASSERT_EQ(list.add("Can"), NameProblem::none);
    list.setCurrent(2);
    write("prefs-profile-2.sqlite", "ayşe's");
    write("prefs-profile-2.sqlite-wal", "journal");
    EXPECT_TRUE(list.remove(1));
    EXPECT_EQ(names(list), (std::vector<std::string>{"Öğrenci 1", "Can"}));
    // Can was current at position 2 and moves to 1 when the profile before it goes; current
    // follows the profile, not the position.
    EXPECT_EQ(list.current(), 1u);
    int setAside = 0;
    for (const std::string& file : files()) {
        // The prefix fits both files only because the journal's suffix comes after the deletion
        // mark.
        if (file.rfind("prefs-profile-2.sqlite.deleted-", 0) == 0) ++setAside;
        EXPECT_NE(file, "prefs-profile-2.sqlite");
    }
    EXPECT_EQ(setAside, 2);  // the file and its -wal

    // Loading anew shows the next number is stored: 2 was deleted and 3 is Can's, so the new Ayşe
    // gets 4, though her old name is free again.
    ProfileList again = ProfileList::load(first());
    ASSERT_EQ(again.add("Ayşe"), NameProblem::none);
    EXPECT_EQ(again.pathOf(2), (folder / "prefs-profile-4.sqlite").string());
    EXPECT_TRUE(again.remove(0));
    EXPECT_TRUE(again.remove(0));
    EXPECT_FALSE(again.remove(0));  // the last one stays
}

TEST_F(ProfileListTest, DamagedListIsSetAsideAndTheProfilesFilesAreFoundAgain) {
    write("prefs-profile-2.sqlite", "x");
    write("prefs-profile-5.sqlite", "x");
    // A file set aside by a deletion must not come back as a profile, so number 3 is missing from
    // the names below.
    write("prefs-profile-3.sqlite.deleted-20260101-000000", "x");
    write("prefs-profiles.json", "{ not json");
    ProfileList list = ProfileList::load(first());
    EXPECT_FALSE(list.problem.empty());
    // The lost names are replaced by ones made from the file numbers, and the first profile is
    // listed though its database does not exist yet.
    EXPECT_EQ(names(list), (std::vector<std::string>{"Öğrenci 1", "Profil 2", "Profil 5"}));
    EXPECT_EQ(list.pathOf(2), (folder / "prefs-profile-5.sqlite").string());
    ASSERT_EQ(list.add("Yeni"), NameProblem::none);
    // The next number follows the highest one found: 5 gives 6, and the gaps at 3 and 4 are not
    // filled.
    EXPECT_EQ(list.pathOf(3), (folder / "prefs-profile-6.sqlite").string());
    bool keptAside = false;
    for (const std::string& file : files())
        keptAside |= file.rfind("prefs-profiles.json.damaged-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

TEST_F(ProfileListTest, EditedListCannotPointOutsideTheProfilesFiles) {
    // The first two entries leave the folder and the third has a leading zero, so all three are
    // dropped. The fourth has a usable file but a bad name, and becomes Profil 2. Can repeats that
    // file and is dropped; the last entry is kept as it is.
    write("prefs-profiles.json",
          R"({"profiles": [{"name": "Ali", "file": "../../etc/passwd"},
                           {"name": "Veli", "file": "/tmp/x.sqlite"},
                           {"name": "Ece", "file": "prefs-profile-07.sqlite"},
                           {"name": "a/b", "file": "prefs-profile-2.sqlite"},
                           {"name": "Can", "file": "prefs-profile-2.sqlite"},
                           {"name": "Öğrenci 1", "file": "prefs.sqlite"}],
             "current": "/tmp/x.sqlite", "nextNumber": -4})");
    const ProfileList list = ProfileList::load(first());
    EXPECT_EQ(names(list), (std::vector<std::string>{"Profil 2", "Öğrenci 1"}));
    // The stored current names a dropped entry, so the choice falls back to position 0.
    EXPECT_EQ(list.current(), 0u);
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(fs::path(list.pathOf(i)).parent_path(), folder.path());
}

}  // namespace
