#include "screens/LevelMenu.h"

#include <algorithm>

#include "content/Categories.h"
#include "content/CategoryTable.h"
#include "content/StoredKeys.h"
#include "content/StoredWordList.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "exercise/GameLoop.h"
#include "exercise/LevelLetters.h"
#include "keyboard/buttonCell.h"
#include "screens/GameMenu.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/StoreFollower.h"
#include "screens/levelCell.h"

namespace {

constexpr const char* kUndoTimer = "hideUndoDelete";

StringList& ownWords() {
    return GameLoop::Instance->levelDictionary.at(categories::kelimeleriSenBelirle);
}

}  // namespace

void LevelMenu::OnOpen(float delay) {
    openMenu();
    screens::showScreen(object(), *group, delay);
}

void LevelMenu::OnClose(float delay) {
    closeMenu();
    screens::hideScreen(object(), *group, delay);
}

void LevelMenu::openMenu() {
    // Opening an open list again (a held back key closes the typing screen twice while it
    // fades out) rebuilds its cells instead of adding a second set.
    closeMenu();
    wordEntryPanel->setActive(false);
    wordKeyboardPanel->setActive(false);
    GameMenu& game = *GameMenu::Instance;
    if (game.mainKeyboardParent->parent() != wordKeyboardPanel) {
        game.mainKeyboardParent->setParent(*wordKeyboardPanel, true);
    }
    game.shiftGroupPanel->setActive(true);
    for (buttonCell* cell : game.buttonCellList) cell->StartGame();
    // A physical keyboard needs no on-screen keys, not even the shift keys, but how to
    // type, save and stop.
    game.mainKeyboardPanel->setActive(!game.isOTG);
    game.shiftGroupPanel->setActive(!game.isOTG);
    physicalEntryHint->setActive(game.isOTG);
    emptyListHint->setActive(false);
    emptyEntryHint->setActive(false);

    const categories::Category& category = categories::categoryOf(MainMenu::Instance->selectLevel);
    if (!category.hasLevelList()) {
        GameLoop::Instance->levelI = 0;
        OnClose(0);
        GameMenu::Instance->OnOpen(0);
        return;
    }
    const bool ownWordsList = category.levels == categories::LevelSource::ownWords;
    if (ownWordsList) wordEntryPanel->setActive(true);
    cellTemplateShown = ownWordsList ? cellLevelWordTemplate : cellLevelTemplate;
    if (auto* grid = contentRect->get<engine::GridLayout>())
        grid->cellSize = cellTemplateShown->rect.sizeDelta;
    if (auto* scroll = contentRect->parent()->get<engine::ScrollRect>()) scroll->offset = 0;
    buildCellsInView();
    showEmptyListHint();
}

void LevelMenu::showEmptyListHint() {
    const bool empty = categories::categoryOf(MainMenu::Instance->selectLevel).levels ==
                           categories::LevelSource::ownWords &&
                       ownWords().empty();
    emptyListHint->setActive(empty && !entersWord());
    emptyEntryHint->setActive(empty && entersWord());
}

void LevelMenu::setWordText(const std::string& text) {
    wordInput->setText(text);
    const int limit = wordInput->characterLimit;
    wordFullNotice->setActive(limit > 0 && engine::utf8::unitCount(wordInput->text()) >= limit);
}

levelCell& LevelMenu::makeCell(engine::Object& templateObject, int32_t level) {
    engine::Object& copy = object().scene()->instantiate(templateObject, *contentRect);
    copy.setActive(true);
    levelCell& cell = *copy.get<levelCell>();
    cell.setLevel(level);
    return cell;
}

