#pragma once

// The exercise controller: owns the character tables, the lesson catalogue and the level
// in progress; judges every key, colours the highlight boxes, scores and advances.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/OrderedMap.h"
#include "engine/Component.h"
#include "engine/Ui.h"
#include "progress/CombinedLevels.h"
#include "progress/LevelRecorder.h"

class GameLoop : public engine::Component {
  public:
    inline static GameLoop* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { setLevel(); }
    // Reads the physical keyboard's characters of this frame.
    void onFrame() override;

  private:
    // F1 on the typing screen: the next character, then the rest of the line as written.
    void sayRestOfLine() const;
    bool keepTurn = false;

  public:
    int32_t levelI = 0;

  private:
    int32_t letterI = 0;
    StringList keepLetterList;
    int32_t trueLetterI = 0;
    std::vector<engine::Image*> colorBackgroundList;
    int32_t adsI = 0;

  public:
    StringMap FQKeyboardDictionary;
    StringMap QFKeyboardDictionary;
    StringMap UpperLowerLetterDictionary;
    StringMap LowerUpperLetterDictionary;
    StringList lowerLetterList;
    StringList upperLetterList;
    StringList allLetterList;
    OrderedMap<StringList> levelDictionary;

    // The character on the same physical key of the other layout, keeping its case.
    std::optional<std::string> mapAcrossLayouts(const std::string& character,
                                                const StringMap& map) const;

    void levelLoad();
    void openMenu();
    void closeMenu();
    void keyDownParent(const std::string& key);
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void levelNext();
    // The level that levelNext moves to, if the category has one after levelI: the next
    // one with a character to type; in the weak-key lesson one always follows.
    std::optional<int32_t> nextLevel() const;
    bool hasNextLevel() const;

    // Read-only views of the level in progress, for the screens' tests and checks.
    int32_t judgedCount() const { return letterI; }
    int32_t rightCount() const { return trueLetterI; }
    const StringList& shownLetters() const { return keepLetterList; }
    // Whether the level's capitals are typed with Shift: in the lessons of case. Elsewhere
    // the level shows its letters as the key caps print them and either case counts.
    bool shiftsCapitals() const;
    // A shown character as the student types it: outside the lessons of case a capital
    // is its small letter.
    std::string asTyped(const std::string& shown) const;
    const std::vector<engine::Image*>& boxes() const { return colorBackgroundList; }
    int32_t advertMoves() const { return adsI; }
    // The key judged last in this level, and whether it was right; empty before the first.
    const std::string& lastTyped() const { return lastTyped_; }
    bool lastRight() const { return lastRight_; }
    // The level in progress as measured so far, or the one just finished.
    const progress::PlayedLevel& measuredLevel() const { return recorder.level(); }

    // Where the per-frame reader of the physical keyboard sends a typed unit.
    enum class TypedRoute {
        none,         // dropped
        resultsNext,  // Enter on the results: their next button
        wordSave,     // Enter on the own-words list with a word to save
        wordBack,     // Backspace on the own-words list
        letter,       // a character for the exercise
        wordLetter,   // a character for the open word entry
    };
    // The route of a typed unit in the present state, the results screen being shown or
    // not as resultsShown says: the reader notes that once a frame, before its units.
    TypedRoute routeTyped(const std::string& unit, bool resultsShown) const;
    // Whether the reader acts on a typed unit now. The keyboard focus leaves such a unit
    // to the reader.
    bool takesTyped(const std::string& unit) const;
    // The character of the chosen layout that a unit typed on the physical keyboard
    // stands for, or no result when it stands for none and is dropped.
    std::optional<std::string> physicalCharacter(const std::string& unit) const;

  private:
    void OTGKeyDownParent(const std::string& key);
    // The map that takes a character of the physical keyboard's layout to the chosen one,
    // or null when the two layouts are the same.
    const StringMap* physicalKeyMap() const;
    // A character typed on the physical keyboard with the on-screen keys on switches to
    // the physical keyboard, and the level goes on where it stands.
    void physicalKeyboardTookOver();
    void beginRecording();
    // One step of the current box's blink, run by the repeating timer of the same name.
    void updateText();
    void setColorBackground(int32_t charIndex);
    void setLevel();
    // Records the finished level in the history, once the frame that ends it is shown.
    void recordLevel();
    // A new line of the lesson from the weakest keys, in the chosen layout.
    std::string weakKeyLine() const;
    // Fills the results screen with level's figures and opens it over the typing screen.
    void showResults(const progress::PlayedLevel& level);

    // Shows typed, small, inside the red box of the character it was typed for.
    static void showTypedLetter(engine::Image& box, const std::string& typed);

    progress::LevelRecorder recorder;
    std::string lastTyped_;
    bool lastRight_ = false;
    // The weak-key lesson's lines finished since its results were last shown.
    progress::CombinedLevels linesSinceResults;
};
