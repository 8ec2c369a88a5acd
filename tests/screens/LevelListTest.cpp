// The level list of a long word list: only the rows in view, and a few beyond, have
// cells, and those follow the scroll, a delete and an add.

#include <cmath>
#include <string>
#include <utility>

#include "content/StoredKeys.h"
#include "content/StoredWordList.h"
#include "tests/support/AppFixture.h"

namespace {

using LevelList = AppFixture;

StringList numberedWords(int count) {
    StringList words;
    for (int i = 0; i < count; ++i) words.push_back("kelime" + std::to_string(i));
    return words;
}

engine::ScrollRect& scroll() {
    return *LevelMenu::Instance->contentRect->parent()->get<engine::ScrollRect>();
}

// The built cells are the levels from the first cell's on, each numbered and worded from
// the stored list, and they cover every row in view.
void expectCellsMatch(const StringList& words) {
    const LevelMenu& list = *LevelMenu::Instance;
    const auto first = static_cast<size_t>(list.firstCellLevel());
    ASSERT_LE(first + list.cells().size(), words.size());
    for (size_t i = 0; i < list.cells().size(); ++i) {
        const levelCell& cell = *list.cells()[i];
        EXPECT_EQ(cell.level, static_cast<int32_t>(first + i));
        EXPECT_EQ(cell.numberText->text(), std::to_string(first + i + 1));
        EXPECT_EQ(cell.wordText->text(), words[first + i]);
    }
    const auto [firstInView, endInView] = list.contentRect->get<engine::GridLayout>()->itemsWithin(
        scroll().offset, scroll().object().canvasRect().h);
    EXPECT_LE(first, static_cast<size_t>(firstInView));
    EXPECT_GE(first + list.cells().size(), static_cast<size_t>(endInView));
    EXPECT_EQ(list.contentRect->children().size(), list.cells().size());
}

// A cell in the middle of those built, which is in view.
levelCell* middleCell() {
    const auto& cells = LevelMenu::Instance->cells();
    return cells.empty() ? nullptr : cells[cells.size() / 2];
}

TEST_F(LevelList, ALongListBuildsOnlyTheRowsInViewAndFollowsTheScroll) {
    const StringList words = numberedWords(5000);
    prefs.values[storedKeys::ownWords] = joinStoredWords(words);
    start();
    choose("kelimeleriSenBelirle");
    EXPECT_EQ(list().firstCellLevel(), 0);
    EXPECT_LT(list().cells().size(), 60u);
    expectCellsMatch(words);

    engine::Scene& scene = app->scene();
    const engine::Rect view = scene.windowRect(scroll().object());
    scene.wheel({view.x + view.w / 2, view.y + view.h / 2}, -300);
    app->frame();
    EXPECT_GT(list().firstCellLevel(), 100);
    expectCellsMatch(words);

    levelCell* centre = middleCell();
    ASSERT_NE(centre, nullptr);
    const int32_t level = centre->level;
    tapObject(centre->object());
    app->advance(0.5f);
    EXPECT_EQ(loop().levelI, level);
    EXPECT_EQ(shownText(), words[static_cast<size_t>(level)]);

    // Back on the list, the end of the list is reachable and its last cell is built.
    game().OnClickClose();
    app->advance(0.5f);
    EXPECT_EQ(list().firstCellLevel(), 0);
    scroll().scrollBy(1e9f);
    app->frame();
    expectCellsMatch(words);
    EXPECT_EQ(list().cells().back()->numberText->text(), "5000");
}

TEST_F(LevelList, DeleteAndAddInAScrolledListKeepTheCellsInOrder) {
    StringList words = numberedWords(300);
    prefs.values[storedKeys::ownWords] = joinStoredWords(words);
    start();
    choose("kelimeleriSenBelirle");
    scroll().scrollBy(3000);
    app->frame();

    levelCell* centre = middleCell();
    ASSERT_NE(centre, nullptr);
    const auto deleted = static_cast<size_t>(centre->level);
    tapObject(*centre->object().findChild("deleteButton"));
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(deleted));
    app->frame();
    expectCellsMatch(words);
    EXPECT_EQ(splitStoredWords(prefs.values.at(storedKeys::ownWords)), words);

    list().OnClickAddWord();
    list().wordInput->setText("kalem");
    list().OnClickSaveWord();
    words.push_back("kalem");
    app->advance(0.1f);  // the list scrolls to the new word while words are typed
    expectCellsMatch(words);
    EXPECT_EQ(list().cells().back()->wordText->text(), "kalem");
}

// Broke: a long word shrank to 9 pixels on one line of its cell.
TEST_F(LevelList, ALongWordTakesTwoLinesOfItsCellAtAReadableSize) {
    const std::string longWord = "muvaffakiyetsizleştirici";
    prefs.values[storedKeys::ownWords] = joinStoredWords({"kısa", longWord});
    start();
    for (const engine::Vec2 window : {engine::Vec2{1280, 720}, engine::Vec2{915, 412}}) {
        app->scene().setWindowSize(window);
        choose("kelimeleriSenBelirle");
        ASSERT_EQ(list().cells().size(), 2u);
        const engine::TextLayout shortLayout = list().cells()[0]->wordText->layout();
        const engine::TextLayout longLayout = list().cells()[1]->wordText->layout();
        EXPECT_EQ(shortLayout.lineCount, 1) << window.x;
        EXPECT_EQ(longLayout.lineCount, 2) << window.x;
        EXPECT_GE(longLayout.size * app->scene().scale(), 12 - 0.01f) << window.x;
        // Every letter of the word is drawn, inside the cell.
        EXPECT_EQ(longLayout.glyphs.size(), engine::utf8::codePoints(longWord).size());
        const engine::Rect cell = list().cells()[1]->wordText->object().canvasRect();
        for (const engine::Vec3& corner : longLayout.vertices) {
            EXPECT_LE(std::abs(corner.y), cell.h / 2 + 0.5f) << window.x;
        }
        list().OnClickClose();
        app->advance(2.0f);
    }
}

}  // namespace
