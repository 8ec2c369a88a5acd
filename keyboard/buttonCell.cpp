#include "keyboard/buttonCell.h"

#include "content/StoredKeys.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "exercise/GameLoop.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"

void buttonCell::load() {
    engine::Object* firstChild = nullptr;
    if (!object().children().empty()) firstChild = object().children().front();
    if (key.empty() && firstChild != nullptr) {
        key = firstChild->name();
        if (fKeyKeep.empty()) fKeyKeep = key;
    }
    const GameLoop* loop = GameLoop::Instance;
    if (qKeyKeep.empty() && loop != nullptr) {
        if (const std::string* lower = loop->UpperLowerLetterDictionary.find(key)) {
            if (const std::string* q = loop->FQKeyboardDictionary.find(*lower)) {
                if (const std::string* upper = loop->LowerUpperLetterDictionary.find(*q)) {
                    qKeyKeep = *upper;
                }
            }
        }
    }
    if (text == nullptr && firstChild != nullptr) text = firstChild->get<engine::Label>();
}

void buttonCell::StartGame() {
    load();
    capslock(GameMenu::Instance->shiftGroupPanel->activeSelf());
}

void buttonCell::capslock(bool isLower) {
    const std::string chosen = engine::runtime().prefs->getString(storedKeys::keyboardSelect);
    std::string entry;
    if (chosen == "F") {
        entry = fKeyKeep;
    } else if (chosen == "Q") {
        entry = qKeyKeep;
    }
    // A value outside the tables (only a damaged store could give one) keeps its entry.
    if (isLower && GameLoop::Instance != nullptr) {
        if (const std::string* lower = GameLoop::Instance->UpperLowerLetterDictionary.find(entry)) {
            entry = *lower;
        }
    }
    key = entry;
    if (text != nullptr) text->setText(key);
}

void buttonCell::onPointerDown(const engine::PointerEvent&) {
    ++pressCount_;
    if (key != "shift") {
        GameLoop::Instance->keyDownParent(key);
        return;
    }
    for (buttonCell* cell : GameMenu::Instance->buttonCellList) cell->capslock(false);
}

void buttonCell::onPointerUp(const engine::PointerEvent&, bool) {
    pressCount_ = std::max(0, pressCount_ - 1);
    if (key == "shift") {
        for (buttonCell* cell : GameMenu::Instance->buttonCellList) cell->capslock(true);
        return;
    }
    if (GameMenu::Instance->shown()) {
        GameLoop::Instance->keyUp(key);
    } else if (LevelMenu::Instance->shown()) {
        LevelMenu::Instance->keyUp(key);
    }
}
