#include "exercise/GameLoop.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "ads/InterstitialAds.h"
#include "content/Categories.h"
#include "content/CategoryTable.h"
#include "content/CharacterTables.h"
#include "content/LessonCatalogue.h"
#include "content/SpeechTexts.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "exercise/LevelLetters.h"
#include "exercise/WrongMark.h"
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
#include "screens/Theme.h"
#include "screens/TurkishNumbers.h"
#include "screens/exam/ExamKeys.h"
#include "screens/goals/LevelGoalsShown.h"
#include "screens/settings/Sound.h"
#include "screens/voice/Guide.h"

namespace {

const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
// The width of the edge the blinking box carries while grey, in canvas units.
constexpr float kCurrentEdgeWidth = 4;
const std::string kBlinkTimer = "updateText";

// The rounded percentage of right keys, computed in single precision and rounded half to
// even, so that 5 of 8 gives 62 and 7 of 8 gives 88.
int32_t percentage(int32_t right, int32_t total) {
    // The only caller passes letterI just after advancing it, so total is at least 1.
    const float quotient = static_cast<float>(right) / static_cast<float>(total);
    const float scaled = quotient * 100.0f;
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(scaled)));
}

}  // namespace

std::optional<std::string> GameLoop::mapAcrossLayouts(const std::string& character,
                                                      const StringMap& map) const {
    // The leading :: reaches the free function; without it the name would find this member.
    return ::mapAcrossLayouts(character, map, UpperLowerLetterDictionary,
                              LowerUpperLetterDictionary);
}

void GameLoop::setLevel() {
    // The tables, in the order the later steps read them.
    upperLetterList = upperLetterEntries();
    lowerLetterList = lowerLetterEntries();
    // The two lists are paired by index, so they must stay in the same order and the lower one
    // must not be shorter.
    for (size_t i = 0; i < upperLetterList.size(); ++i) {
        UpperLowerLetterDictionary.add(upperLetterList[i], lowerLetterList[i]);
        LowerUpperLetterDictionary.add(lowerLetterList[i], upperLetterList[i]);
    }
    // This list also decides which characters a physical keyboard may enter; one missing from it
    // is ignored by OTGKeyDownParent.
    allLetterList = leadingAllLetterEntries();
    allLetterList.insert(allLetterList.end(), lowerLetterList.begin(), lowerLetterList.end());
    allLetterList.insert(allLetterList.end(), upperLetterList.begin(), upperLetterList.end());
    StringMap keyPositions;
    for (const auto& [q, f] : qfKeyPositionPairs()) keyPositions.add(q, f);
    QFKeyboardDictionary = std::move(keyPositions);
    // The reverse table is derived from the forward one, so the two directions cannot be edited
    // apart.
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
    lastTyped_.clear();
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
    if (LevelGoalsShown::Instance != nullptr)
        LevelGoalsShown::Instance->showBefore(category, levelI);
    menu.mainText->setText(text);
    for (std::string& unit : engine::utf8::units(menu.mainText->text())) {
        keepLetterList.push_back(std::move(unit));
    }
    beginRecording();
    menu.loadText();
    for (buttonCell* cell : menu.buttonCellList) cell->StartGame();
    setColorBackground(letterI + 1);
    engine::runtime().cancelTimer(this, kBlinkTimer);
    engine::runtime().startTimer(this, kBlinkTimer, 0, 0.4f, [this] { updateText(); });
    if (!keepLetterList.empty()) voice::sayNext(asTyped(keepLetterList.front()));
}

