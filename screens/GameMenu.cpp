#include "screens/GameMenu.h"

#include <algorithm>

#include "content/CategoryTable.h"
#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "engine/Utf8.h"
#include "exercise/GameLoop.h"
#include "keyboard/buttonCell.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/StoreFollower.h"
#include "screens/Theme.h"

namespace {

constexpr engine::Color kLit = theme::segmentLit;
constexpr engine::Color kUnlit = theme::segmentUnlit;

engine::Prefs& prefs() {
    return *engine::runtime().prefs;
}

}  // namespace

void GameMenu::OnOpen(float delay) {
    openMenu();
    screens::showScreen(object(), *group, delay);
}

void GameMenu::OnClose(float delay) {
    closeMenu();
    screens::hideScreen(object(), *group, delay);
}

void GameMenu::openMenu() {
    mainText->setText("");
    numberText->setText("");
    if (mainKeyboardParent->parent() != &object() &&
        !LevelMenu::Instance->wordKeyboardPanel->activeSelf()) {
        mainKeyboardParent->setParent(object(), true);
        // The finger guide sits on the keyboard's tray, so it is drawn after it.
        if (fingerGuide != nullptr) fingerGuide->setSiblingIndex(object().children().size());
    }
    showKeyboardPanels();
    GameLoop::Instance->levelLoad();
}

void GameMenu::showKeyboardPanels() {
    mainKeyboardPanel->setActive(false);
    shiftGroupPanel->setActive(false);
    numberKeyboardPanel->setActive(false);
    labelTextParent->setActive(false);
    mainTextRect->rect.anchoredPosition = {0, 310, 0};
    keyboardMapShown_ =
        isOTG && prefs().getString(storedKeys::keyboardMap) != storedKeys::keyboardMapHidden;
    const bool map = keyboardMapShown_;
    if (keyboardMapToggle != nullptr) keyboardMapToggle->setActive(isOTG);
    if (keyboardMapText != nullptr) keyboardMapText->setText(map ? "Açık" : "Kapalı");
    if (isOTG && !map) {
        labelTextParent->setActive(true);
        mainTextRect->rect.anchoredPosition = {0, 90, 0};
    } else {
        using categories::KeyboardPanel;
        const KeyboardPanel panel =
            categories::categoryOf(MainMenu::Instance->selectLevel).keyboardPanel;
        mainKeyboardPanel->setActive(panel == KeyboardPanel::letters ||
                                     panel == KeyboardPanel::lettersAndShift);
        // The map shows the keys as their caps are printed, in upper case: nothing there
        // needs shift.
        shiftGroupPanel->setActive(!isOTG && panel == KeyboardPanel::lettersAndShift);
        numberKeyboardPanel->setActive(panel == KeyboardPanel::digits);
    }
    if (fingerGuide != nullptr) fingerGuide->setActive(!isOTG || map);
    if (mapLayoutHint != nullptr) mapLayoutHint->object().setActive(map);
}

void GameMenu::OnClickKeyboardMap() {
    prefs().setString(storedKeys::keyboardMap,
                      keyboardMapShown() ? storedKeys::keyboardMapHidden : "1");
    showKeyboardPanels();
}

void GameMenu::closeMenu() {
    GameLoop::Instance->closeMenu();
}

void GameMenu::OnClickClose() {
    if (categories::categoryOf(MainMenu::Instance->selectLevel).movesStraightOn) {
        MainMenu::Instance->OnOpen(0);
    } else {
        LevelMenu::Instance->OnOpen(0);
    }
    OnClose(0);
}

void GameMenu::OnClickKeyboardSelect(const std::string& keyboardSelectDown) {
    if (screens::refuseChangeWhileFollowing()) return;
    prefs().setString(storedKeys::keyboardSelect, keyboardSelectDown);
    keyboardSelectLoad();
    openMenu();
}

void GameMenu::keyboardSelectLoad() {
    keyboardSelectImageList[0]->color = kUnlit;
    keyboardSelectImageList[1]->color = kUnlit;
    const std::string chosen = prefs().getString(storedKeys::keyboardSelect);
    if (chosen == "F") {
        keyboardSelectImageList[0]->color = kLit;
    } else if (chosen == "Q") {
        keyboardSelectImageList[1]->color = kLit;
    }
}

void GameMenu::OnClickKeyboardSecondSelect(const std::string&) {
    if (screens::refuseChangeWhileFollowing()) return;
    const std::string stored = prefs().getString(storedKeys::keyboardSecondSelect);
    prefs().setString(storedKeys::keyboardSecondSelect, stored == "F" ? "Q" : "F");
    keyboardSecondSelectLoad();
}

void GameMenu::keyboardSecondSelectLoad() {
    const std::string stored = prefs().getString(storedKeys::keyboardSecondSelect);
    if (stored != "F" && stored != "Q") return;
    isFOTGSecond = stored == "F";
    // The toggle shows the layout that the physical keyboard is taken to have, and the
    // physical-keyboard hint and the map's space bar say how to change it.
    const std::string other = isFOTGSecond ? "Q" : "F";
    keyboardSecondSelectText->setText(stored);
    const std::string howToChange = "Klavyen " + stored + " düzeninde sayılıyor; " + other +
                                    " düzenindeyse sağ üstteki “" + stored + "” düğmesine bas.";
    if (physicalLayoutHint != nullptr)
        physicalLayoutHint->setText("Harfleri bağlı klavyenden yaz. " + howToChange);
    if (mapLayoutHint != nullptr) mapLayoutHint->setText(howToChange);
}

