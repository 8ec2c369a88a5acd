#pragma once

// The results screen, opened over the typing screen at the end of a level: right
// characters, characters, percentage; repeat and next. After a lesson's last level it
// says the lesson is done, and next leads to the following lesson.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class EndGameMenu : public engine::Component {
  public:
    inline static EndGameMenu* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { object().setActive(false); }

    engine::Group* group = nullptr;
    engine::Label* trueText = nullptr;
    engine::Label* sumText = nullptr;
    engine::Label* rateText = nullptr;
    engine::Button* nextButton = nullptr;
    engine::Label* nextCaption = nullptr;
    // Shown only after a lesson's last level.
    engine::Label* lessonDoneText = nullptr;

    // What the next button and the line after a lesson's last level say.
    struct Texts {
        std::string nextLevel;
        std::string nextLesson;
        std::string mainMenu;
        std::string lessonDone;
        // Followed by the next lesson's title, on a line under lessonDone.
        std::string lessonAhead;
    };
    Texts texts;

    bool shown() const { return object().activeSelf(); }
    // Whether the finished level is its lesson's last.
    bool lessonDone() const { return lessonDone_; }
    void OnClickReflesh();
    void OnClickNext();
    // The back key: after a lesson's last level, back to its level list.
    void OnClickBack();
    void OnOpen(float delay);
    void OnClose(float delay);

  private:
    void openMenu();
    // Opens the next lesson's level list, or the main menu after the last lesson.
    void nextLesson();

    bool lessonDone_ = false;
};
