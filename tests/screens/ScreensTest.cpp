#include <tuple>

#include "ads/InterstitialAds.h"
#include "ads/VideoAds.h"
#include "content/StoredKeys.h"
#include "screens/Theme.h"
#include "screens/TopMenu.h"
#include "tests/support/AppFixture.h"

namespace {

using Screens = AppFixture;

std::vector<std::string> shownScreens() {
    std::vector<std::string> shown;
    if (MainMenu::Instance->shown()) shown.push_back("MainMenu");
    if (WaitMenu::Instance->shown()) shown.push_back("WaitMenu");
    if (LevelMenu::Instance->shown()) shown.push_back("LevelMenu");
    if (GameMenu::Instance->shown()) shown.push_back("GameMenu");
    if (EndGameMenu::Instance->shown()) shown.push_back("EndGameMenu");
    return shown;
}
using Shown = std::vector<std::string>;

TEST_F(Screens, StartUpShowsOnlyTheMainMenuWithEveryInstanceAndTheDefaults) {
    EXPECT_EQ(shownScreens(), Shown{"MainMenu"});
    EXPECT_NE(TopMenu::Instance, nullptr);
    EXPECT_NE(InterstitialAds::Instance, nullptr);
    EXPECT_NE(VideoAds::Instance, nullptr);
    EXPECT_EQ(prefs.values.at(storedKeys::keyboardSelect), "F");
    EXPECT_EQ(prefs.values.at(storedKeys::keyboardSecondSelect), "Q");
    EXPECT_EQ(prefs.values.count(storedKeys::keyboardSelectOTG), 0u);
    EXPECT_EQ(game().keyboardSelectImageList[0]->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(game().keyboardSelectImageList[1]->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(game().keyboardSecondSelectText->text(), "Q");  // the layout taken
    EXPECT_EQ(game().keyboardSelectText->text(), "Fiziksel Klavye");
    EXPECT_FALSE(game().isFOTGSecond);
    EXPECT_FALSE(game().isOTG);
    EXPECT_TRUE(list().backButton->activeSelf());

    // Stored choices survive a restart; the defaults never overwrite them.
    prefs.values[storedKeys::keyboardSelect] = "Q";
    prefs.values[storedKeys::keyboardSecondSelect] = "F";
    prefs.values[storedKeys::keyboardSelectOTG] = "OTG";
    start();
    EXPECT_EQ(prefs.values.at(storedKeys::keyboardSelect), "Q");
    EXPECT_EQ(game().keyboardSelectImageList[1]->color, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(game().isFOTGSecond);
    EXPECT_TRUE(game().isOTG);
    EXPECT_EQ(game().keyboardSelectText->text(), "Sanal Klavye");
    EXPECT_TRUE(list().backButton->activeSelf());  // kept in every mode
}

TEST_F(Screens, ChoosingACategoryWaitsThenFadesTheListInWithTheCategoryPicture) {
    for (bool development : {false, true}) {
        start(development);
        const float wait = development ? 0.2f : 1.4f;
        app->tap("TopMenu/MainMenu/sayilar");
        EXPECT_EQ(MainMenu::Instance->selectLevel, "sayilar");
        EXPECT_EQ(WaitMenu::Instance->image->picture, WaitMenu::Instance->spriteArray[4]);
        EXPECT_EQ(shownScreens(), (Shown{"MainMenu", "WaitMenu", "LevelMenu"}));
        const float listOpacity = list().group->opacity;
        app->advance(wait - 0.05f);
        EXPECT_FLOAT_EQ(list().group->opacity, listOpacity);  // the fade-in waits
        EXPECT_TRUE(WaitMenu::Instance->shown());
        app->advance(0.35f);
        EXPECT_EQ(shownScreens(), Shown{"LevelMenu"});
        EXPECT_FLOAT_EQ(list().group->opacity, 1);
        ASSERT_EQ(list().cells().size(), 7u);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(list().cells()[static_cast<size_t>(i)]->numberText->text(),
                      std::to_string(i + 1));
        }
    }
    const std::vector<std::pair<std::string, int>> pictures = {
        {"orta", 0},      {"ust", 1},        {"alt", 2},
        {"alistirma", 0}, {"buyukKucuk", 3}, {"kelimeleriSenBelirle", 0}};
    for (const auto& [category, element] : pictures) {
        start(true);
        app->tap("TopMenu/MainMenu/" + category);
        EXPECT_EQ(WaitMenu::Instance->image->picture, WaitMenu::Instance->spriteArray[element])
            << category;
    }
}

// Broke: with Q chosen the wait screen showed the F layout's letters on its keyboard.
TEST_F(Screens, TheWaitScreensKeyboardIsInTheChosenLayout) {
    const auto litCaptions = [] {
        std::string lit;
        for (const engine::PictureShape& shape : WaitMenu::Instance->image->picture->shapes) {
            if (shape.color == theme::accent) lit += shape.caption + " ";
        }
        return lit;
    };
    prefs.values[storedKeys::keyboardSelect] = "Q";
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"orta", "A S D F G H J K L Ş İ , "},
        {"alt", "Z X C V B N M Ö Ç . "},
        {"buyukKucuk", "Ww Dd Ff Jj İi ⇧ ⇧ "},
        {"sayilar", "1 2 3 4 5 6 7 8 9 0 "}};
    for (const auto& [category, lit] : expected) {
        start(true);
        app->tap("TopMenu/MainMenu/" + category);
        EXPECT_EQ(litCaptions(), lit) << category;
    }
    prefs.values[storedKeys::keyboardSelect] = "F";
    start(true);
    app->tap("TopMenu/MainMenu/orta");
    EXPECT_EQ(litCaptions(), "U İ E A Ü T K M L Y Ş X ");
}

// Broke: a tap after a still screen (no frames, as when the real loop sleeps) or at the
// end of a long press started the wait from the last frame's clock, so the list came at
// once and the wait screen was never seen.
TEST_F(Screens, TheWaitCountsFromTheTapAfterAStillScreenOrALongPress) {
    for (const bool longPress : {false, true}) {
        start();
        app->advance(0.5f);
        if (longPress) {
            app->pointerDown("TopMenu/MainMenu/orta");
            app->wait(1.2f);
            app->pointerUp("TopMenu/MainMenu/orta");
        } else {
            app->wait(3);
            app->tap("TopMenu/MainMenu/orta");
        }
        app->advance(1.35f);
        EXPECT_EQ(shownScreens(), (Shown{"WaitMenu", "LevelMenu"})) << longPress;
        EXPECT_FLOAT_EQ(WaitMenu::Instance->group->opacity, 1) << longPress;
        app->advance(0.35f);
        EXPECT_EQ(shownScreens(), Shown{"LevelMenu"}) << longPress;
        EXPECT_FLOAT_EQ(list().group->opacity, 1) << longPress;
    }
}

TEST_F(Screens, PracticeWordsGoStraightToTyping) {
    choose("alistirma");
    EXPECT_EQ(shownScreens(), Shown{"GameMenu"});
    EXPECT_EQ(loop().levelI, 0);
    EXPECT_TRUE(list().cells().empty());
    EXPECT_FALSE(shownText().empty());
}

TEST_F(Screens, ACellOpensItsLevelAndResultsLeadToRepeatAndNext) {
    choose("ust");
    ASSERT_EQ(list().cells().size(), 11u);
    tapObject(list().cells()[4]->object());
    EXPECT_EQ(loop().levelI, 4);
    app->advance(0.3f);
    EXPECT_EQ(shownScreens(), Shown{"GameMenu"});
    EXPECT_EQ(shownText(), "IF IG IĞ II IO ID IR IN IH IP");
    EXPECT_TRUE(list().cells().empty());

    typeOnScreen("IF IG IĞ II IO ID IR IN IH IF");  // the last key is wrong
    EXPECT_EQ(shownScreens(), (Shown{"GameMenu", "EndGameMenu"}));
    EXPECT_EQ(results().trueText->text(), "28");
    EXPECT_EQ(results().sumText->text(), "29");
    EXPECT_EQ(results().rateText->text(), "%97");
    EXPECT_TRUE(results().nextButton->interactable);

    app->tap("TopMenu/EndGameMenu/repeatButton");
    EXPECT_EQ(loop().levelI, 4);
    EXPECT_EQ(loop().boxes().size(), 1u);
    app->advance(0.3f);
    EXPECT_EQ(shownScreens(), Shown{"GameMenu"});

    loop().levelI = 10;
    loop().levelLoad();
    judge(shownText());
    EXPECT_TRUE(results().nextButton->interactable);  // it leads on to the next lesson
    results().OnClickNext();                          // as Enter on a physical keyboard would
    EXPECT_EQ(MainMenu::Instance->selectLevel, "alt");
    EXPECT_EQ(loop().advertMoves(), 0);  // not a move to the next level
}

TEST_F(Screens, CloseLeadsToTheListOrToTheMainMenuByCategory) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"orta", "LevelMenu"},
        {"alistirma", "MainMenu"},
        {"buyukKucuk", "MainMenu"},
        {"sayilar", "LevelMenu"},
        {"kelimeleriSenBelirle", "LevelMenu"}};
    prefs.values[storedKeys::ownWords] = "EV";
    for (const auto& [category, destination] : cases) {
        start();
        play(category, 0);
        app->tap("TopMenu/GameMenu/closeButton");
        app->advance(0.3f);
        EXPECT_EQ(shownScreens(), Shown{destination}) << category;
        // The keyboard holder went with the list and comes back with the typing screen.
        if (destination == "LevelMenu") {
            EXPECT_EQ(game().mainKeyboardParent->parent(), list().wordKeyboardPanel);
        }
    }
}

