#pragma once

// Shows the latest notice for the user (a preference file kept aside, an advert that
// failed, ...) in a small toast for a few seconds of the app clock.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class NoticeToast : public engine::Component {
  public:
    engine::Object* toast = nullptr;
    engine::Label* noticeText = nullptr;
    float showSeconds = 6;

    // Takes the notices of the frame; the newest replaces whatever is shown.
    void onFrame() override;

  private:
    void show(const std::string& message);
    void hide();
};
