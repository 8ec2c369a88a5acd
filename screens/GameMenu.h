#pragma once

// The typing screen: the level text, the level number, the highlight boxes, the keyboard
// panel that suits the category (or, with a physical keyboard, a group of labels), the
// keyboard-choice controls and the close button.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/TextLayout.h"
#include "engine/Ui.h"

class buttonCell;

class GameMenu : public engine::Component {
  public:
    inline static GameMenu* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { object().setActive(false); }

    engine::Group* group = nullptr;
    engine::Label* mainText = nullptr;
    engine::Object* mainTextRect = nullptr;
    engine::Object* mainKeyboardPanel = nullptr;
    engine::Object* mainKeyboardParent = nullptr;
    engine::Object* shiftGroupPanel = nullptr;
    engine::Object* numberKeyboardPanel = nullptr;
    engine::Object* colorBackgroundParent = nullptr;
    engine::Object* colorBackgroundTemplate = nullptr;
    engine::Object* labelTextParent = nullptr;
    engine::Label* numberText = nullptr;
    // The level's stars and the goal of its next star (screens/goals/LevelGoalsShown).
    engine::Label* levelGoalText = nullptr;
    std::vector<engine::Image*> keyboardSelectImageList;
    std::vector<engine::Image*> keyboardSecondSelectImageList;
    engine::Label* keyboardSelectText = nullptr;
    engine::Label* keyboardSecondSelectText = nullptr;
    // The hint of the label group: which layout the physical keyboard is taken to have.
    engine::Label* physicalLayoutHint = nullptr;
    // The same on the keyboard map's space bar, shown while the map is.
    engine::Label* mapLayoutHint = nullptr;
    std::vector<buttonCell*> buttonCellList;
    // With a physical keyboard: the switch that shows or hides the keyboard map, and its
    // caption's text.
    engine::Object* keyboardMapToggle = nullptr;
    engine::Label* keyboardMapText = nullptr;
    // The hands picture, the finger's name and the colours' legend, shown with a keyboard.
    engine::Object* fingerGuide = nullptr;
    bool isFOTGSecond = false;
    bool isOTG = false;

    bool shown() const { return object().activeSelf(); }

    void OnOpen(float delay);
    void OnClose(float delay);
    void OnClickClose();

    void OnClickKeyboardSelect(const std::string& keyboardSelectDown);
    void keyboardSelectLoad();
    // Flips the layout the physical keyboard is taken to have; the argument is not read.
    void OnClickKeyboardSecondSelect(const std::string& keyboardSecondSelectDown);
    void keyboardSecondSelectLoad();
    void OnClickOTG();
    void keyboardSelectOTGLoad();
    // A key typed on a physical keyboard while the on-screen keys are on: switches to the
    // physical keyboard as the toggle does, without starting the level over, so that the
    // key is judged where the level stands.
    void physicalKeyboardTyped();
    // Flips whether the keyboard map is drawn with a physical keyboard; the level goes on.
    void OnClickKeyboardMap();
    // Whether the keyboard is drawn as a map of the chosen layout: with a physical keyboard
    // and the map switched on, as the panels were last chosen.
    bool keyboardMapShown() const { return keyboardMapShown_; }

    // The character position probe: lays out the level text once per level and answers
    // the centre of character number charIndex (from 1) in the label's coordinates.
    void loadText();
    engine::Vec3 getTextPos(int32_t charIndex) const;
    // Where character charIndex's highlight box goes, as the anchored position of a box
    // made from the template: x under the character and y, up from the bottom of the
    // text's rectangle, under the character's own line. A character laid out on the one
    // line of bottom-aligned text has its box kBoxRise up.
    engine::Vec2 boxPosition(int32_t charIndex) const;
    static constexpr float kBoxRise = 5;

  private:
    void openMenu();
    void closeMenu();
    // The keyboard panel of the category, or the label group with a physical keyboard,
    // and the level text placed to suit it.
    void showKeyboardPanels();
    // The first of the four vertices of character charIndex's quad, or -1 when the
    // character is beyond the text or the layout.
    int64_t firstVertex(int32_t charIndex) const;

    bool keyboardMapShown_ = false;
    engine::TextLayout textGenMain;
    std::string textMainString;
    engine::Vec2 extentsMain;
};
