#pragma once

// The level list: one numbered cell per level of the chosen category; for the user's own
// words also the words, a delete button per word and the word-entry panel.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"

class levelCell;

class LevelMenu : public engine::Component {
  public:
    inline static LevelMenu* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { object().setActive(false); }

    engine::Group* group = nullptr;
    engine::Object* contentRect = nullptr;
    engine::Object* cellLevelTemplate = nullptr;
    engine::Object* cellLevelWordTemplate = nullptr;
    engine::Object* wordEntryPanel = nullptr;
    engine::InputField* wordInput = nullptr;
    engine::Object* wordKeyboardPanel = nullptr;
    engine::Object* backButton = nullptr;

  private:
    std::vector<levelCell*> keepCell;

  public:
    bool shown() const { return object().activeSelf(); }
    const std::vector<levelCell*>& cells() const { return keepCell; }

    void OnOpen(float delay);
    void OnClose(float delay);
    void selectLevel(int32_t levelLocal);
    void OnClickClose();
    void OnClickAddWord();
    void OnClickCancelWord();
    void OnClickSaveWord();
    void addWord(const std::string& wordLocal);
    void deleteWord(int32_t indexLocal);
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);

    // The stored word list of a category, under the category key followed by "keep".
    void loadDictionary(const std::string& menuLocal);
    void saveDictionary(const std::string& menuLocal);

  private:
    void openMenu();
    void closeMenu();
    levelCell& makeCell(engine::Object& templateObject, int32_t level);
};
