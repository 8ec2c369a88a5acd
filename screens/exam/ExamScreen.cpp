/*
 * Runs one typing test from its first key to its score. begin() loads the passage and resets the
 * state, and OnOpen() then lays it out and draws it, so they are called in that order. A character
 * or an erase goes through keyDown() into typing_, and both texts are redrawn from there; the
 * first character also starts the clock and the timer that calls tick(). finish() is reached from
 * the key that completes the passage or from a tick with no time left; it scores the test, fills
 * the results and queues the history entry. Abandoning sets ended_ too, but scores nothing.
 */
#include "screens/exam/ExamScreen.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "content/ExamPassages.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/TextLayout.h"
#include "engine/Utf8.h"
#include "exam/ExamHistory.h"
#include "keyboard/ChosenLayout.h"
#include "screens/GameMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/Theme.h"
#include "screens/exam/ExamKeys.h"
#include "screens/exam/ExamMarks.h"
#include "screens/exam/ExamMenu.h"
#include "screens/exam/ExamResults.h"

namespace {

const std::string kClockTimer = "examClock";
constexpr float kClockPeriod = 0.1f;
const engine::Color kWrongMark = theme::rgb(0xF87171, 0.55f);
const engine::Color kCaret = theme::accent;
const engine::Color kPassageCaret = theme::rgb(0x38BDF8, 0.35f);

// "m:ss" of a count of seconds.
std::string clockText(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string joined(const std::vector<std::string>& units, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to && i < units.size(); ++i) text += units[i];
    return text;
}

// The first unit of every line of a layout of count units, each with its four vertices.
std::vector<size_t> lineStartsOf(const engine::TextLayout& laid, size_t count) {
    std::vector<size_t> starts{0};
    // Each unit owns four vertices, so 4 * i is the first one of unit i. The loop also ends where
    // the layout has no more vertices.
    for (size_t i = 1; i < count && 4 * i < laid.vertices.size(); ++i) {
        // A drop of more than half a unit in y starts a new line: heights 100, 100, 76 give the
        // starts {0, 2}. Smaller differences count as the same line.
        if (laid.vertices[4 * i].y < laid.vertices[4 * (i - 1)].y - 0.5f) starts.push_back(i);
    }
    return starts;
}

engine::TextLayout layOut(const engine::Label& label, const std::string& text, engine::Vec2 size) {
    const engine::TextSettings settings = label.drawnSettings();
    return engine::layoutText(text, settings, size, label.object().rect.pivot,
                              engine::runtime().fonts->metrics(settings.face));
}

size_t linesThatFit(const engine::Label& label, float height) {
    const engine::TextSettings settings = label.drawnSettings();
    const float line = engine::runtime().fonts->metrics(settings.face).lineHeight() *
                       settings.size * settings.lineSpacing;
    // Partial lines are cut off: a height of 100 with lines of 30 gives 3. The result is at least
    // 1, because the callers index lines with it.
    return line > 0 ? std::max<size_t>(1, static_cast<size_t>(height / line)) : 1;
}

engine::Vec2 sizeOf(const engine::Label& label) {
    const engine::Rect box = label.object().canvasRect();
    return {box.w, box.h};
}

}  // namespace

double ExamScreen::now() const {
    const engine::Runtime& rt = engine::runtime();
    return rt.clock ? rt.clock() : rt.now;
}

bool ExamScreen::takesKeys() const {
    return screens::takesInput(*this) && !asking() && !ended_;
}

void ExamScreen::begin(const exam::ExamRules& rules, int first) {
    rules_ = rules;
    first_ = first;
    run_ = exam::passageRun(first, rules.minutes);
    passageUnits_ = engine::utf8::units(run_.text);
    typing_ = exam::ExamTyping(run_.text);
    startedAt_.reset();
    ended_ = false;
    typedFrom_ = 0;
    // No clock value is negative, so -1 makes the next showClock() write its label even if the new
    // test starts at the figure last shown.
    clockShown_ = -1;
    laidOutSize_ = {};
    // A timer left from an earlier test must not tick into this one, whose clock waits for its
    // first key.
    engine::runtime().cancelTimer(this, kClockTimer);
    if (titleText != nullptr) {
        const auto passages = content::examPassages();
        titleText->setText(first >= 0 && first < static_cast<int>(passages.size())
                               ? std::string(passages[static_cast<size_t>(first)].title)
                               : std::string());
    }
}

