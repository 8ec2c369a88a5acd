/*
 * Runs the app with several user profiles and checks that words, levels and files stay with the
 * profile they belong to. The tests drive the real screens through taps, typed text and key
 * navigation, then read the outcome from the profile service, the preferences in use, the history
 * and the folder on disk. startProfiles restarts the app on the same folder, with or without a
 * profile name, which is how the tests see what outlives a run. Screen changes take time, so a tap
 * is followed by an advance before the next check.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "screens/MainMenu.h"
#include "tests/support/ProfilesFixture.h"

namespace fs = std::filesystem;

namespace {

class Profiles : public ProfilesFixture {
  protected:
    // A level finished without a mistake, and an own word, in the profile in use.
    void practise(const std::string& word) {
        // Must start on the main menu, and ends there again, so that calls can follow one another.
        // Each call adds one own word and one finished level.
        choose("kelimeleriSenBelirle");
        list().addWord(word);
        app->tapBack();
        app->advance(1.0f);
        play("sayilar", 4);
        judge("7731891");
        // A failed ASSERT leaves only this helper, not the test that called it, so later failures
        // in that test may stem from here.
        ASSERT_TRUE(results().shown());
        app->advance(0.5f);
        results().OnClickNext();
        app->advance(0.5f);
        for (int i = 0; i < 2; ++i) {
            app->tapBack();
            app->advance(1.0f);
        }
        ASSERT_TRUE(MainMenu::Instance->shown());
    }
    // Looks the preferences up on each call, so after a restart or a switch it reads those of the
    // profile then in use.
    std::string ownWords() { return rt().prefs->getString(storedKeys::ownWords); }
    int levels() { return progress::History::Instance->totals().levels; }
};

TEST_F(Profiles, TwoProfilesKeepTheirOwnWordsAndHistoriesAcrossRestarts) {
    practise("elma");
    addProfile("Ayşe");
    EXPECT_EQ(service->currentName(), "Ayşe");
    EXPECT_EQ(profileMenu().profileButtonCaption->text(), "Ayşe");
    // The new profile sees nothing of the first one's.
    EXPECT_EQ(ownWords(), "");
    EXPECT_EQ(levels(), 0);
    // Two rounds here against one in the first profile: the level counts 1 and 2 then tell the
    // histories apart.
    practise("armut");
    practise("erik");

    startProfiles();
    // Two profiles: the start offers the list, over the main menu of the one used last.
    ASSERT_TRUE(profileMenu().shown());
    EXPECT_FALSE(MainMenu::Instance->shown());
    ASSERT_EQ(profileMenu().cells().size(), 2u);
    EXPECT_EQ(shownName(0), "Öğrenci 1");
    EXPECT_EQ(shownName(1), "Ayşe");
    // The mark is on Ayşe, the profile in use when the app was restarted, and not on the first in
    // the list.
    EXPECT_TRUE(profileMenu().cells()[1]->findChild("currentMark")->activeSelf());
    tapObject(*profileMenu().cells()[0]);
    app->advance(0.5f);
    EXPECT_TRUE(MainMenu::Instance->shown());
    EXPECT_EQ(levels(), 1);
    EXPECT_NE(ownWords().find("elma"), std::string::npos);
    EXPECT_EQ(ownWords().find("armut"), std::string::npos);
    // The name is matched without regard to case: "ayşe" opens Ayşe with her two levels, where a
    // new profile would have none. A name given at start also skips the list.
    startProfiles("ayşe");
    EXPECT_FALSE(profileMenu().shown());
    EXPECT_EQ(levels(), 2);
    EXPECT_NE(ownWords().find("erik"), std::string::npos);
    EXPECT_EQ(ownWords().find("elma"), std::string::npos);
    EXPECT_EQ(rt().prefs->getString(storedKeys::keyboardSelect), "F");
}

TEST_F(Profiles, OneProfileStartsOnTheMainMenuAndItsFileIsTheFirstAsToday) {
    EXPECT_TRUE(MainMenu::Instance->shown());
    EXPECT_FALSE(profileMenu().shown());
    EXPECT_TRUE(app->object("TopMenu/MainMenu/profileButton").activeInScene());
    practise("elma");
    // Stopped before the folder is examined, so the check sees what a whole run leaves behind: the
    // first preference file and no list of profiles.
    stopProfiles();
    EXPECT_TRUE(fs::exists(firstFile()));
    EXPECT_FALSE(fs::exists(folder / "prefs-profiles.json"));
}

TEST_F(Profiles, NamedAtStartIsMadeWhenMissingAndTheListIsNotOffered) {
    startProfiles("Mehmet");
    EXPECT_TRUE(MainMenu::Instance->shown());
    EXPECT_FALSE(profileMenu().shown());
    EXPECT_EQ(service->list().size(), 2u);
    EXPECT_EQ(service->currentName(), "Mehmet");
    practise("kavun");
    // Another spelling of the same name must find the profile made above: the count stays at two
    // and its one level is still there.
    startProfiles("MEHMET");
    EXPECT_EQ(service->list().size(), 2u);
    EXPECT_EQ(levels(), 1);
}

TEST_F(Profiles, DeletingAsksFirstAndSetsTheFilesAsideWhereTheyCanBeFound) {
    addProfile("Can");
    practise("elma");
    // Taken before the deletion, because index 1 no longer exists in the list afterwards.
    const std::string canFile = service->list().pathOf(1);
    app->tap("TopMenu/MainMenu/profileButton");
    app->advance(0.5f);
    tapObject(*profileMenu().cells()[1]->findChild("deleteButton"));
    ASSERT_TRUE(profileMenu().confirming());
    // "No" first: the back key answers the question, and nothing is deleted.
    app->tapBack();
    app->advance(0.2f);
    EXPECT_FALSE(profileMenu().confirming());
    EXPECT_EQ(service->list().size(), 2u);

    tapObject(*profileMenu().cells()[1]->findChild("deleteButton"));
    app->tap("TopMenu/ProfileMenu/deleteConfirmButton");
    app->advance(0.5f);
    EXPECT_EQ(service->list().size(), 1u);
    // The profile in use was the one deleted, so the app falls back to the remaining one. That one
    // never played, hence the zero levels checked at the end.
    EXPECT_EQ(service->currentName(), "Öğrenci 1");
    ASSERT_EQ(profileMenu().cells().size(), 1u);
    // The last profile cannot be deleted.
    EXPECT_FALSE(profileMenu().cells()[0]->findChild("deleteButton")->activeSelf());
    EXPECT_FALSE(fs::exists(canFile));
    bool setAside = false;
    // rfind with position 0 tests for a prefix. What follows "deleted-" is left open, so any
    // ending will do.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        setAside |=
            entry.path().filename().string().rfind("prefs-profile-2.sqlite.deleted-", 0) == 0;
    EXPECT_TRUE(setAside);
    EXPECT_EQ(levels(), 0);
}

TEST_F(Profiles, NamesAreCheckedAndRenamedAndTheLetterBoardTypesThem) {
    addProfile("Öğrenci 1");
    ASSERT_TRUE(profileMenu().entersName());
    EXPECT_EQ(profileMenu().nameProblem->text(), "Bu adla bir profil var.");
    // The letter board: a capital at a word's start, small letters after it.
    app->type("\b\b\b\b\b\b\b\b");
    app->advance(0.1f);
    // The refused name "Öğrenci 1" has nine characters and eight were erased. Erasing goes by
    // character, not by byte, as "Ö" alone takes two bytes in UTF-8.
    EXPECT_EQ(profileMenu().nameInput->text(), "Ö");
    app->tap("TopMenu/ProfileMenu/eraseKey");
    EXPECT_EQ(profileMenu().nameInput->text(), "");
    profileMenu().typeBoardLetter("I");
    profileMenu().typeBoardLetter("Ş");
    profileMenu().typeBoardLetter("I");
    profileMenu().typeBoardLetter("K");
    EXPECT_EQ(profileMenu().nameInput->text(), "Işık");
    // What a name cannot hold is not typed.
    app->type("/\\:");
    app->advance(0.1f);
    EXPECT_EQ(profileMenu().nameInput->text(), "Işık");
    app->tap("TopMenu/ProfileMenu/nameSaveButton");
    app->advance(0.5f);
    EXPECT_EQ(service->currentName(), "Işık");

    app->tap("TopMenu/MainMenu/profileButton");
    app->advance(0.5f);
    tapObject(*profileMenu().cells()[0]->findChild("renameButton"));
    EXPECT_EQ(profileMenu().nameInput->text(), "Öğrenci 1");
    // Thirty erasures are more than the nine characters of the old name, so the surplus ones meet
    // an empty field and must do nothing. The closing "\r" saves the name.
    app->type(std::string(30, '\b') + "Öğretmen\r");
    app->advance(0.2f);
    EXPECT_FALSE(profileMenu().entersName());
    EXPECT_EQ(shownName(0), "Öğretmen");
    // Renaming changes only the name shown: the profile keeps the file it had.
    EXPECT_EQ(service->list().pathOf(0), firstFile());
}

TEST_F(Profiles, TheKeyboardChoosesAProfileAtStart) {
    addProfile("Ayşe");
    // Bora, added last, is the profile in use before the restart, so ending on Ayşe shows that the
    // keys made the choice.
    addProfile("Bora");
    startProfiles();
    ASSERT_TRUE(profileMenu().shown());
    // The focus starts on the first profile and moves right to the second.
    app->navigate(engine::NavigationKey::Next);
    app->advance(0.1f);
    app->navigate(engine::NavigationKey::Right);
    app->advance(0.1f);
    // Reaching Ayşe takes three presses of Right in all, so a focus stop added or removed on the
    // way changes the count.
    app->navigate(engine::NavigationKey::Right);
    app->advance(0.1f);
    app->navigate(engine::NavigationKey::Right);
    app->advance(0.1f);
    app->navigate(engine::NavigationKey::Activate, "\r");
    app->advance(0.5f);
    EXPECT_FALSE(profileMenu().shown());
    EXPECT_EQ(service->currentName(), "Ayşe");
}

}  // namespace
