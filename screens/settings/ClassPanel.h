#pragma once

// The class panel of the settings screen, opened by joinClassButton: out of a class, the
// server's address, the class code and the student's name, typed into three fields (Enter
// moves on, and joins from the last); in a class, its name, the last successful send and
// what still waits, with "Sınıftan ayrıl".

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class ClassPanel : public engine::Component {
  public:
    inline static ClassPanel* Instance = nullptr;

    static constexpr size_t fieldCount = 3;  // server, code, name

    void onCreate() override { Instance = this; }
    void onFrame() override;

    engine::Object* panel = nullptr;
    engine::Label* buttonCaption = nullptr;  // joinClassButton's
    engine::Label* status = nullptr;
    engine::Label* problem = nullptr;
    std::array<engine::Label*, fieldCount> fieldCaptions{};
    std::array<engine::Image*, fieldCount> fieldImages{};
    engine::Color fieldFill;  // a field's own fill; the one being typed in is lit
    engine::Object* fieldsBox = nullptr;
    engine::Object* joinButton = nullptr;
    engine::Object* leaveButton = nullptr;

    bool open() const;
    bool takesTyped(const std::string& unit) const;

    void OnClickOpen();
    void OnClickClose();
    void OnClickField(size_t fieldI);
    void OnClickJoin();
    void OnClickLeave();
    void type(const std::string& unit);
    // Shows whether the profile is in a class, on the panel and on its button.
    void refresh();

  private:
    void showFields();

    std::array<std::string, fieldCount> values_;
    size_t activeField_ = 0;
    bool joining_ = false;
};
