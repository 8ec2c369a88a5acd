// A copy of the app that follows another one's store (a second tab of the page): the
// controls that change words and settings refuse, and say why, until it may write.

#include <map>
#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "tests/support/AppFixture.h"

namespace {

using StoreFollower = AppFixture;

const std::string kRefused = "Bu sekmede değiştirilemez";

// How many of the notices raised since the last call say that a change was refused.
int refusals(engine::Runtime& runtime) {
    int count = 0;
    for (const std::string& notice : runtime.takeNotices())
        count += notice.rfind(kRefused, 0) == 0 ? 1 : 0;
    return count;
}

// Broke: a second tab took changes of words and settings, showed them, and dropped them
// without a word when it took over writing.
TEST_F(StoreFollower, TheTypingScreensSettingsAreRefusedUntilTheCopyMayWrite) {
    prefs.values = {{storedKeys::keyboardSelect, "F"}, {storedKeys::keyboardSecondSelect, "Q"}};
    prefs.followsOther = true;
    start();
    play("orta", 0);
    const std::map<std::string, std::string> before = prefs.values;
    const bool onScreenKeys = game().mainKeyboardPanel->activeInScene();
    rt().takeNotices();
    for (const char* control : {"keyboardSelectQ", "keyboardSecondSelectToggle", "otgToggle"}) {
        app->tap(std::string("TopMenu/GameMenu/") + control);
        EXPECT_EQ(refusals(rt()), 1) << control;
        EXPECT_EQ(prefs.values, before) << control;
    }
    EXPECT_EQ(game().keyboardSecondSelectText->text(), "Q");
    EXPECT_EQ(game().mainKeyboardPanel->activeInScene(), onScreenKeys);

    prefs.followsOther = false;  // the writing copy has closed
    app->tap("TopMenu/GameMenu/keyboardSelectQ");
    app->tap("TopMenu/GameMenu/keyboardSecondSelectToggle");
    EXPECT_EQ(refusals(rt()), 0);
    EXPECT_EQ(prefs.values.at(storedKeys::keyboardSelect), "Q");
    EXPECT_EQ(prefs.values.at(storedKeys::keyboardSecondSelect), "F");
}

TEST_F(StoreFollower, OwnWordsCannotBeAddedOrDeletedUntilTheCopyMayWrite) {
    prefs.values[storedKeys::ownWords] = "EV|SU";
    prefs.followsOther = true;
    start();
    choose("kelimeleriSenBelirle");
    rt().takeNotices();

    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    EXPECT_EQ(refusals(rt()), 1);
    EXPECT_FALSE(list().entersWord());
    tapObject(*list().cells()[0]->object().findChild("deleteButton"));
    EXPECT_EQ(refusals(rt()), 1);
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "EV|SU");
    EXPECT_EQ(list().cells().size(), 2u);
    EXPECT_FALSE(list().undoDeletePanel->activeInScene());

    prefs.followsOther = false;
    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    ASSERT_TRUE(list().entersWord());
    typeOnScreen("ok");
    list().OnClickSaveWord();
    tapObject(*list().cells()[0]->object().findChild("deleteButton"));
    EXPECT_EQ(refusals(rt()), 0);
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "SU|ok");
}

}  // namespace
