#include "exercise/GameLoop.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "ads/InterstitialAds.h"
#include "content/Categories.h"
#include "content/CategoryTable.h"
#include "content/CharacterTables.h"
#include "content/LessonCatalogue.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "keyboard/ChosenLayout.h"
#include "keyboard/buttonCell.h"
#include "progress/History.h"
#include "progress/WeakKeyLesson.h"
#include "screens/EndGameMenu.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/LevelSummary.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/TurkishNumbers.h"

namespace {

const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const std::string kBlinkTimer = "updateText";

// The rounded percentage of right keys, computed in single precision and rounded half to
// even, so that 5 of 8 gives 62 and 7 of 8 gives 88.
int32_t percentage(int32_t right, int32_t total) {
    const float quotient = static_cast<float>(right) / static_cast<float>(total);
    const float scaled = quotient * 100.0f;
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(scaled)));
}

}  // namespace

std::optional<std::string> GameLoop::mapAcrossLayouts(const std::string& character,
                                                      const StringMap& map) const {
    return ::mapAcrossLayouts(character, map, UpperLowerLetterDictionary,
                              LowerUpperLetterDictionary);
}

void GameLoop::setLevel() {
    // The tables, in the order the later steps read them.
    upperLetterList = upperLetterEntries();
    lowerLetterList = lowerLetterEntries();
    for (size_t i = 0; i < upperLetterList.size(); ++i) {
        UpperLowerLetterDictionary.add(upperLetterList[i], lowerLetterList[i]);
        LowerUpperLetterDictionary.add(lowerLetterList[i], upperLetterList[i]);
    }
    allLetterList = leadingAllLetterEntries();
    allLetterList.insert(allLetterList.end(), lowerLetterList.begin(), lowerLetterList.end());
    allLetterList.insert(allLetterList.end(), upperLetterList.begin(), upperLetterList.end());
    StringMap keyPositions;
    for (const auto& [q, f] : qfKeyPositionPairs()) keyPositions.add(q, f);
    QFKeyboardDictionary = std::move(keyPositions);
    for (const auto& [q, f] : QFKeyboardDictionary) FQKeyboardDictionary.add(f, q);

    // The catalogue, then the user's own words.
    for (const auto& [category, levels] : builtInCategories())
        levelDictionary.add(category, levels);
    levelDictionary.add(categories::kelimeleriSenBelirle, StringList{});
    LevelMenu::Instance->loadDictionary(categories::kelimeleriSenBelirle);
}

void GameLoop::levelLoad() {
    trueLetterI = 0;
    letterI = 0;
    keepLetterList.clear();
    for (engine::Image* box : colorBackgroundList) {
        if (engine::Scene* scene = box->object().scene()) scene->destroy(box->object());
    }
    colorBackgroundList.clear();

    const std::string& category = MainMenu::Instance->selectLevel;
    const categories::Category& traits = categories::categoryOf(category);
    const StringList* levels = levelDictionary.find(category);
    std::string text;
    if (traits.levels == categories::LevelSource::weakKeyLines) {
        text = weakKeyLine();
    } else if (levels != nullptr && !levels->empty()) {
        int32_t index = levelI;
        if (traits.levels == categories::LevelSource::drawnAtRandom) {
            index = engine::runtime().randomRange(static_cast<int>(levels->size()));
        }
        if (index >= 0 && index < static_cast<int32_t>(levels->size()))
            text = playedText((*levels)[index]);
    }

    const bool layoutQ = keyboard::chosenLayout() == 'Q';
    if (layoutQ && traits.drillsKeyPositions(levelI)) {
        std::string rendered;
        for (const std::string& unit : engine::utf8::units(text)) {
            if (auto mapped = mapAcrossLayouts(unit, FQKeyboardDictionary)) rendered += *mapped;
        }
        text = std::move(rendered);
    }

    GameMenu& menu = *GameMenu::Instance;
    menu.numberText->setText(std::to_string(levelI + 1));
    menu.mainText->setText(text);
    for (std::string& unit : engine::utf8::units(menu.mainText->text())) {
        keepLetterList.push_back(std::move(unit));
    }
    recorder.begin(category, levelI, layoutQ ? 'Q' : 'F', menu.isOTG);
    menu.loadText();
    for (buttonCell* cell : menu.buttonCellList) cell->StartGame();
    setColorBackground(letterI + 1);
    engine::runtime().cancelTimer(this, kBlinkTimer);
    engine::runtime().startTimer(this, kBlinkTimer, 0, 0.4f, [this] { updateText(); });
}