void LevelMenu::buildCellsInView() {
    auto* grid = contentRect->get<engine::GridLayout>();
    if (cellTemplateShown == nullptr || grid == nullptr) return;
    const StringList* levels =
        GameLoop::Instance->levelDictionary.find(MainMenu::Instance->selectLevel);
    grid->itemCount = levels == nullptr ? 0 : static_cast<int>(levels->size());

    // The band in view, below the grid's top edge, widened by a few rows each way.
    float fromTop = 0;
    float height = contentRect->canvasRect().h;
    if (auto* scroll = contentRect->parent()->get<engine::ScrollRect>()) {
        scroll->clamp();
        fromTop = scroll->offset;
        height = scroll->object().canvasRect().h;
    }
    const float beyond = kRowsBeyondView * (grid->cellSize.y + grid->spacing.y);
    const auto [first, last] = grid->itemsWithin(fromTop - beyond, height + 2 * beyond);

    engine::Scene& scene = *object().scene();
    const auto builtEnd = [&] { return keepCellFirst + static_cast<int32_t>(keepCell.size()); };
    while (!keepCell.empty() && (keepCellFirst < first || keepCellFirst >= last)) {
        scene.destroy(keepCell.front()->object());
        keepCell.erase(keepCell.begin());
        ++keepCellFirst;
    }
    while (!keepCell.empty() && builtEnd() > last) {
        scene.destroy(keepCell.back()->object());
        keepCell.pop_back();
    }
    if (keepCell.empty()) keepCellFirst = first;
    // Cells before the first built one go in front of it, nearest first.
    while (keepCellFirst > first) {
        levelCell& cell = makeCell(*cellTemplateShown, --keepCellFirst);
        cell.object().setSiblingIndex(0);
        keepCell.insert(keepCell.begin(), &cell);
    }
    while (builtEnd() < last) keepCell.push_back(&makeCell(*cellTemplateShown, builtEnd()));
    grid->firstItem = keepCellFirst;
}

void LevelMenu::closeMenu() {
    dropUndo();
    for (levelCell* cell : keepCell) object().scene()->destroy(cell->object());
    keepCell.clear();
    keepCellFirst = 0;
    cellTemplateShown = nullptr;
}

void LevelMenu::selectLevel(int32_t levelLocal) {
    // A stored word of white space only has nothing to type: it stays in the list, where
    // it can be deleted, and is not played.
    const StringList* levels =
        GameLoop::Instance->levelDictionary.find(MainMenu::Instance->selectLevel);
    if (levels != nullptr && levelLocal >= 0 && levelLocal < static_cast<int32_t>(levels->size()) &&
        !hasLetterToType((*levels)[static_cast<size_t>(levelLocal)])) {
        engine::runtime().notify(
            "Bu kelime boş, yazılacak bir harfi yok. Silmek için ✕ düğmesine bas.");
        return;
    }
    GameLoop::Instance->levelI = levelLocal;
    // Choosing a level ends word entry, so that the typing screen takes its keyboard
    // back; a half-typed word stays in the field.
    wordKeyboardPanel->setActive(false);
    OnClose(0);
    GameMenu::Instance->OnOpen(0);
}

void LevelMenu::OnClickClose() {
    MainMenu::Instance->OnOpen(0);
    OnClickCancelWord();
    OnClose(0);
}

void LevelMenu::OnClickAddWord() {
    if (screens::refuseChangeWhileFollowing()) return;
    wordKeyboardPanel->setActive(true);
    showEmptyListHint();
}

void LevelMenu::OnClickCancelWord() {
    setWordText("");
    wordKeyboardPanel->setActive(false);
    showEmptyListHint();
}

void LevelMenu::OnClickSaveWord() {
    // A word of white space only would be a level with nothing to type.
    if (!hasLetterToType(wordInput->text()) || screens::refuseChangeWhileFollowing()) return;
    addWord(wordInput->text());
    setWordText("");
}

// Both run inside one write transaction of the store, which first brings the list up to
// what the file holds (another copy of the app may have changed it), so that the save
// keeps that copy's words.
void LevelMenu::addWord(const std::string& wordLocal) {
    engine::runtime().prefs->transaction([&] {
        ownWords().push_back(wordLocal);
        // The new word's cell is built when its row is in view.
        buildCellsInView();
        showEmptyListHint();
        saveDictionary(categories::kelimeleriSenBelirle);
    });
}

void LevelMenu::deleteWord(int32_t indexLocal) {
    const StringList& words = ownWords();
    if (indexLocal < 0 || indexLocal >= static_cast<int32_t>(words.size())) return;
    if (screens::refuseChangeWhileFollowing()) return;
    // The word the user chose, as the how-many-th of its kind, to find it again in a list
    // that has changed meanwhile.
    const std::string word = words[static_cast<size_t>(indexLocal)];
    const auto rank =
        static_cast<int32_t>(std::count(words.begin(), words.begin() + indexLocal, word));
    const uint64_t seen = wordsFollowed;
    engine::runtime().prefs->transaction([&] {
        const int32_t index =
            seen == wordsFollowed ? indexLocal : findOccurrence(ownWords(), word, rank);
        if (index < 0) return;  // deleted there already
        eraseWord(index);
        saveDictionary(categories::kelimeleriSenBelirle);
        offerUndo(index, word);
    });
}