TEST_F(Screens, PanelsFollowTheCategoryAndThePhysicalKeyboardMode) {
    const std::vector<std::tuple<std::string, bool, bool, bool, std::string>> cases = {
        // category, main, shift, digits, a key that shows
        {"orta", true, false, false, "K"},
        {"buyukKucuk", true, true, false, "a"},
        {"sayilar", false, false, true, "5"},
    };
    for (const auto& [category, main, shift, digits, key] : cases) {
        start();
        play(category, 0);
        EXPECT_EQ(game().mainKeyboardPanel->activeInScene(), main) << category;
        EXPECT_EQ(game().shiftGroupPanel->activeInScene(), shift) << category;
        EXPECT_EQ(game().numberKeyboardPanel->activeInScene(), digits) << category;
        EXPECT_NE(keyCell(key), nullptr) << category;
        EXPECT_FLOAT_EQ(game().mainTextRect->rect.anchoredPosition.y, 310);
        EXPECT_EQ(game().mainKeyboardParent->parent(), &game().object());

        app->tap("TopMenu/GameMenu/otgToggle");
        EXPECT_EQ(prefs.values.at(storedKeys::keyboardSelectOTG), "OTG");
        // The keyboard stays as a map of the layout, in upper case and deaf to pointers.
        EXPECT_EQ(game().mainKeyboardPanel->activeInScene(), main) << category;
        EXPECT_FALSE(game().shiftGroupPanel->activeInScene()) << category;
        EXPECT_EQ(game().numberKeyboardPanel->activeInScene(), digits) << category;
        EXPECT_FALSE(game().labelTextParent->activeInScene());
        EXPECT_FLOAT_EQ(game().mainTextRect->rect.anchoredPosition.y, 310);
        const std::string upper = key == "a" ? "A" : key;
        ASSERT_NE(keyCell(upper), nullptr) << category;
        tapObject(keyCell(upper)->object());
        EXPECT_EQ(loop().judgedCount(), 0) << category;

        app->tap("TopMenu/GameMenu/keyboardMap/keyboardMapToggle");
        EXPECT_EQ(prefs.values.at(storedKeys::keyboardMap), "0");
        EXPECT_FALSE(game().mainKeyboardPanel->activeInScene());
        EXPECT_FALSE(game().numberKeyboardPanel->activeInScene());
        EXPECT_TRUE(game().labelTextParent->activeInScene());
        EXPECT_FLOAT_EQ(game().mainTextRect->rect.anchoredPosition.y, 90);
        app->tap("TopMenu/GameMenu/keyboardMap/keyboardMapToggle");
        EXPECT_EQ(game().mainKeyboardPanel->activeInScene(), main);
        app->tap("TopMenu/GameMenu/otgToggle");
        EXPECT_EQ(prefs.values.at(storedKeys::keyboardSelectOTG), "");
        EXPECT_EQ(game().mainKeyboardPanel->activeInScene(), main);
    }
}

