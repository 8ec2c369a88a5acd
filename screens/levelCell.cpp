/*
 * Fills one cell of the level list and passes its clicks on to LevelMenu. onCreate() connects the
 * buttons, and setLevel() can later give the same cell another level; the handlers read level at
 * the moment of the click, so they need no new connection.
 */
#include "screens/levelCell.h"

#include "content/LevelGoals.h"
#include "engine/Object.h"
#include "exercise/GameLoop.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/Theme.h"
#include "screens/goals/LevelGoalsShown.h"

void levelCell::findParts() {
    // Always from this cell's own children: a copy must not keep its template's labels.
    engine::Object* number = object().findChild("numberText");
    numberText = number != nullptr ? number->get<engine::Label>() : nullptr;
    engine::Object* word = object().findChild("wordText");
    wordText = word != nullptr ? word->get<engine::Label>() : nullptr;
    engine::Object* stars = object().findChild("starsText");
    starsText = stars != nullptr ? stars->get<engine::Label>() : nullptr;
}

void levelCell::onCreate() {
    findParts();
    if (auto* main = object().get<engine::Button>()) main->onClick = [this] { OnClickMain(); };
    // The delete button is optional, and a cell without one simply gets no handler for it.
    if (engine::Object* remove = object().findChild("deleteButton")) {
        if (auto* button = remove->get<engine::Button>())
            button->onClick = [this] { OnClickDelete(); };
    }
}

void levelCell::setLevel(int32_t levelLocal) {
    findParts();
    level = levelLocal;
    // Levels count from 0 and are shown from 1, so level 0 reads "1".
    if (numberText != nullptr) numberText->setText(std::to_string(levelLocal + 1));
    if (starsText != nullptr) {
        const std::string& category = MainMenu::Instance->selectLevel;
        const int stars = LevelGoalsShown::Instance != nullptr
                              ? LevelGoalsShown::Instance->starsOf(category, level)
                              : 0;
        // A category without goals gets an empty text, not a row of unearned stars.
        starsText->setText(goals::goalsOf(category) != nullptr ? goals::starText(stars) : "");
        starsText->color = stars > 0 ? theme::accent : theme::textFaint;
    }
    if (wordText != nullptr) {
        // Only a cell with a word label looks its text up, and then the selected category and the
        // level must both exist in the dictionary.
        const StringList& levels =
            GameLoop::Instance->levelDictionary.at(MainMenu::Instance->selectLevel);
        wordText->setText(levels.at(static_cast<size_t>(level)));
    }
}

void levelCell::OnClickMain() {
    LevelMenu::Instance->selectLevel(level);
}

void levelCell::OnClickDelete() {
    LevelMenu::Instance->deleteWord(level);
}