void LevelMenu::offerUndo(int32_t indexLocal, const std::string& word) {
    keepDeleted = DeletedWord{indexLocal, word};
    undoDeletePanel->setActive(true);
    // A timer rather than a check every frame, so that an idle app still wakes to hide it.
    engine::runtime().startTimer(this, kUndoTimer, undoSeconds, undoSeconds,
                                 [this] { dropUndo(); });
}

void LevelMenu::dropUndo() {
    engine::runtime().cancelTimer(this, kUndoTimer);
    keepDeleted.reset();
    if (undoDeletePanel != nullptr) undoDeletePanel->setActive(false);
}

void LevelMenu::OnClickUndoDelete() {
    if (!keepDeleted) return;
    const DeletedWord deleted = *keepDeleted;
    dropUndo();
    // In a write transaction, as an add and a delete are, so that the word goes back
    // into the list as the file holds it now.
    engine::runtime().prefs->transaction([&] {
        StringList& words = ownWords();
        const auto index = std::min(static_cast<size_t>(deleted.index), words.size());
        words.insert(words.begin() + static_cast<std::ptrdiff_t>(index), deleted.word);
        rebuildCells();
        saveDictionary(categories::kelimeleriSenBelirle);
    });
}

void LevelMenu::eraseWord(int32_t indexLocal) {
    StringList& words = ownWords();
    words.erase(words.begin() + indexLocal);
    const int32_t position = indexLocal - keepCellFirst;
    if (position >= 0 && position < static_cast<int32_t>(keepCell.size())) {
        object().scene()->destroy(keepCell[static_cast<size_t>(position)]->object());
        keepCell.erase(keepCell.begin() + position);
    } else if (position < 0) {
        --keepCellFirst;
    }
    for (size_t i = 0; i < keepCell.size(); ++i)
        keepCell[i]->setLevel(keepCellFirst + static_cast<int32_t>(i));
    buildCellsInView();
    showEmptyListHint();
}

void LevelMenu::followStoredWords() {
    const StringList before = ownWords();
    // A store that never kept the list (a new profile's) has no own words.
    if (!engine::runtime().prefs->hasKey(storedKeys::ownWords)) ownWords().clear();
    loadDictionary(categories::kelimeleriSenBelirle);
    if (ownWords() == before) return;
    ++wordsFollowed;
    rebuildCells();
}

void LevelMenu::rebuildCells() {
    if (cellTemplateShown != cellLevelWordTemplate) return;
    // The cells show levels by position: all of them are built again, where they were.
    for (levelCell* cell : keepCell) object().scene()->destroy(cell->object());
    keepCell.clear();
    keepCellFirst = 0;
    buildCellsInView();
    showEmptyListHint();
}

void LevelMenu::keyDown(const std::string& key) {
    if (key == "back") {
        if (!wordInput->text().empty()) setWordText(engine::utf8::dropLastUnit(wordInput->text()));
        return;
    }
    setWordText(wordInput->text() + key);
}

void LevelMenu::keyUp(const std::string&) {}

void LevelMenu::loadDictionary(const std::string& menuLocal) {
    const std::string key = storedKeys::wordList(menuLocal);
    engine::Prefs& prefs = *engine::runtime().prefs;
    if (!prefs.hasKey(key)) return;
    // A list made outside the app is taken only as far as the list and a level can show:
    // a word of megabytes would hold up both for seconds.
    StringList words = splitStoredWords(prefs.getString(key), kMostStoredWords);
    for (std::string& word : words) {
        if (word.size() > static_cast<size_t>(kLongestWord))
            word = std::string(engine::utf8::firstUnits(word, kLongestWord));
    }
    GameLoop::Instance->levelDictionary.set(menuLocal, std::move(words));
}

void LevelMenu::saveDictionary(const std::string& menuLocal) {
    const StringList& words = GameLoop::Instance->levelDictionary.at(menuLocal);
    engine::runtime().prefs->setString(storedKeys::wordList(menuLocal), joinStoredWords(words));
}