TEST_F(Screens, QLabelsFollowTheLayoutControlAndShiftIsAHeldModifier) {
    play("orta", 0);
    app->tap("TopMenu/GameMenu/keyboardSelectQ");
    EXPECT_EQ(prefs.values.at(storedKeys::keyboardSelect), "Q");
    EXPECT_EQ(shownText(), "JJJ FFF KKK DDD LLL SSS ŞŞŞ AAA İİİ GGG HHH");
    buttonCell* a = nullptr;
    for (buttonCell* cell : game().buttonCellList) {
        if (cell->fKeyKeep == "A") a = cell;
    }
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->key, "F");
    EXPECT_EQ(a->text->text(), "F");

    start();
    play("buyukKucuk", 0);
    EXPECT_EQ(shownText(), "Fff Hhh Ddd Jjj Sss Kkk");  // Q chosen and stored
    std::vector<buttonCell*> shifts;
    for (buttonCell* cell : game().buttonCellList) {
        if (cell->key == "shift" && cell->object().activeInScene()) shifts.push_back(cell);
    }
    ASSERT_EQ(shifts.size(), 2u);
    EXPECT_NE(keyCell("f"), nullptr);
    pointerDown(shifts[0]->object(), 1);
    pointerDown(shifts[1]->object(), 2);
    pressKey("F");  // sent as typed while shift is held
    EXPECT_EQ(loop().rightCount(), 1);
    pointerUp(shifts[1]->object(), 2);  // either release turns the keys lower case
    EXPECT_NE(keyCell("f"), nullptr);
    EXPECT_EQ(keyCell("F"), nullptr);
    pressKey("f");
    EXPECT_EQ(loop().rightCount(), 2);
    pointerUp(shifts[0]->object(), 1);
    EXPECT_EQ(loop().judgedCount(), 2);  // shift itself never reaches the exercise
}

