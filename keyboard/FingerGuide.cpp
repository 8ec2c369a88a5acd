/*
 * Once a frame this compares the level's state with what it saw last and returns when nothing has
 * moved. On a change it first flashes the key just judged, if the map is shown, then stores the
 * new state and looks up the next character's key position, from which the lit finger, its name
 * and the ring follow.
 */
#include "keyboard/FingerGuide.h"

#include "content/CharacterTables.h"

#include "engine/Object.h"
#include "engine/Runtime.h"
#include "exercise/GameLoop.h"
#include "keyboard/ChosenLayout.h"
#include "keyboard/FingerLook.h"
#include "keyboard/HandsPicture.h"
#include "keyboard/buttonCell.h"
#include "progress/PhysicalKeys.h"
#include "screens/GameMenu.h"

namespace {

constexpr const char* kFlashTimer = "keyFlash";
constexpr float kFlashSeconds = 0.3f;

}  // namespace

void FingerGuide::onFrame() {
    const GameMenu* menu = GameMenu::Instance;
    const GameLoop* loop = GameLoop::Instance;
    if (menu == nullptr || loop == nullptr || !menu->shown()) return;
    const StringList& letters = loop->shownLetters();
    const int32_t judged = loop->judgedCount();
    const bool map = menu->keyboardMapShown();
    // Past the last character next is empty, which clears the hands, the name and the ring.
    const std::string next =
        judged >= 0 && judged < static_cast<int32_t>(letters.size()) ? letters[judged] : "";
    const bool sameLevel = seenText_ == &letters && seenSize_ == letters.size();
    // A change of layout loads the level again, which the other four show.
    if (sameLevel && judged == seenJudged_ && next == seenNext_ && map == seenMap_) return;
    const char layout = keyboard::chosenLayout();
    // A key judged since the last frame flashes on the map where it was typed.
    if (map && sameLevel && judged == seenJudged_ + 1 && !loop->lastTyped().empty()) {
        // Only a single step flashes: the count going from 4 to 5 does, from 4 to 6 within one
        // frame does not.
        flash(shownCellAt(progress::physicalKeyOf(loop->lastTyped(), layout)), loop->lastRight());
    }
    seenJudged_ = judged;
    seenText_ = &letters;
    seenSize_ = letters.size();
    seenNext_ = next;
    seenMap_ = map;

    const std::string position = next.empty() ? "" : progress::physicalKeyOf(next, layout);
    const std::optional<fingers::Finger> finger =
        next.empty() ? std::nullopt : fingers::fingerOfKey(position);
    // asTyped makes a capital small outside the lessons of case, so no Shift finger is lit for it
    // there.
    const bool capital = isCapitalLetter(loop->asTyped(next));
    if (hands != nullptr) {
        hands->lit = finger;
        hands->litShift = finger && capital ? fingers::shiftFingerFor(*finger) : std::nullopt;
    }
    if (fingerName != nullptr)
        fingerName->setText(finger ? fingers::fingersShown(*finger, capital) : "");
    ring(next.empty() ? nullptr : shownCellAt(position));
}

buttonCell* FingerGuide::shownCellAt(const std::string& positionEntry) const {
    for (buttonCell* cell : GameMenu::Instance->buttonCellList) {
        // Matched by fKeyKeep, since capslock rewrites key for the chosen layout and case.
        if (cell->fKeyKeep == positionEntry && cell->object().activeInScene()) return cell;
    }
    return nullptr;
}

void FingerGuide::ring(buttonCell* cell) {
    if (ringed_ == cell) return;
    if (ringed_ != nullptr) {
        if (auto* cap = ringed_->object().get<engine::Image>()) cap->outline = 0;
    }
    ringed_ = cell;
    if (cell == nullptr) return;
    if (auto* cap = cell->object().get<engine::Image>()) {
        cap->outline = fingerLook::nextKeyRingWidth;
        cap->outlineColor = fingerLook::nextKeyRing;
    }
}

void FingerGuide::flash(buttonCell* cell, bool right) {
    // The flash under way must end before the cap's colour is saved. Otherwise a key typed twice
    // within 0.3 seconds would save its flash colour as its own and keep it.
    endFlash();
    if (cell == nullptr) return;
    auto* cap = cell->object().get<engine::Image>();
    if (cap == nullptr) return;
    flashed_ = cell;
    flashedColour_ = cap->color;
    cap->color = right ? fingerLook::typedRight : fingerLook::typedWrong;
    engine::runtime().cancelTimer(this, kFlashTimer);
    engine::runtime().startTimer(this, kFlashTimer, kFlashSeconds, 0, [this] { endFlash(); });
}

void FingerGuide::endFlash() {
    // The timer and the next flash both come here, so there may be no flash to end.
    if (flashed_ == nullptr) return;
    if (auto* cap = flashed_->object().get<engine::Image>()) cap->color = flashedColour_;
    flashed_ = nullptr;
    engine::runtime().cancelTimer(this, kFlashTimer);
}
