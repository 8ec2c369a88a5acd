#include <string>

#include "content/StoredKeys.h"
#include "tests/support/AppFixture.h"

namespace {

using ShiftAndBackKeys = AppFixture;

constexpr int kRightMouseButton = -3;
constexpr int kFinger = 1;

bool drawnPressed(buttonCell& cell) {
    return cell.object().get<engine::Button>()->pressed();
}

// Broke: a mouse click on shift let it go at once, so the letter clicked after it came
// out small and was judged wrong.
TEST_F(ShiftAndBackKeys, AClickOnShiftMakesTheNextLetterACapital) {
    play("buyukKucuk", 0);  // "Aaa Ttt ..."
    buttonCell* shift = keyCell("shift");
    ASSERT_NE(shift, nullptr);
    tapObject(shift->object());
    EXPECT_TRUE(shift->latched());
    EXPECT_TRUE(drawnPressed(*shift));
    pressKey("A");
    EXPECT_EQ(loop().rightCount(), 1);
    EXPECT_FALSE(shift->latched());
    EXPECT_FALSE(drawnPressed(*shift));
    pressKey("a");
    EXPECT_EQ(loop().rightCount(), 2);

    // A second click lets it go; a finger lets it go as it lifts.
    tapObject(shift->object());
    tapObject(shift->object());
    EXPECT_FALSE(shift->latched());
    EXPECT_NE(keyCell("a"), nullptr);
    tapObject(shift->object(), kFinger);
    EXPECT_FALSE(shift->latched());
    EXPECT_NE(keyCell("a"), nullptr);

    // Held with one mouse button while another clicks, it goes up with its button.
    pointerDown(shift->object(), kRightMouseButton);
    pressKey("A");
    EXPECT_NE(keyCell("A"), nullptr);
    pointerUp(shift->object(), kRightMouseButton);
    EXPECT_FALSE(shift->latched());
    EXPECT_NE(keyCell("a"), nullptr);
    EXPECT_EQ(loop().rightCount(), 2);  // "A" where "a" was shown

    // A new level starts with shift up.
    tapObject(shift->object());
    loop().levelLoad();
    EXPECT_FALSE(shift->latched());
    EXPECT_NE(keyCell("a"), nullptr);
}

// Broke: the back key of a level was judged as a wrong key and moved the level on.
TEST_F(ShiftAndBackKeys, BackIsOutOfUseInALevelAndEditsTheWordOnTheList) {
    for (const std::string category : {"orta", "sayilar"}) {
        start();
        play(category, 0);
        buttonCell* back = keyCell("back");
        ASSERT_NE(back, nullptr) << category;
        EXPECT_FALSE(back->object().get<engine::Button>()->interactable) << category;
        tapObject(back->object());
        EXPECT_EQ(loop().judgedCount(), 0) << category;
        EXPECT_EQ(loop().boxes().size(), 1u) << category;
    }

    start();
    choose("kelimeleriSenBelirle");
    app->tap("TopMenu/LevelMenu/wordEntryPanel/addWordButton");
    buttonCell* back = keyCell("back");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->object().get<engine::Button>()->interactable);
    tapObject(keyCell("shift")->object());
    typeOnScreen("Ev");
    pressKey("back");
    EXPECT_EQ(list().wordInput->text(), "E");
}

}  // namespace
