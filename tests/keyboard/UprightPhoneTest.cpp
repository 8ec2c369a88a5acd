// An upright phone plays every category on the on-screen keys, tapped where they are
// drawn: capitals with shift held by a second finger.

#include <string>

#include "tests/support/AppFixture.h"

namespace {

class UprightPhone : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        app->scene().setWindowSize({412, 915});
    }

    // Types a unit on the keys in view: the key that sends it, or shift held by a second
    // pointer and then the key.
    void typeUnit(const std::string& unit) {
        if (keyCell(unit) == nullptr) {
            buttonCell* shift = keyCell("shift");
            ASSERT_NE(shift, nullptr) << "no key for '" << unit << "' and no shift";
            pointerDown(shift->object(), 1);
            pressKey(unit);
            pointerUp(shift->object(), 1);
        } else {
            pressKey(unit);
        }
    }

    // Plays the level on view to its end; every key is judged right.
    void playToTheEnd() {
        const std::string text = loop()
                                     .levelDictionary.at(MainMenu::Instance->selectLevel)
                                     .at(static_cast<size_t>(loop().levelI));
        const auto units = engine::utf8::units(shownText());
        ASSERT_FALSE(units.empty()) << text;
        for (size_t i = 0; i < units.size(); ++i) {
            typeUnit(units[i]);
            if (i + 1 < units.size()) {
                ASSERT_EQ(loop().rightCount(), static_cast<int>(i + 1))
                    << "'" << units[i] << "' of " << shownText();
            }
        }
        if (results().shown()) {
            EXPECT_EQ(results().rateText->text(), "%100");
        }
    }
};

TEST_F(UprightPhone, EveryCategoryPlaysOnTheOnScreenKeys) {
    for (const char* category : {"orta", "ust", "alt", "alistirma", "buyukKucuk", "sayilar"}) {
        SCOPED_TRACE(category);
        play(category, 0);
        ASSERT_TRUE(game().shown());
        playToTheEnd();
        app->advance(0.5f);
        if (results().shown()) app->tap("TopMenu/EndGameMenu/repeatButton");
        app->advance(0.5f);
        app->tap("TopMenu/GameMenu/closeButton");
        app->advance(0.5f);
        if (list().shown()) app->tap("TopMenu/LevelMenu/backButton");
        app->advance(0.5f);
    }

    // The user's own words: one typed on the word-entry keys, saved, then played.
    choose("kelimeleriSenBelirle");
    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    app->frame();
    for (const std::string& unit : engine::utf8::units("Kalem")) typeUnit(unit);
    EXPECT_EQ(list().wordInput->text(), "Kalem");
    app->tap("TopMenu/LevelMenu/wordEntryPanel/saveWordButton");
    app->advance(0.5f);
    ASSERT_EQ(list().cells().size(), 1u);
    tapObject(list().cells()[0]->object());
    app->advance(0.5f);
    ASSERT_TRUE(game().shown());
    playToTheEnd();
    EXPECT_TRUE(results().shown());
}

}  // namespace
