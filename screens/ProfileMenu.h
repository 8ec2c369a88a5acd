#pragma once

// The list of profiles, "Kim çalışıyor?": one cell per student's profile, choosing one
// changes to its store; a profile is added and renamed through a name field, and deleted
// after a question. With more than one profile the app starts on it; the main menu's
// profile button opens it too.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class ProfileMenu : public engine::Component {
  public:
    inline static ProfileMenu* Instance = nullptr;

    void onCreate() override;
    // Opens as the start's first screen when the list is offered, else hides itself.
    void onFirstFrame() override;
    // Takes what is typed while a name is entered.
    void onFrame() override;

    engine::Group* group = nullptr;
    // Where the cells are made from the template, and the template (its children
    // profileName, currentMark, renameButton and deleteButton).
    engine::Object* listContent = nullptr;
    engine::Object* cellTemplate = nullptr;
    engine::Object* addButton = nullptr;
    engine::Object* closeButton = nullptr;
    // The main menu's button, which names the profile in use.
    engine::Object* profileButton = nullptr;
    engine::Label* profileButtonCaption = nullptr;
    // The name entry: its title, field and the problem with the name typed.
    engine::Object* namePanel = nullptr;
    engine::Label* nameTitle = nullptr;
    engine::InputField* nameInput = nullptr;
    engine::Label* nameProblem = nullptr;
    // The question before a profile is deleted.
    engine::Object* deletePanel = nullptr;
    engine::Label* deleteQuestion = nullptr;

    bool shown() const { return object().activeSelf(); }
    bool entersName() const { return namePanel->activeSelf(); }
    bool confirming() const { return deletePanel->activeSelf(); }
    // Whether a typed unit is the name entry's (so that it presses no focused button).
    bool takesTyped(const std::string& unit) const;
    const std::vector<engine::Object*>& cells() const { return cells_; }

    void OnOpen(float delay);
    void OnClose(float delay);
    // From the main menu: the main menu fades out as this screen fades in, and back.
    void OnClickOpen();
    void OnClickClose();
    // What the back key does: a question or a name entry is answered "no" first.
    void back();

    void OnClickChoose(size_t indexLocal);
    void OnClickAdd();
    void OnClickRename(size_t indexLocal);
    void OnClickSaveName();
    void OnClickCancelName();
    void OnClickDelete(size_t indexLocal);
    void OnClickDeleteConfirm();
    void OnClickDeleteCancel();
    // A unit for the name field, from the physical keyboard or the letter board: a
    // character that a name may hold, "\b" for the last one off, "\r" to save.
    void typeName(const std::string& unit);
    // A letter of the board, in capitals, going in as a capital only at a word's start.
    void typeBoardLetter(const std::string& capital);

  private:
    void rebuild();
    void showName(const std::string& text);

    std::vector<engine::Object*> cells_;
    // The profile being renamed; none while one is added.
    std::optional<size_t> renaming_;
    size_t deleting_ = 0;
};
