// Typing the user's own words: the field, the physical keyboard, the full field, the
// undo of a delete and the hint of an empty list.

#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "tests/support/AppFixture.h"

namespace {

using WordEntry = AppFixture;
using engine::NavigationKey;

const std::string kField = "TopMenu/LevelMenu/wordEntryPanel/wordInput";
const std::string kUndo = "TopMenu/LevelMenu/undoDeletePanel/undoDeleteButton";

std::vector<std::string> cellWords() {
    std::vector<std::string> words;
    for (const levelCell* cell : LevelMenu::Instance->cells())
        words.push_back(cell->wordText->text());
    return words;
}

// Broke: the field looked like a text box, but a click on it did nothing.
TEST_F(WordEntry, AClickOnTheFieldStartsWordEntry) {
    choose("kelimeleriSenBelirle");
    EXPECT_FALSE(list().entersWord());
    EXPECT_EQ(keyCell("k"), nullptr);
    app->tap(kField);
    EXPECT_TRUE(list().entersWord());
    typeOnScreen("ev");
    EXPECT_EQ(list().wordInput->text(), "ev");
    app->tap(kField);  // a second click leaves the word as it is
    EXPECT_EQ(list().wordInput->text(), "ev");
}

// Broke: with the on-screen keys shown, the physical keyboard typed nothing into the
// field and Enter did not save.
TEST_F(WordEntry, APhysicalKeyboardTypesAndEnterSavesInEveryMode) {
    struct Case {
        bool physicalMode;
        const char* keyboardLayout;
        const char* saved;
    };
    for (const Case& c : std::vector<Case>{
             {false, "Q", "ğc"}, {false, "F", "ev"}, {true, "Q", "ğc"}, {true, "F", "ev"}}) {
        const std::string pairing =
            std::string(c.physicalMode ? "physical mode, " : "on-screen keys, ") +
            c.keyboardLayout + " keyboard";
        prefs.values = {{storedKeys::keyboardSecondSelect, c.keyboardLayout}};
        if (c.physicalMode)
            prefs.values[storedKeys::keyboardSelectOTG] = storedKeys::physicalKeyboardOn;
        start();
        choose("kelimeleriSenBelirle");
        if (!c.physicalMode) {
            app->type("ab\r");  // before word entry opens, the list takes no typed keys
            app->frame();
            EXPECT_EQ(list().wordInput->text(), "") << pairing;
        }
        app->tap(kField);
        app->type("evx\b");  // Backspace erases the third letter
        app->navigate(NavigationKey::Activate, "\r");
        app->frame();
        EXPECT_EQ(prefs.values[storedKeys::ownWords], c.saved) << pairing;
        EXPECT_EQ(cellWords(), std::vector<std::string>{c.saved}) << pairing;
        EXPECT_EQ(list().wordInput->text(), "") << pairing;
        EXPECT_TRUE(list().entersWord()) << pairing;      // ready for the next word
        EXPECT_TRUE(rt().logLines().empty()) << pairing;  // what the student types is not logged
    }
}

// Broke: the field stopped taking letters at 40 without a word of why.
TEST_F(WordEntry, TheFieldSaysWhileItIsFull) {
    choose("kelimeleriSenBelirle");
    app->tap(kField);
    engine::Object& notice = *list().wordFullNotice;
    typeOnScreen(std::string(39, 'e'));
    EXPECT_FALSE(notice.activeInScene());
    typeOnScreen("ek");
    EXPECT_EQ(list().wordInput->text(), std::string(40, 'e'));
    EXPECT_TRUE(notice.activeInScene());
    EXPECT_EQ(notice.get<engine::Label>()->text(), "En çok 40 harf");
    pressKey("back");
    EXPECT_FALSE(notice.activeInScene());
    typeOnScreen("e");
    list().OnClickSaveWord();
    EXPECT_FALSE(notice.activeInScene());
    typeOnScreen(std::string(40, 'a'));
    list().OnClickCancelWord();
    EXPECT_FALSE(notice.activeSelf());
}

// Broke: a delete could not be taken back.
TEST_F(WordEntry, ADeletedWordComesBackAtItsPlaceForFiveSeconds) {
    prefs.values[storedKeys::ownWords] = "EV|OKUL|SU";
    start();
    choose("kelimeleriSenBelirle");
    engine::Object& undo = *list().undoDeletePanel;
    EXPECT_FALSE(undo.activeInScene());
    tapObject(*list().cells()[1]->object().findChild("deleteButton"));
    EXPECT_EQ(prefs.values[storedKeys::ownWords], "EV|SU");
    EXPECT_TRUE(undo.activeInScene());
    app->advance(4.5f);
    app->tap(kUndo);
    EXPECT_EQ(prefs.values[storedKeys::ownWords], "EV|OKUL|SU");
    EXPECT_EQ(cellWords(), (std::vector<std::string>{"EV", "OKUL", "SU"}));
    EXPECT_EQ(list().cells()[1]->numberText->text(), "2");
    EXPECT_FALSE(undo.activeInScene());

    // The offer goes after five seconds, and with the list.
    tapObject(*list().cells()[0]->object().findChild("deleteButton"));
    app->advance(5.1f);
    EXPECT_FALSE(undo.activeInScene());
    list().OnClickUndoDelete();
    EXPECT_EQ(prefs.values[storedKeys::ownWords], "OKUL|SU");
    tapObject(*list().cells()[1]->object().findChild("deleteButton"));
    list().OnClickClose();
    list().OnClickUndoDelete();
    EXPECT_EQ(prefs.values[storedKeys::ownWords], "OKUL");
    app->advance(0.5f);

    // The last word deleted and brought back: the list shows it, not the empty hint.
    choose("kelimeleriSenBelirle");
    ASSERT_EQ(list().cells().size(), 1u);
    tapObject(*list().cells()[0]->object().findChild("deleteButton"));
    EXPECT_TRUE(list().emptyListHint->activeInScene());
    app->tap(kUndo);
    EXPECT_EQ(prefs.values[storedKeys::ownWords], "OKUL");
    EXPECT_EQ(cellWords(), std::vector<std::string>{"OKUL"});
    EXPECT_FALSE(list().emptyListHint->activeInScene());
}

// Every “quoted” name in a hint, as the user reads it.
std::vector<std::string> quotedNames(const std::string& hint) {
    std::vector<std::string> names;
    const std::string open = "“", close = "”";
    for (size_t at = hint.find(open); at != std::string::npos; at = hint.find(open, at)) {
        at += open.size();
        const size_t end = hint.find(close, at);
        names.push_back(hint.substr(at, end - at));
    }
    return names;
}

bool labelShown(engine::Object& object, const std::string& text) {
    if (!object.activeInScene()) return false;
    if (auto* label = object.get<engine::Label>(); label != nullptr && label->text() == text)
        return true;
    for (engine::Object* child : object.children()) {
        if (labelShown(*child, text)) return true;
    }
    return false;
}

// Broke: with word entry open on an empty list, the hint sent the user to the add
// button, which word entry hides.
TEST_F(WordEntry, TheHintOfAnEmptyListNamesWhatWordEntryShows) {
    choose("kelimeleriSenBelirle");
    EXPECT_TRUE(list().emptyListHint->activeInScene());
    app->tap(kField);
    app->frame();
    EXPECT_FALSE(list().emptyListHint->activeInScene());
    ASSERT_TRUE(list().emptyEntryHint->activeInScene());
    const std::string hint = list().emptyEntryHint->get<engine::Label>()->text();
    const std::vector<std::string> names = quotedNames(hint);
    EXPECT_EQ(names, (std::vector<std::string>{"Yeni kelime…", "Kaydet"}));
    for (const std::string& name : names)
        EXPECT_TRUE(labelShown(list().object(), name)) << name << " is not on the screen";
    EXPECT_NE(hint.find("Enter"), std::string::npos);

    list().OnClickCancelWord();
    EXPECT_TRUE(list().emptyListHint->activeInScene());
    EXPECT_FALSE(list().emptyEntryHint->activeInScene());
}

}  // namespace
