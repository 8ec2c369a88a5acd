#pragma once

// The exam menu ("Sınav"): the duration, the passage (one chosen, or the next one not yet
// typed), the penalty per error, the age group of the verdict, and the start button. The
// choices are kept in the store.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "exam/ExamScore.h"

class ExamMenu : public engine::Component {
  public:
    inline static ExamMenu* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { object().setActive(false); }

    engine::Group* group = nullptr;
    // The segments of each choice, in the order of kMinutes, kPenalties and
    // exam::ageGroups().
    std::vector<engine::Image*> minutesImages;
    std::vector<engine::Image*> penaltyImages;
    std::vector<engine::Image*> ageGroupImages;
    engine::Label* passageText = nullptr;
    engine::Label* passageDetailText = nullptr;

    static constexpr int kMinutes[] = {1, 3, 5, 10};
    static constexpr int kPenalties[] = {10, 50, 100};

    bool shown() const { return object().activeSelf(); }

    // The main menu's exam button.
    void OnClickOpen();
    void OnClickClose();
    void OnClickMinutes(int minutesLocal);
    void OnClickPenalty(int penaltyLocal);
    void OnClickAgeGroup(exam::AgeGroup groupLocal);
    // Steps through the passages, the next one not yet typed coming before the first.
    void OnClickPassage(int stepLocal);
    void OnClickStart();
    void OnOpen(float delay);
    void OnClose(float delay);

    // The rules as stored (the defaults for a missing or damaged value).
    static exam::ExamRules storedRules();
    // The chosen passage: its index, or -1 for the next one not yet typed.
    static int storedPassage();
    // The passage an exam started now begins with.
    static int passageToType();

  private:
    void showChoices();
};