void GameLoop::beginRecording() {
    recorder.begin(MainMenu::Instance->selectLevel, levelI, keyboard::chosenLayout(),
                   GameMenu::Instance->isOTG);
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

void GameLoop::showTypedLetter(engine::Image& box, const std::string& typed) {
    engine::Object* letter = box.object().findChild("typedLetter");
    if (letter == nullptr) return;
    auto* label = letter->get<engine::Label>();
    if (label == nullptr) return;
    // The letter hangs in a tab of the box's colour at its foot, under the character it
    // stands for, so that neither covers the other; the tab reaches into the box by the
    // box's corner radius and the two read as one.
    const float room = box.object().rect.sizeDelta.y * theme::typedTabRoom;
    letter->rect.sizeDelta.y = room + box.radius;
    letter->rect.anchoredPosition.y = box.radius;
    label->settings.size = room * 0.85f;
    if (auto* tab = letter->get<engine::Image>()) {
        tab->color = box.color;
        tab->radius = box.radius;
    }
    // A space has no mark of its own.
    label->setText(typed == " " ? "␣" : typed);
    letter->setActive(true);
}

void GameLoop::updateText() {
    const bool remembered = keepTurn;
    keepTurn = !keepTurn;
    if (colorBackgroundList.empty()) return;
    engine::Image& box = *colorBackgroundList.back();
    box.color = remembered ? kWhite : kGrey;
    box.outline = remembered ? 0 : kCurrentEdgeWidth;
    box.outlineColor = theme::currentBoxEdge;
}

void GameLoop::keyDown(const std::string& key) {
    if (letterI >= static_cast<int32_t>(keepLetterList.size())) return;
    // The back key edits the words of the list; a level has nothing for it to take back.
    if (key == "back") return;
    const bool right = key == keepLetterList[letterI];
    // The platform's clock in double precision: the app clock's float loses milliseconds
    // after a day of running.
    const engine::Runtime& rt = engine::runtime();
    recorder.judge(keepLetterList[letterI], key, rt.clock ? rt.clock() : rt.now);
    if (right) ++trueLetterI;
    settings::cueForKey(right);
    const size_t nextI = static_cast<size_t>(letterI) + 1;
    voice::sayJudged(
        keepLetterList[letterI], key,
        nextI < keepLetterList.size() ? asTyped(keepLetterList[nextI]) : std::string());
    lastTyped_ = key;
    lastRight_ = right;
    if (!colorBackgroundList.empty()) {
        engine::Image& box = *colorBackgroundList.back();
        box.color = right ? kGreen : kRed;
        box.outline = 0;
        if (auto* mark = box.object().get<WrongMark>()) mark->shown = !right;
        if (!right) showTypedLetter(box, key);
    }
    ++letterI;
    if (letterI < static_cast<int32_t>(keepLetterList.size())) {
        setColorBackground(letterI + 1);
        updateText();
        return;
    }
    engine::runtime().cancelTimer(this, kBlinkTimer);
    recordLevel();
    const categories::Category& traits = categories::categoryOf(MainMenu::Instance->selectLevel);
    if (traits.linesPerResults > 0) {
        // The lesson goes on line after line, with the results of each stretch of lines.
        linesSinceResults.add(recorder);
        if (linesSinceResults.count() < static_cast<size_t>(traits.linesPerResults)) {
            levelNext();
            return;
        }
        showResults(linesSinceResults.level());
        linesSinceResults.clear();
        return;
    }
    if (traits.movesStraightOn) {
        levelNext();
        return;
    }
    showResults(recorder.level());
}

void GameLoop::sayRestOfLine() const {
    if (!screens::takesInput(*GameMenu::Instance) || EndGameMenu::Instance->shown()) return;
    std::string rest;
    for (size_t i = static_cast<size_t>(letterI); i < keepLetterList.size(); ++i)
        rest += keepLetterList[i];
    // What is left starts with the next character.
    if (rest.empty()) return;
    voice::say(speech::nextCharacter(asTyped(keepLetterList[static_cast<size_t>(letterI)])) + ". " +
               rest);
}

void GameLoop::showResults(const progress::PlayedLevel& level) {
    EndGameMenu& results = *EndGameMenu::Instance;
    results.trueText->setText(std::to_string(level.right));
    results.sumText->setText(std::to_string(level.total));
    results.rateText->setText(turkishNumbers::wholePercent(percentage(level.right, level.total)));
    voice::sayResults(level.right, level.total, percentage(level.right, level.total));
    if (LevelSummary::Instance != nullptr) LevelSummary::Instance->show(level);
    if (LevelGoalsShown::Instance != nullptr) LevelGoalsShown::Instance->showAfter(level);
    results.OnOpen(0);
}

std::string GameLoop::weakKeyLine() const {
    progress::History* history = progress::History::Instance;
    if (history == nullptr) return {};
    std::vector<progress::KeyStat> stats = history->keyStats('F');
    const std::vector<progress::KeyStat> onQ = history->keyStats('Q');
    stats.insert(stats.end(), onQ.begin(), onQ.end());
    return progress::weakKeyLine(progress::weakestKeys(stats, 5), progress::knownKeys(stats),
                                 practiceWords(), keyboard::chosenLayout(),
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

bool GameLoop::hasNextLevel() const {
    return nextLevel().has_value();
}

void GameLoop::levelNext() {
    const categories::Category& traits = categories::categoryOf(MainMenu::Instance->selectLevel);
    if (const std::optional<int32_t> next = nextLevel()) {
        levelI = *next;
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

std::optional<int32_t> GameLoop::nextLevel() const {
    const categories::Category& traits = categories::categoryOf(MainMenu::Instance->selectLevel);
    // Lines made as they come have no end.
    if (traits.levels == categories::LevelSource::weakKeyLines) {
        if (levelI >= std::numeric_limits<int32_t>::max() - 1) return std::nullopt;
        return levelI + 1;
    }
    const StringList* levels = levelDictionary.find(MainMenu::Instance->selectLevel);
    if (levels == nullptr) return std::nullopt;
    return nextLevelToType(*levels, levelI);
}

void GameLoop::openMenu() {
    levelLoad();
}

void GameLoop::closeMenu() {
    engine::runtime().cancelTimer(this, kBlinkTimer);
    // A lesson opened again begins its count of lines afresh.
    linesSinceResults.clear();
}

void GameLoop::keyUp(const std::string&) {}

void GameLoop::keyDownParent(const std::string& key) {
    // An exam in front takes the keys for its own text.
    if (examKeys::takesKey()) {
        examKeys::keyDown(key);
        return;
    }
    // A closing screen takes no keys: a key pressed on the list while the typing screen
    // fades out belongs to the list.
    if (screens::takesInput(*GameMenu::Instance)) {
        keyDown(key);
    } else if (screens::takesInput(*LevelMenu::Instance)) {
        LevelMenu::Instance->keyDown(key);
    }
}

void GameLoop::onFrame() {
    if (engine::runtime().input.speakAgain) sayRestOfLine();
    const std::string typed = engine::runtime().input.typed;
    if (typed.empty()) return;
    if (examKeys::anyShown()) {
        for (const std::string& unit : engine::utf8::units(typed)) examKeys::typed(unit);
        return;
    }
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
                if (!GameMenu::Instance->isOTG) physicalKeyboardTookOver();
                OTGKeyDownParent(unit);
                break;
            case TypedRoute::wordLetter:
                OTGKeyDownParent(unit);
                break;
        }
    }
}

GameLoop::TypedRoute GameLoop::routeTyped(const std::string& unit, bool resultsShown) const {
    const GameMenu& menu = *GameMenu::Instance;
    const LevelMenu& list = *LevelMenu::Instance;
    const bool typesCharacter = physicalCharacter(unit).has_value();
    const bool ownWordsList = categories::categoryOf(MainMenu::Instance->selectLevel).levels ==
                                  categories::LevelSource::ownWords &&
                              screens::takesInput(list);
    // With the on-screen keys on, the physical keyboard types into an open word entry,
    // beside the on-screen keys, and a character typed for the level switches to the
    // physical keyboard (physicalKeyboardTookOver); nothing else is read.
    if (!menu.isOTG && !(ownWordsList && list.entersWord())) {
        return !resultsShown && screens::takesInput(menu) && typesCharacter ? TypedRoute::letter
                                                                            : TypedRoute::none;
    }
    const bool enter = unit == "\r" || unit == "\n";
    if (resultsShown) {
        // Enter is a click on the next button: nothing while the button cannot be
        // clicked, and once the results close, nothing more.
        const EndGameMenu& results = *EndGameMenu::Instance;
        const bool clicks =
            menu.isOTG && enter && screens::takesInput(results) && results.nextButton->interactable;
        return clicks ? TypedRoute::resultsNext : TypedRoute::none;
    }
    if (ownWordsList) {
        // A word with nothing to type is not saved.
        if (enter) {
            return hasLetterToType(list.wordInput->text()) ? TypedRoute::wordSave
                                                           : TypedRoute::none;
        }
        if (unit == "\b") return TypedRoute::wordBack;
        return typesCharacter ? TypedRoute::wordLetter : TypedRoute::none;
    }
    return screens::takesInput(menu) && typesCharacter ? TypedRoute::letter : TypedRoute::none;
}

bool GameLoop::takesTyped(const std::string& unit) const {
    if (examKeys::anyShown()) return examKeys::takesTyped(unit);
    return routeTyped(unit, EndGameMenu::Instance->shown()) != TypedRoute::none;
}

const StringMap* GameLoop::physicalKeyMap() const {
    // A character of the physical keyboard's layout becomes the character on the same key
    // of the chosen layout, which is what the lesson shows: Q to F for F typed on a Q
    // keyboard, F to Q for Q typed on an F keyboard, nothing when the two are the same.
    const bool physicalF = GameMenu::Instance->isFOTGSecond;
    const bool chosenQ = keyboard::chosenLayout() == 'Q';
    if (physicalF != chosenQ) return nullptr;
    return physicalF ? &FQKeyboardDictionary : &QFKeyboardDictionary;
}

std::optional<std::string> GameLoop::physicalCharacter(const std::string& unit) const {
    if (const StringMap* map = physicalKeyMap()) {
        return mapTypedAcrossLayouts(unit, *map, UpperLowerLetterDictionary,
                                     LowerUpperLetterDictionary);
    }
    if (std::find(allLetterList.begin(), allLetterList.end(), unit) == allLetterList.end())
        return std::nullopt;
    return unit;
}

void GameLoop::physicalKeyboardTookOver() {
    GameMenu::Instance->physicalKeyboardTyped();
    // A level whose first key comes from the physical keyboard is one typed on it.
    if (letterI == 0) beginRecording();
}

bool GameLoop::shiftsCapitals() const {
    return categories::categoryOf(MainMenu::Instance->selectLevel).caseCounts;
}

std::string GameLoop::asTyped(const std::string& shown) const {
    if (shiftsCapitals()) return shown;
    const std::string* lower = UpperLowerLetterDictionary.find(shown);
    return lower != nullptr ? *lower : shown;
}

void GameLoop::OTGKeyDownParent(const std::string& key) {
    // Only units that physicalCharacter answers come here: routeTyped drops every other.
    // What the student types is never written to the log, only judged.
    std::string character = physicalCharacter(key).value_or("");
    // Outside the lessons of case, a letter counts in the case the level shows it.
    const bool inLevel = screens::takesInput(*GameMenu::Instance) &&
                         letterI < static_cast<int32_t>(keepLetterList.size());
    if (inLevel && !shiftsCapitals()) {
        character = inCaseOf(character, keepLetterList[letterI], UpperLowerLetterDictionary,
                             LowerUpperLetterDictionary);
    }
    keyDownParent(character);
}
