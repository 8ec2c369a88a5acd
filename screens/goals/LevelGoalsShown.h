#pragma once

// Where the levels' goals and stars are shown: the goal of the level on the typing screen
// before it is typed, the stars earned and the next goal on the results, the stars of
// each level on its cell in the level list, and the count of starred levels on each
// main-menu card. The stars come from the history's running table (History::levelStars).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ui.h"

namespace progress {
struct PlayedLevel;
}

class LevelGoalsShown : public engine::Component {
  public:
    inline static LevelGoalsShown* Instance = nullptr;
    void onCreate() override { Instance = this; }
    // On the results screen: the next goal gives way to the line that a lesson is done.
    void onFrame() override;

    // The results' stars and next goal; the typing screen's goal is GameMenu's levelGoalText.
    engine::Label* resultStarsText = nullptr;
    engine::Label* resultGoalText = nullptr;

    // The level about to be typed.
    void showBefore(const std::string& category, int32_t levelI);
    // The level just finished, before the history has it: its stars count with the best
    // earned before.
    void showAfter(const progress::PlayedLevel& level);

    // The stars of a category's levels, read again after every change of the history.
    const std::map<int32_t, int>& starsOf(const std::string& category);
    // The most stars one level has earned, 0 for none.
    int starsOf(const std::string& category, int32_t levelI);

  private:
    std::map<std::string, std::map<int32_t, int>> read_;
    uint64_t readAt_ = UINT64_MAX;
};

// A main-menu card's count of starred levels, kept up to date while the menu is shown.
class StarCount : public engine::Component {
  public:
    std::string category;
    engine::Label* text = nullptr;
    void onFirstFrame() override { refresh(); }
    void onFrame() override;

  private:
    void refresh();
    uint64_t shownAt_ = UINT64_MAX;
};

namespace goalTexts {
// "★★☆  Hedef %97 · 100 vuruş/dk" for a level with two stars, or "" without goals.
std::string before(const std::string& category, int stars);
// "Sonraki yıldız: %97 doğru, dakikada 100 doğru vuruş", or that all three are earned.
std::string next(const std::string& category, int stars);
// "12 ★": the count of starred levels of a category, "" without goals.
std::string count(const std::string& category, size_t starred);
}  // namespace goalTexts