// Broke: with Q chosen the key-row cards still named the F layout's keys.
TEST_F(Screens, KeyRowCardsNameTheirKeysInTheChosenLayout) {
    const auto samples = [&] {
        app->frame();
        std::vector<std::string> shown;
        for (const char* card : {"orta", "ust", "alt", "alistirma"}) {
            shown.push_back(app->object(std::string("TopMenu/MainMenu/") + card)
                                .findChild("sample")
                                ->get<engine::Label>()
                                ->text());
        }
        return shown;
    };
    using Texts = std::vector<std::string>;
    EXPECT_EQ(samples(), (Texts{"U İ E A", "F G Ğ I", "J Ö V C", "ELMA"}));
    play("orta", 0);
    app->tap("TopMenu/GameMenu/keyboardSelectQ");
    app->tap("TopMenu/GameMenu/closeButton");
    app->advance(0.5f);
    app->tap("TopMenu/LevelMenu/backButton");
    app->advance(0.5f);
    ASSERT_TRUE(MainMenu::Instance->shown());
    EXPECT_EQ(samples(), (Texts{"A S D F", "Q W E R", "Z X C V", "ELMA"}));
    start();  // the stored choice
    EXPECT_EQ(samples(), (Texts{"A S D F", "Q W E R", "Z X C V", "ELMA"}));
}