void GameLoop::setColorBackground(int32_t charIndex) {
    GameMenu& menu = *GameMenu::Instance;
    // Under the character, on its own line of the text.
    const engine::Vec2 place = menu.boxPosition(charIndex);
    engine::Object& box = menu.object().scene()->instantiate(*menu.colorBackgroundTemplate,
                                                             *menu.colorBackgroundParent);
    box.setName("colorBackground");
    box.setActive(true);
    box.rect.anchoredPosition = {place.x, place.y, 0};
    colorBackgroundList.push_back(box.get<engine::Image>());
}

void GameLoop::updateText() {
    const bool remembered = keepTurn;
    keepTurn = !keepTurn;
    if (colorBackgroundList.empty()) return;
    colorBackgroundList.back()->color = remembered ? kWhite : kGrey;
}

void GameLoop::keyDown(const std::string& key) {
    if (letterI >= static_cast<int32_t>(keepLetterList.size())) return;
    const bool right = key == keepLetterList[letterI];
    // The platform's clock in double precision: the app clock's float loses milliseconds
    // after a day of running.
    const engine::Runtime& rt = engine::runtime();
    recorder.judge(keepLetterList[letterI], key, rt.clock ? rt.clock() : rt.now);
    if (right) ++trueLetterI;
    if (!colorBackgroundList.empty()) colorBackgroundList.back()->color = right ? kGreen : kRed;
    ++letterI;
    if (letterI < static_cast<int32_t>(keepLetterList.size())) {
        setColorBackground(letterI + 1);
        updateText();
        return;
    }
    engine::runtime().cancelTimer(this, kBlinkTimer);
    recordLevel();
    if (categories::categoryOf(MainMenu::Instance->selectLevel).movesStraightOn) {
        levelNext();
        return;
    }
    EndGameMenu& results = *EndGameMenu::Instance;
    results.trueText->setText(std::to_string(trueLetterI));
    results.sumText->setText(std::to_string(letterI));
    results.rateText->setText(turkishNumbers::wholePercent(percentage(trueLetterI, letterI)));
    if (LevelSummary::Instance != nullptr) LevelSummary::Instance->show(recorder.level());
    results.OnOpen(0);
}

std::string GameLoop::weakKeyLine() const {
    progress::History* history = progress::History::Instance;
    if (history == nullptr) return {};
    std::vector<progress::KeyStat> stats = history->keyStats('F');
    const std::vector<progress::KeyStat> onQ = history->keyStats('Q');
    stats.insert(stats.end(), onQ.begin(), onQ.end());
    return progress::weakKeyLine(progress::weakestKeys(stats, 5), practiceWords(),
                                 keyboard::chosenLayout(),
                                 [](int n) { return engine::runtime().randomRange(n); });
}

void GameLoop::recordLevel() {
    const progress::PlayedLevel& level = recorder.finish(static_cast<int64_t>(std::time(nullptr)));
    // Written once the frame that shows the last key is on screen, so that the commit
    // never delays it.
    engine::runtime().afterShown([level] {
        if (progress::History::Instance != nullptr) progress::History::Instance->record(level);
    });
}

void GameLoop::levelNext() {
    const std::string category = MainMenu::Instance->selectLevel;
    const categories::Category& traits = categories::categoryOf(category);
    const StringList* levels = levelDictionary.find(category);
    int32_t count = levels == nullptr ? 0 : static_cast<int32_t>(levels->size());
    // Lines made as they come have no end.
    if (traits.levels == categories::LevelSource::weakKeyLines)
        count = std::numeric_limits<int32_t>::max();
    if (levelI < count - 1) {
        ++levelI;
        levelLoad();
    } else if (traits.movesStraightOn) {
        levelI = 0;
        levelLoad();
    }
    if (traits.countsTowardsAdverts()) {
        ++adsI;
        if (adsI % 4 == 0) InterstitialAds::Instance->InterstitialShow();
    }
}