void ExamScreen::OnOpen(float delay) {
    if (abandonPanel != nullptr) abandonPanel->setActive(false);
    if (startHint != nullptr) startHint->setActive(true);
    showKeyboard();
    screens::showScreen(object(), *group, delay);
    // The layout comes first, since showPassage() picks its lines from lineStarts_ and
    // linesInView_.
    layOutPassage();
    showPassage();
    showTyped();
    showClock();
}

void ExamScreen::OnClose(float delay) {
    engine::runtime().cancelTimer(this, kClockTimer);
    screens::hideScreen(object(), *group, delay);
}

void ExamScreen::showKeyboard() {
    if (keyboardArea != nullptr) examKeys::showKeyboardIn(*keyboardArea, physicalHint);
}

void ExamScreen::physicalKeyTyped() {
    if (GameMenu::Instance->isOTG) return;
    GameMenu::Instance->physicalKeyboardTyped();
    showKeyboard();
}

void ExamScreen::keyDown(const std::string& key) {
    if (!takesKeys()) return;
    if (key == "back") {
        typing_.erase();
    } else if (key == "shift") {
        return;
    } else {
        // Only a character gets here, so "back" or "shift" pressed at the beginning does not start
        // the clock.
        if (!startedAt_) {
            startedAt_ = now();
            if (startHint != nullptr) startHint->setActive(false);
            engine::runtime().startTimer(this, kClockTimer, kClockPeriod, kClockPeriod,
                                         [this] { tick(); });
        }
        typing_.type(key);
    }
    showPassage();
    showTyped();
    if (typing_.finished()) finish(false);
}

double ExamScreen::secondsLeft() const {
    const double total = rules_.minutes * 60.0;
    if (!startedAt_) return total;
    // Held at zero, since a tick can come a little after the end: 180.05 seconds into a
    // three-minute test still gives 0.
    return std::max(0.0, total - (now() - *startedAt_));
}

void ExamScreen::tick() {
    if (secondsLeft() <= 0) {
        finish(true);
        return;
    }
    showClock();
}

void ExamScreen::showClock() {
    // Rounded up, so 179.2 seconds left read as 3:00 and the last second as 0:01. The timer ticks
    // ten times a second, but the label is written only when the whole second changes.
    const int seconds = static_cast<int>(std::ceil(secondsLeft()));
    if (seconds == clockShown_ || examClockText == nullptr) return;
    clockShown_ = seconds;
    examClockText->setText(clockText(seconds));
}

void ExamScreen::onFrame() {
    if (examText != nullptr && sizeOf(*examText) != laidOutSize_) {
        layOutPassage();
        showPassage();
        // The typed text breaks into other lines at the new size as well, so its view is worked
        // out again from the first unit.
        typedFrom_ = 0;
        showTyped();
    }
}

void ExamScreen::layOutPassage() {
    if (examText == nullptr) return;
    // Arranges the scene before the label's box is measured, as the line breaks depend on its
    // current size.
    object().scene()->arrange();
    laidOutSize_ = sizeOf(*examText);
    lineStarts_ = lineStartsOf(layOut(*examText, run_.text, laidOutSize_), passageUnits_.size());
    linesInView_ = linesThatFit(*examText, laidOutSize_.y);
    // An empty range differs from that of any passage with text, so the next showPassage() sets
    // the label again.
    shownFrom_ = shownTo_ = 0;
}

void ExamScreen::showPassage() {
    if (examText == nullptr || lineStarts_.empty()) return;
    const size_t caret = typing_.expectedIndex();
    // upper_bound finds the first line that starts after the caret, and the one before it holds
    // the caret. With starts {0, 40, 81} and the caret at 40 it gives 2, so the line is 1. The
    // first start is 0, so the subtraction cannot go below zero.
    const size_t line =
        static_cast<size_t>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), caret) -
                            lineStarts_.begin()) -
        1;
    // The line typed before stays in view above the caret's, where there is room.
    const size_t firstLine = linesInView_ > 2 && line > 0 ? line - 1 : line;
    const size_t from = lineStarts_[firstLine];
    const size_t lastLine = firstLine + linesInView_;
    // When the view reaches past the last line it ends with the passage.
    const size_t to = lastLine < lineStarts_.size() ? lineStarts_[lastLine] : passageUnits_.size();
    if (from != shownFrom_ || to != shownTo_ || examText->text().empty()) {
        shownFrom_ = from;
        shownTo_ = to;
        examText->setText(joined(passageUnits_, from, to));
    }
    if (passageMarks != nullptr) {
        passageMarks->marks.clear();
        // Marks count from the first unit in view, not from the start of the passage.
        if (caret >= from && caret < to)
            passageMarks->marks.push_back({caret - from, kPassageCaret});
    }
}

