#include "keyboard/buttonCell.h"

#include <algorithm>

#include "content/StoredKeys.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "exercise/GameLoop.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/exam/ExamKeys.h"

namespace {

// How much of its colour an out-of-use key keeps.
constexpr float kOutOfUseAlpha = 0.4f;

}  // namespace

void buttonCell::load() {
    engine::Object* firstChild = nullptr;
    if (!object().children().empty()) firstChild = object().children().front();
    if (key.empty() && firstChild != nullptr) {
        key = firstChild->name();
        if (fKeyKeep.empty()) fKeyKeep = key;
    }
    const GameLoop* loop = GameLoop::Instance;
    if (qKeyKeep.empty() && loop != nullptr) {
        // The layout table is asked with the lower-case form, so the entry goes to lower case,
        // across to the other layout and back to upper. A miss at any step leaves qKeyKeep empty,
        // and a later load() tries again.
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
    setLatched(false);
    followInputMode();
    if (key == "back") {
        const bool inUse = editsWords();
        if (auto* button = object().get<engine::Button>()) button->interactable = inUse;
        // The symbol drawn for the key dims with its cap.
        if (engine::Object* symbol = object().findChild("symbol")) {
            if (auto* label = symbol->get<engine::Label>())
                label->color.a = inUse ? 1.0f : kOutOfUseAlpha;
        }
    }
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

bool buttonCell::isMap() const {
    return GameMenu::Instance->isOTG && !editsWords();
}

void buttonCell::followInputMode() {
    // A pointer over a map key finds the tray under it, which does nothing.
    if (auto* cap = object().get<engine::Image>()) cap->raycastTarget = !isMap();
}

bool buttonCell::editsWords() const {
    if (examKeys::editsText(object())) return true;
    if (LevelMenu::Instance == nullptr) return false;
    for (const engine::Object* up = &object(); up != nullptr; up = up->parent()) {
        if (up == &LevelMenu::Instance->object()) return true;
    }
    return false;
}

void buttonCell::setLatched(bool latchedLocal) {
    latched_ = latchedLocal;
    if (auto* button = object().get<engine::Button>()) button->held = latchedLocal;
}

void buttonCell::releaseShift() {
    for (buttonCell* cell : GameMenu::Instance->buttonCellList) {
        cell->setLatched(false);
        cell->capslock(true);
    }
}

void buttonCell::onPointerDown(const engine::PointerEvent&) {
    ++pressCount_;
    if (key == "back" && !editsWords()) return;
    const std::vector<buttonCell*>& cells = GameMenu::Instance->buttonCellList;
    if (key == "shift") {
        usedWhileHeld_ = false;
        for (buttonCell* cell : cells) cell->capslock(false);
        return;
    }
    bool shifted = false;
    for (buttonCell* cell : cells) {
        if (cell->key != "shift") continue;
        if (cell->pressed()) cell->usedWhileHeld_ = true;
        shifted = shifted || cell->latched_;
    }
    // The press may load the next level, which sets every key's case anew.
    GameLoop::Instance->keyDownParent(key);
    const bool stillLatched = std::any_of(cells.begin(), cells.end(),
                                          [](const buttonCell* cell) { return cell->latched_; });
    if (shifted && stillLatched) releaseShift();
}

void buttonCell::onPointerUp(const engine::PointerEvent& event, bool) {
    pressCount_ = std::max(0, pressCount_ - 1);
    if (key == "shift") {
        const std::vector<buttonCell*>& cells = GameMenu::Instance->buttonCellList;
        const bool anyLatched = std::any_of(cells.begin(), cells.end(),
                                            [](const buttonCell* cell) { return cell->latched_; });
        // A finger lets shift go as it lifts, as does a mouse that pressed a key meanwhile;
        // a mouse's plain click keeps it down for the next key, and a second click lets it
        // go.
        if (event.isTouch() || usedWhileHeld_ || anyLatched) {
            releaseShift();
        } else {
            setLatched(true);
        }
        return;
    }
    if (GameMenu::Instance->shown()) {
        GameLoop::Instance->keyUp(key);
    } else if (LevelMenu::Instance->shown()) {
        LevelMenu::Instance->keyUp(key);
    }
}
