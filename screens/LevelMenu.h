#pragma once

// The level list: one numbered cell per level of the chosen category; for the user's own
// words also the words, a delete button per word and the word-entry panel. Only the
// cells in view, and a few rows beyond, exist at a time, so that a list of any length
// opens and scrolls at the same cost; they are built again as the list scrolls.

#include <cstdint>
#include <optional>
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
    // What word entry shows in place of the keys when a physical keyboard is used.
    engine::Object* physicalEntryHint = nullptr;
    // How to add the first word, shown while the own-words list has none: how to start
    // word entry, and once it is open, how to type and save.
    engine::Object* emptyListHint = nullptr;
    engine::Object* emptyEntryHint = nullptr;
    // Says that the word field is full, shown while it is.
    engine::Object* wordFullNotice = nullptr;
    // Offers to bring a deleted word back, for undoSeconds after the delete.
    engine::Object* undoDeletePanel = nullptr;
    float undoSeconds = 5;

  private:
    // The cells built, in level order: the levels from keepCellFirst on.
    std::vector<levelCell*> keepCell;
    int32_t keepCellFirst = 0;
    // The word deleted last, and where it stood, while it can be brought back.
    struct DeletedWord {
        int32_t index = 0;
        std::string word;
    };
    std::optional<DeletedWord> keepDeleted;
    // The template of the cells of the list that is open; null while none is.
    engine::Object* cellTemplateShown = nullptr;

  public:
    // Rows built beyond each edge of the view.
    static constexpr int kRowsBeyondView = 2;

    bool shown() const { return object().activeSelf(); }
    // Whether a word is being typed: the word-entry keyboard area is shown.
    bool entersWord() const { return wordKeyboardPanel->activeSelf(); }
    const std::vector<levelCell*>& cells() const { return keepCell; }
    // The level of the first cell of cells().
    int32_t firstCellLevel() const { return keepCellFirst; }
    // Builds the cells that the view needs now and destroys those it no longer needs;
    // runs after every change of the list or of its scroll.
    void buildCellsInView();

    void OnOpen(float delay);
    void OnClose(float delay);
    void selectLevel(int32_t levelLocal);
    void OnClickClose();
    void OnClickAddWord();
    void OnClickCancelWord();
    void OnClickSaveWord();
    void addWord(const std::string& wordLocal);
    void deleteWord(int32_t indexLocal);
    // Puts the word deleted last back where it stood, while undoDeletePanel offers it.
    void OnClickUndoDelete();
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);

    // The stored word list of a category, under storedKeys::wordList(category).
    void loadDictionary(const std::string& menuLocal);
    void saveDictionary(const std::string& menuLocal);
    // Loads the own words again after another copy of the app changed them, and shows
    // them if their list is open.
    void followStoredWords();

  private:
    void openMenu();
    void closeMenu();
    levelCell& makeCell(engine::Object& templateObject, int32_t level);
    void showEmptyListHint();
    // Sets the word field's text and shows whether it is full.
    void setWordText(const std::string& text);
    void offerUndo(int32_t indexLocal, const std::string& word);
    void dropUndo();
    void eraseWord(int32_t indexLocal);
    // Builds the own words' cells in view again, after the list changed in the middle.
    void rebuildCells();

    // Counts the changes of the own words that followStoredWords() took in.
    uint64_t wordsFollowed = 0;
};

// Keeps the level list's cells those of its view as it scrolls. It sits on the list's
// content, below the view, so that it runs after whatever moved or resized the view in
// the same frame, and before the frame is drawn.
class LevelListView : public engine::Component {
  public:
    void onFrame() override { LevelMenu::Instance->buildCellsInView(); }
};
