#pragma once

// The exam's test screen: the passage in several lines that scroll as the typing goes,
// the text typed so far with its wrong characters marked, and the clock that starts at
// the first key and counts down. The student types freely and Backspace corrects; the
// test ends when the time is up or the passage is finished, and the back key or the
// close button asks before it abandons a test under way.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "exam/ExamScore.h"
#include "exam/ExamTyping.h"
#include "exam/PassageRun.h"

class ExamMarks;

class ExamScreen : public engine::Component {
  public:
    inline static ExamScreen* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { object().setActive(false); }
    // Lays the passage out again when the window's shape has changed its lines.
    void onFrame() override;

    engine::Group* group = nullptr;
    engine::Label* examText = nullptr;
    ExamMarks* passageMarks = nullptr;
    engine::Label* examTypedText = nullptr;
    ExamMarks* typedMarks = nullptr;
    engine::Label* examClockText = nullptr;
    engine::Label* titleText = nullptr;
    // Shown until the first key: the clock starts with it.
    engine::Object* startHint = nullptr;
    // Where the on-screen keyboard sits during the test, and what shows instead of it
    // while a physical keyboard is used.
    engine::Object* keyboardArea = nullptr;
    engine::Object* physicalHint = nullptr;
    engine::Object* abandonPanel = nullptr;

    bool shown() const { return object().activeSelf(); }
    // Whether the test takes keys now: shown, not closing, not asking, not ended.
    bool takesKeys() const;
    bool asking() const { return abandonPanel != nullptr && abandonPanel->activeSelf(); }
    bool started() const { return startedAt_.has_value(); }

    // Prepares a test under rules on the passages from first on.
    void begin(const exam::ExamRules& rules, int first);
    // A character ("back" erases) from either keyboard, already in the chosen layout.
    void keyDown(const std::string& key);
    // A key of the physical keyboard while the on-screen keys are shown: the test goes
    // on with the physical keyboard, as a level does.
    void physicalKeyTyped();

    void OnClickClose();
    // The back key: answers an open question "go on", else asks as the close button does.
    void OnClickBack();
    void OnClickAbandon();
    void OnClickContinue();
    void OnOpen(float delay);
    void OnClose(float delay);

    const exam::ExamTyping& typing() const { return typing_; }
    const exam::PassageRun& run() const { return run_; }
    // Seconds left on the clock.
    double secondsLeft() const;

  private:
    void showKeyboard();
    // The passage's lines at the label's width, and the ones in view around the caret.
    void layOutPassage();
    void showPassage();
    void showTyped();
    void showClock();
    void tick();
    void finish(bool timeUp);
    double now() const;

    exam::ExamRules rules_;
    int first_ = 0;
    exam::PassageRun run_;
    std::vector<std::string> passageUnits_;
    exam::ExamTyping typing_;
    std::optional<double> startedAt_;
    bool ended_ = false;
    // The first unit of each line of the passage as laid out, and the size it was laid
    // out in.
    std::vector<size_t> lineStarts_;
    engine::Vec2 laidOutSize_;
    size_t linesInView_ = 1;
    size_t shownFrom_ = 0;
    size_t shownTo_ = 0;
    // The first typed unit in view.
    size_t typedFrom_ = 0;
    int clockShown_ = -1;
};