void ExamScreen::showTyped() {
    if (examTypedText == nullptr) return;
    const size_t count = typing_.typedCount();
    // Erasing can take the text back to before the view; the view then starts over from the first
    // unit.
    if (typedFrom_ > count) typedFrom_ = 0;
    const engine::Vec2 size = sizeOf(*examTypedText);
    const size_t fit = linesThatFit(*examTypedText, size.y);
    auto slice = [&] {
        std::string text;
        for (size_t i = typedFrom_; i < count; ++i) text += typing_.typedAt(i);
        return text;
    };
    std::string text = slice();
    // Only the last lines stay in view: the view moves on by whole lines.
    const std::vector<size_t> starts =
        lineStartsOf(layOut(*examTypedText, text, size), count - typedFrom_);
    if (starts.size() > fit) {
        // With starts {0, 30, 62, 95} and room for 3 lines, the view moves on by starts[1], 30
        // units. The starts are relative to typedFrom_, hence the addition, and the new value is
        // kept for the next key.
        typedFrom_ += starts[starts.size() - fit];
        text = slice();
    }
    examTypedText->setText(text);
    if (typedMarks != nullptr) {
        typedMarks->marks.clear();
        for (size_t i = typedFrom_; i < count; ++i) {
            if (typing_.wrongAt(i)) typedMarks->marks.push_back({i - typedFrom_, kWrongMark});
        }
        // The caret mark sits on the last typed unit, or at 0 when no typed unit is in view.
        typedMarks->marks.push_back(
            {count > typedFrom_ ? count - typedFrom_ - 1 : 0, kCaret, true});
    }
}

void ExamScreen::finish(bool timeUp) {
    // Lets a test end once, so that it is not scored or recorded twice.
    if (ended_) return;
    ended_ = true;
    engine::runtime().cancelTimer(this, kClockTimer);
    // When time runs out the full length counts, not the slightly later moment of the tick: three
    // minutes are scored as 180 seconds.
    const double taken = timeUp || !startedAt_ ? rules_.minutes * 60.0 : now() - *startedAt_;
    exam::FinishedExam finished;
    finished.finishedAt = static_cast<int64_t>(std::time(nullptr));
    finished.passage = first_;
    finished.passageTitle = titleText != nullptr ? titleText->text() : "";
    finished.rules = rules_;
    finished.layout = keyboard::chosenLayout();
    finished.physical = GameMenu::Instance->isOTG;
    finished.secondsTaken = taken;
    const bool passageDone = !timeUp && typing_.finished();
    finished.score = exam::scoreExam(run_.text, typing_.typedText(), rules_, taken, passageDone);
    // Written once the frame that shows the results is on screen.
    engine::runtime().afterShown([finished] {
        // The exam is captured by value, because the local one is gone by the time this runs.
        if (exam::ExamHistory::Instance != nullptr) exam::ExamHistory::Instance->record(finished);
    });
    ExamResults::Instance->show(finished);
    ExamResults::Instance->OnOpen(0);
    OnClose(0);
}

void ExamScreen::OnClickClose() {
    if (ended_) return;
    // Before the first character there is nothing to lose, so the screen closes without asking.
    if (!startedAt_) {
        ExamMenu::Instance->OnOpen(0);
        OnClose(0);
        return;
    }
    // The clock runs on behind the question, as startedAt_ and the timer are left alone, while
    // takesKeys() refuses keys until it is answered.
    if (abandonPanel != nullptr) abandonPanel->setActive(true);
}

void ExamScreen::OnClickBack() {
    if (asking()) {
        OnClickContinue();
    } else {
        OnClickClose();
    }
}

void ExamScreen::OnClickAbandon() {
    // Set first so that no key or late finish() can still score the abandoned test.
    ended_ = true;
    engine::runtime().cancelTimer(this, kClockTimer);
    if (abandonPanel != nullptr) abandonPanel->setActive(false);
    ExamMenu::Instance->OnOpen(0);
    OnClose(0);
}

void ExamScreen::OnClickContinue() {
    if (abandonPanel != nullptr) abandonPanel->setActive(false);
}
