/*
 * Builds the sentences of the spoken guide and passes them to the runtime's announce. The other
 * say functions all end in say, which drops empty text, so they can pass on an empty sentence when
 * there is nothing to tell. Control captions are taken from the labels in the control's own object
 * tree.
 */
#include "screens/voice/Guide.h"

#include "content/CharacterTables.h"
#include "content/Fingers.h"
#include "content/SpeechTexts.h"
#include "content/StoredKeys.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Ui.h"
#include "keyboard/ChosenLayout.h"
#include "progress/PhysicalKeys.h"
#include "screens/settings/SettingsTable.h"

namespace voice {

namespace {

// The label named "label" in a control's tree (a button's caption, a card's title), else
// its first label, in tree order.
const engine::Label* namedLabel(const engine::Object& object) {
    if (object.name() == "label" && object.activeSelf()) {
        if (const auto* label = object.get<engine::Label>();
            label != nullptr && !label->text().empty())
            return label;
    }
    for (const engine::Object* child : object.children()) {
        if (const engine::Label* found = namedLabel(*child)) return found;
    }
    return nullptr;
}

// Depth first, an object's own text before its children's. An inactive child is skipped with
// everything under it.
const engine::Label* firstLabel(const engine::Object& object) {
    if (const auto* label = object.get<engine::Label>(); label != nullptr && !label->text().empty())
        return label;
    for (const engine::Object* child : object.children()) {
        if (!child->activeSelf()) continue;
        if (const engine::Label* found = firstLabel(*child)) return found;
    }
    return nullptr;
}

const engine::Label* captionOf(const engine::Object& object) {
    const engine::Label* named = namedLabel(object);
    return named != nullptr ? named : firstLabel(object);
}

}  // namespace

bool speechOn() {
    return settings::chosenValue(settings::settingNamed(storedKeys::speech)) ==
           storedKeys::speechOn;
}

void say(const std::string& text) {
    // The setting goes along as an argument instead of stopping the call, so the text is announced
    // with speech off too.
    if (!text.empty()) engine::runtime().announce(text, speechOn());
}

namespace {

// The fingers that type character, as the student types it, in the chosen layout, by
// name, or "".
std::string fingerFor(const std::string& character) {
    // The character is first traced to its physical key in the chosen layout, then to a finger;
    // without a finger the result is empty.
    const auto finger =
        fingers::fingerOfKey(progress::physicalKeyOf(character, keyboard::chosenLayout()));
    return finger ? fingers::fingersShown(*finger, isCapitalLetter(character)) : std::string();
}

}  // namespace

void sayNext(const std::string& character) {
    say(speech::nextCharacter(character, fingerFor(character)));
}

void sayJudged(const std::string& expected, const std::string& given, const std::string& next) {
    // Empty at the level's end. A right key then says nothing, and a wrong one only the mistake;
    // otherwise a wrong key gives both, joined by ". ".
    const std::string after =
        next.empty() ? std::string() : speech::nextCharacter(next, fingerFor(next));
    if (expected == given) {
        say(after);
        return;
    }
    const std::string wrong = speech::wrongKey(expected, given);
    say(after.empty() ? wrong : wrong + ". " + after);
}

void sayResults(int right, int total, int percent) {
    say(speech::results(right, total, percent));
}

void sayControl(const engine::Object& control) {
    // A control without any label text stays silent.
    if (const engine::Label* caption = captionOf(control)) say(caption->text());
}

}  // namespace voice
