/*
 * Turns the history's stars into the texts and counts shown for levels and categories. Both
 * components keep the change count they last saw and compare it with the history's: when it
 * differs, LevelGoalsShown drops its cached tables and StarCount rewrites its label. A category's
 * table is read on the first request and then shared by whoever asks for it until the next change.
 */
#include "screens/goals/LevelGoalsShown.h"

#include <algorithm>

#include "content/LevelGoals.h"
#include "progress/History.h"
#include "progress/Speed.h"
#include "screens/EndGameMenu.h"
#include "screens/GameMenu.h"

namespace {

// Without a history the count is 0, which still differs from the UINT64_MAX both components start
// with, so their first comparison finds a change.
uint64_t historyChanges() {
    const progress::History* history = progress::History::Instance;
    return history != nullptr ? history->changeCount() : 0;
}

}  // namespace

namespace goalTexts {

std::string before(const std::string& category, int stars) {
    const auto* goals = goals::goalsOf(category);
    if (goals == nullptr) return {};
    const std::string earned = goals::starText(stars);
    if (stars >= goals::mostStars) return earned + "  Üç yıldız da sende";
    // Goals are indexed from 0, so the number of stars earned is also the index of the next goal:
    // 2 stars give index 2, the third goal. The return above keeps a full count from reading past
    // them.
    const goals::Goal& goal = (*goals)[static_cast<size_t>(stars)];
    return earned + "  Hedef %" + std::to_string(goal.percent) + " · " +
           std::to_string(goal.perMinute) + " vuruş/dk";
}

std::string next(const std::string& category, int stars) {
    const auto* goals = goals::goalsOf(category);
    if (goals == nullptr) return {};
    if (stars >= goals::mostStars) return "Bu seviyenin üç yıldızı da sende.";
    return "Sonraki yıldız: " + goals::goalText((*goals)[static_cast<size_t>(stars)]);
}

std::string count(const std::string& category, size_t starred) {
    if (goals::goalsOf(category) == nullptr) return {};
    return std::to_string(starred) + " ★";
}

}  // namespace goalTexts

const std::map<int32_t, int>& LevelGoalsShown::starsOf(const std::string& category) {
    if (readAt_ != historyChanges()) {
        // This ends the life of tables returned earlier, so a caller must not hold on to such a
        // reference across a change of the history.
        read_.clear();
        readAt_ = historyChanges();
    }
    auto found = read_.find(category);
    if (found == read_.end()) {
        progress::History* history = progress::History::Instance;
        found = read_
                    .emplace(category, history != nullptr ? history->levelStars(category)
                                                          : std::map<int32_t, int>{})
                    .first;
    }
    return found->second;
}

int LevelGoalsShown::starsOf(const std::string& category, int32_t levelI) {
    const auto& stars = starsOf(category);
    const auto found = stars.find(levelI);
    return found == stars.end() ? 0 : found->second;
}

void LevelGoalsShown::showBefore(const std::string& category, int32_t levelI) {
    engine::Label* shown =
        GameMenu::Instance != nullptr ? GameMenu::Instance->levelGoalText : nullptr;
    if (shown == nullptr) return;
    shown->setText(goalTexts::before(category, starsOf(category, levelI)));
}

void LevelGoalsShown::showAfter(const progress::PlayedLevel& level) {
    if (resultStarsText == nullptr || resultGoalText == nullptr) return;
    const auto speed = progress::speedOf(level);
    // A level without a measurable speed is passed on as nullopt rather than as a speed of 0.
    const int now = goals::starsFor(level.category, level.right, level.total,
                                    speed ? std::optional<float>(speed->netCpm) : std::nullopt);
    // With 1 star now and 2 from before, the stars line shows 1, while the next goal is chosen
    // from 2 and names the third.
    const int best = std::max(now, starsOf(level.category, level.levelI));
    const bool hasGoals = goals::goalsOf(level.category) != nullptr;
    resultStarsText->setText(hasGoals ? goals::starText(now) : "");
    resultGoalText->setText(goalTexts::next(level.category, best));
}

void LevelGoalsShown::onFrame() {
    const EndGameMenu* results = EndGameMenu::Instance;
    if (resultGoalText == nullptr || results == nullptr || results->lessonDoneText == nullptr)
        return;
    const bool shown =
        !results->lessonDoneText->object().activeSelf() && !resultGoalText->text().empty();
    // Switched only when the state differs, as this runs on every frame.
    if (resultGoalText->object().activeSelf() != shown) resultGoalText->object().setActive(shown);
}

void StarCount::onFrame() {
    if (shownAt_ != historyChanges()) refresh();
}

void StarCount::refresh() {
    shownAt_ = historyChanges();
    if (text == nullptr || LevelGoalsShown::Instance == nullptr) return;
    // The table's size serves as the count, so it relies on levels without stars having no entry.
    text->setText(goalTexts::count(category, LevelGoalsShown::Instance->starsOf(category).size()));
}
