#pragma once

// The exams on the progress screen: a panel opened from its bar with the best net, the
// mean net of the recent exams and the last ones with their figures.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class ExamProgress : public engine::Component {
  public:
    inline static ExamProgress* Instance = nullptr;

    void onCreate() override { Instance = this; }

    engine::Object* openButton = nullptr;
    engine::Object* panel = nullptr;
    engine::Label* examBestText = nullptr;
    engine::Label* examRecentText = nullptr;
    engine::Label* examEmptyText = nullptr;
    // One line for each of the last exams, newest first.
    std::vector<engine::Label*> examRows;

    // How many exams the mean of the recent ones takes.
    static constexpr size_t kRecentCount = 10;

    bool open() const { return panel != nullptr && panel->activeSelf(); }
    void OnClickOpen();
    void OnClickClose();

  private:
    void fill();
};