void GameMenu::OnClickOTG() {
    if (screens::refuseChangeWhileFollowing()) return;
    const std::string stored = prefs().getString(storedKeys::keyboardSelectOTG);
    prefs().setString(storedKeys::keyboardSelectOTG, stored == storedKeys::physicalKeyboardOn
                                                         ? ""
                                                         : storedKeys::physicalKeyboardOn);
    keyboardSelectOTGLoad();
    openMenu();
}

void GameMenu::physicalKeyboardTyped() {
    prefs().setString(storedKeys::keyboardSelectOTG, storedKeys::physicalKeyboardOn);
    keyboardSelectOTGLoad();
    showKeyboardPanels();
    // The keys left on screen become the map, in upper case as their caps are printed.
    for (buttonCell* cell : buttonCellList) {
        cell->capslock(shiftGroupPanel->activeSelf());
        cell->followInputMode();
    }
}

void GameMenu::keyboardSelectOTGLoad() {
    if (prefs().getString(storedKeys::keyboardSelectOTG) == storedKeys::physicalKeyboardOn) {
        keyboardSelectText->setText("Sanal Klavye");
        isOTG = true;
    } else {
        // A keyboard plugged into a phone is an OTG keyboard to its user; elsewhere it is
        // just the physical keyboard.
        keyboardSelectText->setText(engine::runtime().android ? "OTG Klavye" : "Fiziksel Klavye");
        isOTG = false;
    }
}

void GameMenu::loadText() {
    textMainString = mainText->text();
    for (char& c : textMainString) {
        if (c == ' ') c = '-';
    }
    const engine::Rect box = mainTextRect->canvasRect();
    extentsMain = {box.w, box.h};
    const engine::TextSettings settings = mainText->drawnSettings();
    textGenMain =
        engine::layoutText(textMainString, settings, extentsMain, mainTextRect->rect.pivot,
                           engine::runtime().fonts->metrics(settings.face));
    // The box template takes the width of one character at the size laid out, so that a
    // box covers its character whatever size the text was fitted to.
    if (colorBackgroundTemplate != nullptr && !textGenMain.vertices.empty()) {
        const float width = textGenMain.vertices[1].x - textGenMain.vertices[0].x;
        const float height = textGenMain.vertices[0].y - textGenMain.vertices[3].y;
        colorBackgroundTemplate->rect.sizeDelta = {width, height};
    }
}

int64_t GameMenu::firstVertex(int32_t charIndex) const {
    const std::u32string units = engine::utf8::codePoints(textMainString);
    if (charIndex > static_cast<int32_t>(units.size())) return -1;
    const int32_t lineCount =
        1 + static_cast<int32_t>(
                std::count(units.begin(), units.begin() + std::max(charIndex, 0), U'\n'));
    const int64_t first = 4LL * charIndex + 4LL * lineCount - 8;
    return first < 0 || first >= static_cast<int64_t>(textGenMain.vertices.size()) ? -1 : first;
}

engine::Vec2 GameMenu::boxPosition(int32_t charIndex) const {
    const engine::Vec3 centre = getTextPos(charIndex);
    if (firstVertex(charIndex) < 0) return {centre.x, kBoxRise};
    // Measured from the bottom of the rectangle, the quad of a character on the one line
    // of bottom-aligned text starts the line's leading up; every other quad is as far
    // above that as its line is above the bottom one, or the text is moved up.
    const engine::TextSettings settings = mainText->drawnSettings();
    const engine::FontMetrics& metrics = engine::runtime().fonts->metrics(settings.face);
    const float quadHeight = textGenMain.vertices[0].y - textGenMain.vertices[3].y;
    // Lines spaced apart keep their glyphs in the middle of the taller line; the box
    // stays on its glyph, so only the unspaced leading counts here.
    const float lineHeight = metrics.lineHeight() * textGenMain.size;
    const float leading = (lineHeight - quadHeight) / 2;
    const float quadBottom = centre.y - quadHeight / 2 + mainTextRect->rect.pivot.y * extentsMain.y;
    return {centre.x, kBoxRise + quadBottom - leading};
}

engine::Vec3 GameMenu::getTextPos(int32_t charIndex) const {
    engine::Vec3 result;
    const std::u32string units = engine::utf8::codePoints(textMainString);
    if (charIndex > static_cast<int32_t>(units.size())) return result;
    const int64_t first = firstVertex(charIndex);
    if (first < 0) {
        engine::runtime().logError("Out of text bound");
        return result;
    }
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3& v = textGenMain.vertices[static_cast<size_t>(first) + i];
        result.x += v.x;
        result.y += v.y;
        result.z += v.z;
    }
    result.x *= 0.25f;
    result.y *= 0.25f;
    result.z *= 0.25f;
    return result;
}