TEST_F(Screens, BackKeyActsByTheScreenInViewAfterTheDebounce) {
    app->advance(0.1f);
    app->tapBack();
    app->frame();  // the first 0.15 s of the clock: nothing
    EXPECT_EQ(shownScreens(), Shown{"MainMenu"});
    EXPECT_FALSE(app->quitRequested());

    prefs.values[storedKeys::ownWords] = "EV|OKUL";
    start();
    app->advance(0.2f);
    app->tap("TopMenu/MainMenu/kelimeleriSenBelirle");
    app->tapBack();
    app->frame();  // the wait screen: nothing
    EXPECT_EQ(shownScreens(), (Shown{"MainMenu", "WaitMenu", "LevelMenu"}));
    app->advance(2);
    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    EXPECT_TRUE(list().wordKeyboardPanel->activeSelf());
    app->tapBack();
    app->frame();  // the word entry closes first
    EXPECT_FALSE(list().wordKeyboardPanel->activeSelf());
    EXPECT_EQ(shownScreens(), Shown{"LevelMenu"});
    app->advance(0.2f);
    tapObject(list().cells()[0]->object());
    app->advance(0.3f);
    judge("EV");
    app->advance(0.2f);
    app->tapBack();
    app->frame();  // the results screen: nothing
    EXPECT_EQ(shownScreens(), (Shown{"GameMenu", "EndGameMenu"}));
    app->tap("TopMenu/EndGameMenu/repeatButton");
    app->advance(0.3f);
    app->tapBack();
    app->frame();
    EXPECT_EQ(shownScreens(), (Shown{"LevelMenu", "GameMenu"}));  // closing, still shown
    app->advance(0.3f);

    // Held down, the key acts once: it closes the list; the next press quits.
    app->holdBack(true);
    app->advance(0.5f);
    EXPECT_EQ(shownScreens(), Shown{"MainMenu"});
    EXPECT_FALSE(app->quitRequested());
    app->holdBack(false);
    app->frame();
    app->tapBack();
    app->frame();
    EXPECT_TRUE(app->quitRequested());
}

// Broke: holding back on the typing screen closed it twice while it faded out, and the
// level list then showed every cell twice.
TEST_F(Screens, BackHeldOnTheTypingScreenOpensTheListWithOneCellPerLevel) {
    prefs.values[storedKeys::ownWords] = "EV|OKUL";
    start();
    play("kelimeleriSenBelirle", 1);
    app->advance(0.2f);
    app->holdBack(true);
    app->advance(0.2f);
    app->holdBack(false);
    app->advance(0.5f);
    EXPECT_EQ(shownScreens(), Shown{"LevelMenu"});
    ASSERT_EQ(list().cells().size(), 2u);
    tapObject(*list().cells()[0]->object().findChild("deleteButton"));
    EXPECT_EQ(prefs.values[storedKeys::ownWords], "OKUL");
    ASSERT_EQ(list().cells().size(), 1u);
    EXPECT_EQ(list().cells()[0]->wordText->text(), "OKUL");
}

