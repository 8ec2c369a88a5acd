#pragma once

// The exam's results: gross strokes, errors, net strokes and words a minute, the error
// share, the verdict against the chosen age group and the wrong words, typed against
// expected; the result sheet, asking the student's name once; a new test or the menu.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "exam/FinishedExam.h"

class ExamResults : public engine::Component {
  public:
    inline static ExamResults* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { object().setActive(false); }

    engine::Group* group = nullptr;
    engine::Label* examGrossText = nullptr;
    engine::Label* examErrorsText = nullptr;
    engine::Label* examNetText = nullptr;
    engine::Label* examWordsText = nullptr;
    engine::Label* examShareText = nullptr;
    engine::Label* examVerdictText = nullptr;
    engine::Label* examWrongWordsText = nullptr;
    engine::Label* rulesText = nullptr;
    // The name asked before the first sheet, typed as the own words are.
    engine::Object* namePanel = nullptr;
    engine::Label* nameInput = nullptr;
    engine::Object* nameKeyboardArea = nullptr;
    engine::Object* namePhysicalHint = nullptr;

    bool shown() const { return object().activeSelf(); }
    // Whether the name field takes keys now.
    bool entersName() const;

    // Fills the figures of an exam just ended.
    void show(const exam::FinishedExam& finished);
    const exam::FinishedExam& finished() const { return finished_; }

    // A key for the name field ("back" erases).
    void nameKey(const std::string& key);
    void OnClickSheet();
    void OnClickNameSave();
    void OnClickNameCancel();
    // A new test under the same rules.
    void OnClickAgain();
    void OnClickMenu();
    // The back key: closes the name field first, else goes back to the exam menu.
    void OnClickBack();
    void OnOpen(float delay);
    void OnClose(float delay);

    // The figures as the screen and the sheet write them.
    static std::string verdictText(const exam::FinishedExam& finished);
    static std::string wrongWordsText(const exam::FinishedExam& finished);

  private:
    void writeSheet(const std::string& name);

    exam::FinishedExam finished_;
};
