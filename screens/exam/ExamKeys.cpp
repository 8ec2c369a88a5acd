/*
 * Routes key cells, physical typing and the back key to the exam screen in front, and lends the
 * game's on-screen keyboard to the exam screens. Typed units are turned into the same key names
 * that the cells send, so both kinds of input end in keyDown(). The exam screen is asked before
 * the results, and input that neither takes is dropped.
 */
#include "screens/exam/ExamKeys.h"

#include "exercise/GameLoop.h"
#include "keyboard/buttonCell.h"
#include "screens/GameMenu.h"
#include "screens/ProgressMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/exam/ExamMenu.h"
#include "screens/exam/ExamProgress.h"
#include "screens/exam/ExamResults.h"
#include "screens/exam/ExamScreen.h"

namespace examKeys {
namespace {

// Climbs the parent chain from the object itself, so the holder counts as being under itself.
bool isUnder(const engine::Object& object, const engine::Object* holder) {
    for (const engine::Object* up = &object; up != nullptr; up = up->parent()) {
        if (up == holder) return true;
    }
    return false;
}

}  // namespace

bool takesKey() {
    const ExamScreen* screen = ExamScreen::Instance;
    const ExamResults* results = ExamResults::Instance;
    return (screen != nullptr && screen->takesKeys()) ||
           (results != nullptr && results->entersName());
}

void keyDown(const std::string& key) {
    if (ExamScreen::Instance != nullptr && ExamScreen::Instance->takesKeys()) {
        ExamScreen::Instance->keyDown(key);
    } else if (ExamResults::Instance != nullptr && ExamResults::Instance->entersName()) {
        ExamResults::Instance->nameKey(key);
    }
}

bool takesTyped(const std::string& unit) {
    if (!takesKey()) return false;
    if (unit == "\b") return true;
    // Enter saves the name; on the exam screen it is taken and types nothing, so that a
    // habit of pressing it at a paragraph's end never presses the close button.
    if (unit == "\r" || unit == "\n") return true;
    // A unit for which the game loop finds no character is refused, which is what lets typed() use
    // the result unchecked.
    return GameLoop::Instance->physicalCharacter(unit).has_value();
}

// Enter and Backspace are dealt with before the character lookup, since takesTyped() accepts them
// without one.
void typed(const std::string& unit) {
    if (!takesTyped(unit)) return;
    if (unit == "\r" || unit == "\n") {
        if (ExamResults::Instance->entersName()) ExamResults::Instance->OnClickNameSave();
        return;
    }
    if (unit == "\b") {
        // The name the on-screen erase key uses, so keyDown() needs no case of its own for
        // Backspace.
        keyDown("back");
        return;
    }
    // Tells the exam screen that the next key is a physical one, so it must come before keyDown().
    // Backspace has returned by now and is not reported.
    if (ExamScreen::Instance->takesKeys()) ExamScreen::Instance->physicalKeyTyped();
    keyDown(*GameLoop::Instance->physicalCharacter(unit));
}

bool editsText(const engine::Object& object) {
    return (ExamScreen::Instance != nullptr && isUnder(object, &ExamScreen::Instance->object())) ||
           (ExamResults::Instance != nullptr && isUnder(object, &ExamResults::Instance->object()));
}

void showKeyboardIn(engine::Object& area, engine::Object* physicalHint) {
    GameMenu& game = *GameMenu::Instance;
    // There is one main keyboard, moved between screens rather than copied; it is left alone when
    // it already sits in this area.
    if (game.mainKeyboardParent->parent() != &area) game.mainKeyboardParent->setParent(area, true);
    // Capitals and small letters, digits and marks: the whole main keyboard with shift.
    game.mainKeyboardPanel->setActive(!game.isOTG);
    game.shiftGroupPanel->setActive(!game.isOTG);
    // Each cell is started again after the panels have been switched for the new place.
    for (buttonCell* cell : game.buttonCellList) cell->StartGame();
    if (physicalHint != nullptr) physicalHint->setActive(game.isOTG);
}

bool anyShown() {
    return (ExamMenu::Instance != nullptr && ExamMenu::Instance->shown()) ||
           (ExamScreen::Instance != nullptr && ExamScreen::Instance->shown()) ||
           (ExamResults::Instance != nullptr && ExamResults::Instance->shown());
}

// A shown screen takes the press even while it accepts no input. Answering false then would let
// TopMenu pass the same press on to a screen behind it.
bool back() {
    // The front-most first: the results, then the test, then the menu.
    if (ExamResults::Instance != nullptr && ExamResults::Instance->shown()) {
        if (screens::takesInput(*ExamResults::Instance)) ExamResults::Instance->OnClickBack();
        return true;
    }
    if (ExamScreen::Instance != nullptr && ExamScreen::Instance->shown()) {
        if (screens::takesInput(*ExamScreen::Instance)) ExamScreen::Instance->OnClickBack();
        return true;
    }
    if (ExamMenu::Instance != nullptr && ExamMenu::Instance->shown()) {
        if (screens::takesInput(*ExamMenu::Instance)) ExamMenu::Instance->OnClickClose();
        return true;
    }
    // The exams' panel over the progress screen closes before the screen does.
    if (ExamProgress::Instance != nullptr && ExamProgress::Instance->open() &&
        ProgressMenu::Instance->shown()) {
        if (screens::takesInput(*ProgressMenu::Instance)) ExamProgress::Instance->OnClickClose();
        return true;
    }
    return false;
}

}  // namespace examKeys