TEST_F(Screens, PhysicalKeyboardMapsQToFByKeyPositionAndDropsTheRest) {
    prefs.values[storedKeys::keyboardSelectOTG] = "OTG";
    start();
    play("orta", 0);  // KKK AAA ...
    rt().clearLog();
    app->type("JJJ-\r\b?\t FF");  // with Shift held for the capitals, as the text is upper case
    app->frame();
    EXPECT_EQ(loop().judgedCount(), 6);
    EXPECT_EQ(loop().rightCount(), 6);
    EXPECT_EQ(judgedGiven(), "KKK AA");
    // Broke: every mapped key, the student's own words included, was written to the log.
    EXPECT_TRUE(rt().logLines().empty());

    const std::vector<std::pair<std::string, std::string>> mapped = {
        {"a", "u"}, {"A", "U"}, {",", "x"}, {";", "X"}, {".", ","}, {"ç", "."}};
    for (const auto& [typed, judged] : mapped) {
        const int before = loop().judgedCount();
        app->type(typed);
        app->frame();
        // The exercise judged the character of the chosen layout.
        EXPECT_EQ(loop().judgedCount(), before + 1) << typed;
        ASSERT_FALSE(loop().measuredLevel().keys.empty());
        EXPECT_EQ(loop().measuredLevel().keys.back().given, judged) << typed;
    }
    EXPECT_TRUE(rt().logLines().empty());

    // With the physical layout set to F, characters are taken as they come.
    app->tap("TopMenu/GameMenu/keyboardSecondSelectToggle");
    EXPECT_TRUE(game().isFOTGSecond);
    EXPECT_EQ(game().keyboardSecondSelectText->text(), "F");
    loop().levelLoad();
    rt().clearLog();
    app->type("KKK AAA MMM EEE LLL İİİ YYY UUU ŞŞŞ ÜÜÜ TTT");
    app->frame();
    EXPECT_TRUE(rt().logLines().empty());
    EXPECT_EQ(results().rateText->text(), "%100");
    app->type("\r\n");  // one Enter, one move
    app->frame();
    EXPECT_EQ(loop().levelI, 1);
}

// Broke: Enter at the last level moved to no level and counted an advert; a second
// Enter, a CR and LF in one frame, or a second click within the fade-out moved twice; and
// a click on the layout control of the closing typing screen took the keyboard away from
// the word entry that was opening.
TEST_F(Screens, AClosingScreenTakesNoInputAndEnterMovesOnlyWhereNextWould) {
    prefs.values[storedKeys::keyboardSelectOTG] = "OTG";
    prefs.values[storedKeys::keyboardSecondSelect] = "F";
    start();
    play("sayilar", 0);
    for (const std::string& enters : {std::string("\r\n"), std::string("\r|\r")}) {
        const int32_t level = loop().levelI;
        const int32_t moves = loop().advertMoves();
        judge(shownText());
        ASSERT_TRUE(results().shown());
        for (const std::string& frame : {enters.substr(0, 2), enters.substr(2)}) {
            app->type(frame == "|" ? "" : frame);
            app->frame();
        }
        EXPECT_EQ(loop().levelI, level + 1) << enters.size();
        EXPECT_EQ(loop().advertMoves(), moves + 1);
        app->advance(0.3f);
    }
    judge(shownText());
    app->advance(0.3f);
    app->tap("TopMenu/EndGameMenu/nextButton");
    app->tap("TopMenu/EndGameMenu/nextButton");
    EXPECT_EQ(loop().levelI, 3);
    EXPECT_EQ(loop().advertMoves(), 3);
    app->advance(0.3f);

    loop().levelI = static_cast<int32_t>(loop().levelDictionary.at("sayilar").size()) - 1;
    loop().levelLoad();
    judge(shownText());
    app->type("\r");
    app->frame();
    app->advance(0.3f);
    EXPECT_EQ(loop().advertMoves(), 3);
    EXPECT_EQ(MainMenu::Instance->selectLevel, "kelimeleriSenBelirle");  // the next lesson
    EXPECT_FALSE(results().shown());

    prefs.values[storedKeys::keyboardSelectOTG] = "";
    prefs.values[storedKeys::ownWords] = "EV";
    start();
    play("kelimeleriSenBelirle", 0);
    app->tap("TopMenu/GameMenu/closeButton");
    app->tap("TopMenu/GameMenu/keyboardSelectQ");
    EXPECT_EQ(prefs.values.at(storedKeys::keyboardSelect), "F");
    app->advance(0.3f);
    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    EXPECT_EQ(game().mainKeyboardParent->parent(), list().wordKeyboardPanel);
    EXPECT_NE(keyCell("a"), nullptr);
}

