#include "screens/EndGameMenu.h"

#include "content/CategoryTable.h"
#include "exercise/GameLoop.h"
#include "screens/GameMenu.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"

void EndGameMenu::OnOpen(float delay) {
    openMenu();
    screens::showScreen(object(), *group, delay);
}

void EndGameMenu::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}

void EndGameMenu::openMenu() {
    const std::string& category = MainMenu::Instance->selectLevel;
    lessonDone_ = !GameLoop::Instance->hasNextLevel();
    // At the last level the button leads on to the next lesson, so it can always be
    // clicked.
    nextButton->interactable = true;
    const categories::Category* next = categories::lessonAfter(category);
    if (nextCaption != nullptr) {
        nextCaption->setText(!lessonDone_      ? texts.nextLevel
                             : next != nullptr ? texts.nextLesson
                                               : texts.mainMenu);
    }
    if (lessonDoneText != nullptr) {
        std::string line = texts.lessonDone;
        if (next != nullptr) line += "\n" + texts.lessonAhead + next->card.title + ".";
        lessonDoneText->setText(line);
        lessonDoneText->object().setActive(lessonDone_);
    }
}

void EndGameMenu::OnClickReflesh() {
    GameLoop::Instance->levelLoad();
    OnClose(0);
}

void EndGameMenu::OnClickNext() {
    // A move to another lesson is not a move to the next level: it loads nothing here
    // and does not count towards the adverts.
    if (lessonDone_) {
        nextLesson();
        return;
    }
    GameLoop::Instance->levelNext();
    OnClose(0);
}

void EndGameMenu::OnClickBack() {
    if (!lessonDone_) return;
    OnClose(0);
    GameMenu::Instance->OnClickClose();
}

void EndGameMenu::nextLesson() {
    OnClose(0);
    const categories::Category* next = categories::lessonAfter(MainMenu::Instance->selectLevel);
    // A lesson without a level list opens the typing screen at once: the one in view
    // stays open for it, since a close under way would hide it again.
    if (next == nullptr || next->hasLevelList()) GameMenu::Instance->OnClose(0);
    if (next == nullptr) {
        MainMenu::Instance->OnOpen(0);
    } else {
        MainMenu::Instance->openLesson(next->key);
    }
}