void GameLoop::openMenu() {
    levelLoad();
}

void GameLoop::closeMenu() {
    engine::runtime().cancelTimer(this, kBlinkTimer);
}

void GameLoop::keyUp(const std::string&) {}

void GameLoop::keyDownParent(const std::string& key) {
    // A closing screen takes no keys: a key pressed on the list while the typing screen
    // fades out belongs to the list.
    if (screens::takesInput(*GameMenu::Instance)) {
        keyDown(key);
    } else if (screens::takesInput(*LevelMenu::Instance)) {
        LevelMenu::Instance->keyDown(key);
    }
}

void GameLoop::onFrame() {
    const std::string typed = engine::runtime().input.typed;
    if (!GameMenu::Instance->isOTG || typed.empty()) return;
    const bool resultsShown = EndGameMenu::Instance->shown();
    for (const std::string& unit : engine::utf8::units(typed)) {
        switch (routeTyped(unit, resultsShown)) {
            case TypedRoute::none:
                break;
            case TypedRoute::resultsNext:
                EndGameMenu::Instance->OnClickNext();
                break;
            case TypedRoute::wordSave:
                LevelMenu::Instance->OnClickSaveWord();
                break;
            case TypedRoute::wordBack:
                keyDownParent("back");
                break;
            case TypedRoute::letter:
                OTGKeyDownParent(unit);
                break;
        }
    }
}

GameLoop::TypedRoute GameLoop::routeTyped(const std::string& unit, bool resultsShown) const {
    const GameMenu& menu = *GameMenu::Instance;
    if (!menu.isOTG) return TypedRoute::none;
    const bool enter = unit == "\r" || unit == "\n";
    if (resultsShown) {
        // Enter is a click on the next button: nothing while the button cannot be
        // clicked, and once the results close, nothing more.
        const EndGameMenu& results = *EndGameMenu::Instance;
        const bool clicks =
            enter && screens::takesInput(results) && results.nextButton->interactable;
        return clicks ? TypedRoute::resultsNext : TypedRoute::none;
    }
    const bool inTables =
        std::find(allLetterList.begin(), allLetterList.end(), unit) != allLetterList.end();
    if (categories::categoryOf(MainMenu::Instance->selectLevel).levels ==
            categories::LevelSource::ownWords &&
        screens::takesInput(*LevelMenu::Instance)) {
        // A word of white space only is not saved.
        if (enter) {
            return playedText(LevelMenu::Instance->wordInput->text()).empty()
                       ? TypedRoute::none
                       : TypedRoute::wordSave;
        }
        if (unit == "\b") return TypedRoute::wordBack;
        return inTables ? TypedRoute::letter : TypedRoute::none;
    }
    return screens::takesInput(menu) && inTables ? TypedRoute::letter : TypedRoute::none;
}

bool GameLoop::takesTyped(const std::string& unit) const {
    return routeTyped(unit, EndGameMenu::Instance->shown()) != TypedRoute::none;
}

void GameLoop::OTGKeyDownParent(const std::string& key) {
    // Only characters of the tables come here: routeTyped drops every other unit.
    // A character of the physical keyboard's layout becomes the character on the same key
    // of the chosen layout, which is what the lesson shows: Q to F for F typed on a Q
    // keyboard, F to Q for Q typed on an F keyboard, nothing when the two are the same.
    const bool physicalF = GameMenu::Instance->isFOTGSecond;
    const bool chosenQ = keyboard::chosenLayout() == 'Q';
    if (physicalF != chosenQ) {
        keyDownParent(key);
        return;
    }
    const std::string mapped =
        mapAcrossLayouts(key, physicalF ? FQKeyboardDictionary : QFKeyboardDictionary).value_or("");
    engine::runtime().logInfo(key + " " + mapped);
    keyDownParent(mapped);
}