// Broke: a Q keyboard was mapped to F whatever layout was chosen, so with Q chosen every
// key was judged wrong, and an F keyboard was never mapped to Q.
TEST_F(Screens, PhysicalKeysAreMappedFromTheKeyboardsLayoutToTheChosenOne) {
    struct Case {
        const char* chosen;
        const char* physical;
        std::string typed;   // the key that carries the shown "K" (F) or "J" (Q)
        const char* judged;  // the character the typed key is judged as
        const char* hint;
    };
    const Case cases[] = {
        {"F", "Q", "J", "K", "Klavyen Q düzeninde sayılıyor; F düzenindeyse"},
        {"F", "F", "K", "K", "Klavyen F düzeninde sayılıyor; Q düzenindeyse"},
        {"Q", "Q", "J", "J", "Klavyen Q düzeninde"},
        {"Q", "F", "K", "J", "Klavyen F düzeninde"},
    };
    for (const Case& c : cases) {
        prefs.values = {{storedKeys::keyboardSelect, c.chosen},
                        {storedKeys::keyboardSecondSelect, c.physical},
                        {storedKeys::keyboardSelectOTG, "OTG"}};
        start();
        play("orta", 0);
        rt().clearLog();
        app->type(c.typed + "ş");  // a second key, always wrong here
        app->frame();
        const std::string pairing = std::string(c.chosen) + " on " + c.physical;
        EXPECT_EQ(loop().rightCount(), 1) << pairing;
        EXPECT_EQ(loop().judgedCount(), 2) << pairing;
        EXPECT_EQ(loop().measuredLevel().keys.at(0).given, c.judged) << pairing;
        EXPECT_TRUE(rt().logLines().empty()) << pairing;
        EXPECT_EQ(game().keyboardSecondSelectText->text(), c.physical) << pairing;
        EXPECT_NE(game().physicalLayoutHint->text().find(c.hint), std::string::npos) << pairing;
    }
}

TEST_F(Screens, OwnWordsAreAddedDeletedRenumberedAndStored) {
    choose("kelimeleriSenBelirle");
    EXPECT_TRUE(list().wordEntryPanel->activeSelf());
    EXPECT_TRUE(list().cells().empty());
    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    typeOnScreen("kalem");
    EXPECT_EQ(list().wordInput->text(), "kalem");
    list().OnClickSaveWord();
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "kalem");
    EXPECT_EQ(list().wordInput->text(), "");
    EXPECT_TRUE(list().wordKeyboardPanel->activeSelf());
    list().OnClickSaveWord();  // an empty field saves nothing
    EXPECT_EQ(list().cells().size(), 1u);

    for (const std::string word : {"İı", "ev ", "su"}) {
        list().wordInput->setText(word);
        list().OnClickSaveWord();
    }
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "kalem|İı|ev |su");
    ASSERT_EQ(list().cells().size(), 4u);
    EXPECT_EQ(list().cells()[2]->wordText->text(), "ev ");
    tapObject(*list().cells()[1]->object().findChild("deleteButton"));
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "kalem|ev |su");
    ASSERT_EQ(list().cells().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list().cells()[static_cast<size_t>(i)]->numberText->text(),
                  std::to_string(i + 1));
        EXPECT_EQ(list().cells()[static_cast<size_t>(i)]->level, i);
    }
    EXPECT_EQ(list().cells()[1]->wordText->text(), "ev ");

    // Backspace and typing from the on-screen keys edit the field.
    typeOnScreen("ab");
    pressKey("back");
    EXPECT_EQ(list().wordInput->text(), "a");

    start();
    choose("kelimeleriSenBelirle");
    ASSERT_EQ(list().cells().size(), 3u);
    tapObject(list().cells()[1]->object());
    app->advance(0.3f);
    EXPECT_EQ(shownText(), "ev");  // played without its trailing space
}

