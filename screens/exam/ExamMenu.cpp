/*
 * Keeps the exam's choices in the store rather than in fields: each control writes its value, and
 * showChoices() reads everything back to light the segments and fill the passage texts. Start
 * reads the same values again, so the exam begins with what the menu shows. The passage is either
 * an index or -1, which passageToType() resolves to a real passage.
 */
#include "screens/exam/ExamMenu.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "content/ExamPassages.h"
#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "exam/AgeGroups.h"
#include "exam/ExamHistory.h"
#include "exam/PassageRun.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/Theme.h"
#include "screens/exam/ExamScreen.h"

namespace {

engine::Prefs& prefs() {
    return *engine::runtime().prefs;
}

// A stored whole number among the allowed ones, else the fallback.
template <size_t N>
int storedChoice(const char* key, const int (&allowed)[N], int fallback) {
    // Compared as text, so nothing has to be parsed: a missing, damaged or no longer allowed value
    // matches none and gives the fallback.
    const std::string stored = prefs().getString(key);
    for (int value : allowed) {
        if (stored == std::to_string(value)) return value;
    }
    return fallback;
}

template <typename Value, size_t N>
void light(const std::vector<engine::Image*>& images, const Value (&values)[N], Value chosen) {
    // Stops at the shorter of the two lists, so images and values must be in the same order.
    for (size_t i = 0; i < images.size() && i < N; ++i) {
        images[i]->color = values[i] == chosen ? theme::segmentLit : theme::segmentUnlit;
    }
}

}  // namespace

exam::ExamRules ExamMenu::storedRules() {
    exam::ExamRules rules;
    rules.minutes = storedChoice(storedKeys::examMinutes, kMinutes, 3);
    rules.penalty = storedChoice(storedKeys::examPenalty, kPenalties, 50);
    const std::string age = prefs().getString(storedKeys::examAgeGroup);
    // When no row matches, the age group stays the one ExamRules starts with.
    for (const exam::AgeGroupRow& row : exam::ageGroups()) {
        if (age == row.stored) rules.ageGroup = row.group;
    }
    return rules;
}

int ExamMenu::storedPassage() {
    const std::string stored = prefs().getString(storedKeys::examPassage);
    const int count = static_cast<int>(content::examPassages().size());
    // At most four characters, all digits, so that std::stoi below can neither throw nor overflow.
    // Anything else, such as the text stored for the next untyped passage, means -1.
    if (stored.empty() || stored.size() > 4 ||
        !std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    const int index = std::stoi(stored);
    // An index past the end, possible if the list of passages is shorter than when it was stored,
    // also falls back to -1.
    return index < count ? index : -1;
}

int ExamMenu::passageToType() {
    const int chosen = storedPassage();
    if (chosen >= 0) return chosen;
    exam::ExamHistory* history = exam::ExamHistory::Instance;
    // Without a history nothing is known to have been typed, so the first passage is used.
    if (history == nullptr) return 0;
    const std::vector<exam::FinishedExam> last = history->recent(1);
    // The passage of the latest exam is handed over too, or nothing when no exam has been
    // finished.
    return exam::nextUntypedPassage(history->typedPassages(),
                                    last.empty() ? std::nullopt : std::optional(last[0].passage));
}

void ExamMenu::OnClickOpen() {
    OnOpen(0);
    MainMenu::Instance->OnClose(0);
}

void ExamMenu::OnClickClose() {
    MainMenu::Instance->OnOpen(0);
    OnClose(0);
}

void ExamMenu::OnClickMinutes(int minutesLocal) {
    prefs().setString(storedKeys::examMinutes, std::to_string(minutesLocal));
    showChoices();
}

void ExamMenu::OnClickPenalty(int penaltyLocal) {
    prefs().setString(storedKeys::examPenalty, std::to_string(penaltyLocal));
    showChoices();
}

void ExamMenu::OnClickAgeGroup(exam::AgeGroup groupLocal) {
    prefs().setString(storedKeys::examAgeGroup, exam::ageGroupOf(groupLocal).stored);
    showChoices();
}

void ExamMenu::OnClickPassage(int stepLocal) {
    // -1 stands for the next one not yet typed, before the first passage.
    const int count = static_cast<int>(content::examPassages().size());
    const int choices = count + 1;
    // Shifted up by one so that -1 becomes 0, then wrapped both ways. With 5 passages there are 6
    // choices: a step of -1 from -1 gives -1 % 6 = -1, then 5, then index 4, the last passage; a
    // step of 1 from 4 gives 0, back to -1. Adding choices is needed because % keeps the sign in
    // C++.
    const int next = ((storedPassage() + 1 + stepLocal) % choices + choices) % choices - 1;
    prefs().setString(storedKeys::examPassage,
                      next < 0 ? std::string(storedKeys::examNextPassage) : std::to_string(next));
    showChoices();
}

void ExamMenu::OnClickStart() {
    // With no passages passageToType() could still answer 0, which would be no valid index.
    if (content::examPassages().empty()) return;
    // The exam gets its rules and passage before its screen is shown.
    ExamScreen::Instance->begin(storedRules(), passageToType());
    ExamScreen::Instance->OnOpen(0);
    OnClose(0);
}

void ExamMenu::OnOpen(float delay) {
    // Read again at each opening, as the stored choices may have changed while the menu was
    // hidden.
    showChoices();
    screens::showScreen(object(), *group, delay);
}

void ExamMenu::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}

void ExamMenu::showChoices() {
    const exam::ExamRules rules = storedRules();
    light(minutesImages, kMinutes, rules.minutes);
    light(penaltyImages, kPenalties, rules.penalty);
    const auto groups = exam::ageGroups();
    for (size_t i = 0; i < ageGroupImages.size() && i < groups.size(); ++i) {
        ageGroupImages[i]->color =
            groups[i].group == rules.ageGroup ? theme::segmentLit : theme::segmentUnlit;
    }
    const auto passages = content::examPassages();
    const int chosen = storedPassage();
    // What would be typed if the exam started now; it equals chosen unless that is -1.
    const int typed = passages.empty() ? 0 : passageToType();
    if (passageText != nullptr) {
        // Passages are numbered from 1 for the user: index 0 is shown as "1.". A chosen index has
        // been checked against the list by storedPassage().
        passageText->setText(chosen < 0
                                 ? "Sıradaki yazılmamış metin"
                                 : std::to_string(chosen + 1) + ". " +
                                       std::string(passages[static_cast<size_t>(chosen)].title));
    }
    if (passageDetailText != nullptr && !passages.empty()) {
        const std::string title(passages[static_cast<size_t>(typed)].title);
        passageDetailText->setText(
            (chosen < 0 ? "Bu sınavda: " + std::to_string(typed + 1) + ". " + title + ". " : "") +
            std::to_string(passages.size()) +
            " metin var; süre bitmeden biten metnin ardından sıradaki gelir.");
    }
}