// Broke: a word of spaces was saved and played as a level that took no key; a cell
// chosen during word entry opened the typing screen without its keyboard; with a
// physical keyboard word entry showed two lone shift keys; an empty list said nothing.
TEST_F(Screens, WordEntryKeepsTheUserOutOfTrapsAndSaysWhatToDo) {
    prefs.values[storedKeys::ownWords] = "  ";  // stored by an earlier version
    start();
    choose("kelimeleriSenBelirle");
    EXPECT_FALSE(list().emptyListHint->activeSelf());
    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    typeOnScreen("   ");
    list().OnClickSaveWord();
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "  ");
    rt().takeNotices();
    tapObject(list().cells()[0]->object());
    EXPECT_EQ(rt().takeNotices().size(), 1u);
    app->advance(0.3f);
    EXPECT_EQ(shownScreens(), Shown{"LevelMenu"});
    tapObject(*list().cells()[0]->object().findChild("deleteButton"));
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "");
    EXPECT_TRUE(list().emptyEntryHint->activeInScene());  // word entry is open

    list().wordInput->setText("");
    typeOnScreen("ev");
    list().OnClickSaveWord();
    EXPECT_FALSE(list().emptyListHint->activeSelf());
    typeOnScreen("ka");
    tapObject(list().cells()[0]->object());
    app->advance(0.3f);
    EXPECT_EQ(shownScreens(), Shown{"GameMenu"});
    EXPECT_EQ(game().mainKeyboardParent->parent(), &game().object());
    pressKey("e");
    EXPECT_EQ(loop().rightCount(), 1);
    EXPECT_EQ(list().wordInput->text(), "ka");  // the half-typed word stays

    app->tap("TopMenu/GameMenu/otgToggle");
    app->tap("TopMenu/GameMenu/closeButton");
    app->advance(0.3f);
    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    EXPECT_TRUE(list().physicalEntryHint->activeInScene());
    for (buttonCell* cell : game().buttonCellList) {
        EXPECT_FALSE(cell->object().activeInScene()) << cell->key;
    }
}

TEST_F(Screens, PhysicalKeyboardEditsAndSavesWordsOnTheList) {
    prefs.values[storedKeys::keyboardSelectOTG] = "OTG";
    start();
    choose("kelimeleriSenBelirle");
    EXPECT_FALSE(game().mainKeyboardPanel->activeInScene());
    app->type("evx\b\r");  // Q keyboard: e v x map to ğ c ö; Backspace erases the ö
    app->frame();
    EXPECT_EQ(prefs.values.at(storedKeys::ownWords), "ğc");
    app->type("\r");  // nothing to save
    app->frame();
    EXPECT_EQ(list().cells().size(), 1u);

    start();
    choose("orta");
    app->type("abc");  // another category's list takes no typed characters
    app->frame();
    EXPECT_EQ(list().wordInput->text(), "");
}

TEST_F(Screens, QuickBackPressesAndATapNeverLeaveTheWindowEmpty) {
    // The list closed twice during its fade, then reopened by a category tap: the end
    // of the second close hid it again, and with it the last screen in view.
    choose("orta");
    list().OnClickClose();
    app->advance(0.15f);
    list().OnClickClose();
    app->advance(0.05f);
    MainMenu::Instance->mainOnClick("ust");
    app->advance(3);
    EXPECT_EQ(shownScreens(), Shown{"MainMenu"});
    EXPECT_FLOAT_EQ(MainMenu::Instance->group->opacity, 1);
}

}  // namespace
