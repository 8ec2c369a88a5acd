// The level list: the bar with the back button, the title and the word-entry panel; the
// scrolling grid of level cells and their two templates; the word-entry keyboard area.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/scene/Elements.h"
#include "app/scene/Screens.h"
#include "content/CategoryTable.h"
#include "content/StoredWordList.h"
#include "engine/Scene.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/levelCell.h"

namespace sceneParts {
namespace {

// Titles the level list with the chosen category's name.
class CategoryTitle : public engine::Component {
  public:
    void onFrame() override {
        for (const categories::Category& lesson : categories::mainMenuLessons()) {
            if (MainMenu::Instance->selectLevel == lesson.key) {
                object().get<engine::Label>()->setText(lesson.card.title);
            }
        }
    }
};

// Gives the list's viewport the room above the word-entry keyboard while that keyboard
// is shown, and keeps the offer to bring a deleted word back at the foot of that room;
// scrolls a newly added cell into view, and shows the controls that belong to typing a
// word (save, cancel) or to browsing the list (add) by that state.
class ListRoom : public engine::Component {
  public:
    Object* keyboard = nullptr;
    Place besideKeyboard;
    Place alone;
    Object* undo = nullptr;
    Place undoBesideKeyboard;
    Place undoAlone;
    std::vector<Object*> whileEntering;
    std::vector<Object*> whileBrowsing;
    void onCreate() override { fit(); }
    void onFrame() override { fit(); }

  private:
    void fit() {
        const bool entering = keyboard != nullptr && keyboard->activeSelf();
        const bool tall = object().scene()->shape() == engine::WindowShape::Tall;
        const Place& place = entering ? besideKeyboard : alone;
        object().rect = tall ? place.tall : place.wide;
        if (undo != nullptr) {
            const Place& undoPlace = entering ? undoBesideKeyboard : undoAlone;
            undo->rect = tall ? undoPlace.tall : undoPlace.wide;
        }
        for (Object* shown : whileEntering) shown->setActive(entering);
        for (Object* shown : whileBrowsing) shown->setActive(!entering);
        const std::vector<Object*> children = object().children();
        engine::GridLayout* grid =
            children.empty() ? nullptr : children.front()->get<engine::GridLayout>();
        const size_t cells = grid == nullptr ? 0 : static_cast<size_t>(grid->items());
        if (entering && cells > cells_) {
            if (auto* scroll = object().get<engine::ScrollRect>()) scroll->scrollBy(1e9f);
        }
        cells_ = cells;
    }

    size_t cells_ = 0;
};

// Starts word entry when the word field is clicked, as the add button does. It is no
// button: the keyboard focus keeps to the add button beside the field.
class FieldClick : public engine::Component {
  public:
    std::function<void()> onClick;
    bool handlesPointer() const override { return true; }
    void onPointerUp(const engine::PointerEvent&, bool inside) override {
        if (inside && onClick) onClick();
    }
};

// Keeps a grid's cells the size that the template they were copied from has in the
// window's shape: the level list sizes them when it opens, the shape may change after.
class CellsByShape : public engine::Component {
  public:
    // Each template's cell size, wide and tall.
    std::vector<std::array<Vec2, 2>> sizes;
    void onFrame() override {
        auto* grid = object().get<engine::GridLayout>();
        if (grid == nullptr) return;
        const auto shape = static_cast<size_t>(object().scene()->shape());
        for (const auto& size : sizes) {
            if (grid->cellSize == size[1 - shape]) grid->cellSize = size[shape];
        }
    }
};

// The list's viewport: between the bar and the bottom edge, or above the word-entry
// keyboard while that is shown; the margin of each side and the room left for the bar.
constexpr float kListSide = 80;
constexpr float kTallListTop = theme::tallBarHeight + 12;
const Place kListAlone{
    UiRect().stretch(kListSide, 40, kListSide, 150),
    UiRect().stretch(theme::tallMargin, theme::tallMargin, theme::tallMargin, kTallListTop)};
constexpr float kListAboveKeyboard = theme::keyboardBottom + theme::keyboardSize.y + 8;
constexpr float kTallListAboveKeyboard = theme::tallKeyboardBottom + theme::tallKeyboardHeight + 8;
const Place kListBesideKeyboard{
    UiRect().stretch(kListSide, kListAboveKeyboard, kListSide, 130),
    UiRect().stretch(theme::tallMargin, kTallListAboveKeyboard, theme::tallMargin, kTallListTop)};

// The offer to bring a deleted word back: over the foot of the list's viewport.
constexpr Vec2 kUndoSize{900, 96};
constexpr Vec2 kTallUndoSize{1000, 120};
const Place kUndoAlone{UiRect().at({0.5f, 0}, kUndoSize, {0, 56}),
                       UiRect().at({0.5f, 0}, kTallUndoSize, {0, 56})};
const Place kUndoBesideKeyboard{
    UiRect().at({0.5f, 0}, kUndoSize, {0, kListAboveKeyboard + 16}),
    UiRect().at({0.5f, 0}, kTallUndoSize, {0, kTallListAboveKeyboard + 16})};

void buildCellTemplates(Object& screenObject, LevelMenu& menu) {
    auto cellBase = [](Object& holder) -> Object& {
        Object& cell = holder.addChild("levelCell");
        cell.rect.sizeDelta = theme::numberCellSize;
        cell.setActive(false);
        paintCard(cell);
        cell.add<engine::Button>().preferredFocus = true;
        cell.add<levelCell>();
        return cell;
    };

    // Each template sits in a holder of its own, so that the two stay apart by path.
    Object& numberHolder = addBox(screenObject, "levelCellTemplate", UiRect());
    numberHolder.setActive(false);
    Object& numberCell = cellBase(numberHolder);
    addLabel(numberCell, "numberText", UiRect().stretch(8, 44, 8, 8), "1",
             {FontFace::SansBold, 64, theme::text});
    // The stars the level has earned, under its number.
    addLabel(numberCell, "starsText", UiRect().at({0.5f, 0}, {150, 40}, {0, 12}), "",
             {FontFace::Sans, 30, theme::accent});
    menu.cellLevelTemplate = &numberCell;

    Object& wordHolder = addBox(screenObject, "levelCellWordTemplate", UiRect());
    wordHolder.setActive(false);
    Object& wordCell = cellBase(wordHolder);
    wordCell.rect.sizeDelta = theme::wordCellSize;
    // The list takes a tall window's cell size when it opens; a change of shape while it
    // is open re-sizes the cells too (CellsByShape).
    UiRect tallWordCell = wordCell.rect;
    tallWordCell.sizeDelta = theme::tallWordCellSize;
    byShape(wordCell, tallWordCell);
    addImage(wordCell, "badge", leftMiddle({92, 92}, 22), theme::cardRaised, 46).raycastTarget =
        false;
    addLabel(wordCell, "numberText", leftMiddle({92, 92}, 22), "1",
             {FontFace::SansBold, 40, theme::accent});
    // A long word takes two lines rather than shrink below the smallest text.
    addLabel(wordCell, "wordText", UiRect().stretch(136, 16, 84, 16), "",
             {FontFace::Sans, 42, theme::text, HAlign::Left, VAlign::Middle, true});
    // The delete button keeps to the top-right corner; the rest of the cell chooses.
    ButtonParts remove =
        addButton(wordCell, "deleteButton", UiRect().at({1, 1}, {60, 60}, {-12, -12}), "✕",
                  {theme::cardRaised, theme::danger, 30, FontFace::SansBold, 30, 0}, {});
    remove.caption->object().rect = UiRect().stretch();
    menu.cellLevelWordTemplate = &wordCell;
}

// The field where a word is typed, with its add, save and cancel buttons.
struct WordEntry {
    Object* add = nullptr;
    Object* save = nullptr;
    Object* cancel = nullptr;
};

WordEntry buildWordEntryPanel(Object& bar, LevelMenu& menu) {
    // The panel shares the bar: the field and its add button on the right, or the bar's
    // second row in a tall window.
    Object& entry = addBox(bar, "wordEntryPanel",
                           Place{barRight({1000, theme::controlHeight}, theme::margin),
                                 tallBarRight({1032, theme::controlHeight}, theme::tallMargin, 1)});
    entry.setActive(false);
    menu.wordEntryPanel = &entry;
    Object& field = addBox(entry, "wordInput", leftMiddle({650, theme::controlHeight}, 0));
    auto& fieldImage = field.add<engine::Image>();
    fieldImage.color = theme::textCard;
    fieldImage.radius = theme::controlRadius;
    auto& input = field.add<engine::InputField>();
    input.characterLimit = kLongestWord;
    menu.wordInput = &input;
    field.add<FieldClick>().onClick = [] { LevelMenu::Instance->OnClickAddWord(); };
    addLabel(field, "text", UiRect().stretch(28, 6, 28, 6), "",
             {FontFace::Sans, 40, theme::textOnCard, HAlign::Left});
    addLabel(field, "placeholder", UiRect().stretch(28, 6, 28, 6), "Yeni kelime…",
             {FontFace::Sans, 40, theme::textFaint, HAlign::Left});
    // Just under the field, between the bar and the list.
    menu.wordFullNotice =
        &addLabel(field, "wordFullNotice", UiRect().at({0, 0}, {660, 34}, {28, -2}, {0, 1}),
                  "En çok 40 harf", {FontFace::SansBold, 28, theme::danger, HAlign::Left})
             .object();
    menu.wordFullNotice->setActive(false);
    WordEntry buttons;
    buttons.add =
        addButton(entry, "addWordButton", rightMiddle({316, theme::controlHeight}, 0),
                  "+  Kelime ekle", primaryButton(), [] { LevelMenu::Instance->OnClickAddWord(); })
            .object;
    // While a word is being typed, save and cancel take the add button's place.
    buttons.save =
        addButton(entry, "saveWordButton", rightMiddle({166, theme::controlHeight}, 0), "Kaydet",
                  primaryButton(), [] { LevelMenu::Instance->OnClickSaveWord(); })
            .object;
    buttons.cancel =
        addButton(entry, "cancelWordButton", rightMiddle({166, theme::controlHeight}, 176),
                  "Vazgeç", secondaryButton(), [] { LevelMenu::Instance->OnClickCancelWord(); })
            .object;
    buttons.save->setActive(false);
    buttons.cancel->setActive(false);
    return buttons;
}

// What an empty own-words list says, under the bar; hidden until the list shows it.
Object& addEmptyListHint(Object& screen, const std::string& name, const std::string& text) {
    Object& hint =
        addLabel(screen, name,
                 Place{fromTop({1500, 160}, theme::topBarHeight + 60),
                       fromTop({1000, 220}, theme::tallBarHeight + 40)},
                 text, {FontFace::Sans, 40, theme::textMuted, HAlign::Center, VAlign::Top, true})
            .object();
    hint.setActive(false);
    return hint;
}

// "Kelime silindi" and a "Geri al" button, for a few seconds after a delete.
Object& buildUndoDeletePanel(Object& screen, LevelMenu& menu) {
    Object& panel = addBox(screen, "undoDeletePanel", kUndoAlone.wide);
    panel.setActive(false);
    paintCard(panel,
              {.fill = theme::cardRaised, .radius = theme::controlRadius, .edge = theme::accent});
    addLabel(panel, "undoDeleteText", UiRect().stretch(32, 8, 300, 8), "Kelime silindi",
             {FontFace::Sans, 36, theme::text, HAlign::Left});
    addButton(panel, "undoDeleteButton", rightMiddle({240, 72}, 12), "Geri al", primaryButton(),
              [] { LevelMenu::Instance->OnClickUndoDelete(); });
    menu.undoDeletePanel = &panel;
    return panel;
}

}  // namespace

void buildLevelMenu(Object& top) {
    auto& menu = addScreen<LevelMenu>(top, "LevelMenu");
    Object& screen = menu.object();

    Object& bar = screen;
    menu.backButton =
        addButton(bar, "backButton",
                  Place{barLeft({300, theme::controlHeight}, theme::margin),
                        tallBarLeft({300, theme::controlHeight}, theme::tallMargin)},
                  "‹  Ana menü", secondaryButton(), [] { LevelMenu::Instance->OnClickClose(); })
            .object;
    const Place titlePlace{barLeft({440, theme::controlHeight}, 380),
                           tallBarLeft({700, theme::controlHeight}, 352)};
    auto& title = addLabel(bar, "title", titlePlace.wide, "Seviye seç",
                           {FontFace::SansBold, 52, theme::text, HAlign::Left});
    title.object().add<CategoryTitle>();
    byShape(title.object(), titlePlace.tall);
    const WordEntry wordButtons = buildWordEntryPanel(bar, menu);

    // The scrolling grid of cells.
    auto& grid = addScrollingGrid(screen, "levelScroll", kListAlone.wide, "contentRect");
    Object& content = grid.object();
    Object& viewport = *content.parent();
    grid.cellSize = theme::numberCellSize;
    grid.spacing = theme::cellSpacing;
    grid.padding = 24;
    content.add<LevelListView>();
    content.add<CellsByShape>().sizes = {{theme::numberCellSize, theme::numberCellSize},
                                         {theme::wordCellSize, theme::tallWordCellSize}};
    menu.contentRect = &content;

    // The word-entry keyboard area: the keyboard holder's own rectangle on the typing
    // screen, so that the holder keeps its place when it moves in.
    Object& keyboardArea = addBox(screen, "wordKeyboardPanel", keyboardPlace());
    keyboardArea.setActive(false);
    menu.wordKeyboardPanel = &keyboardArea;
    // With a physical keyboard the area holds no keys, only how to type there.
    auto& physicalHint = addImage(keyboardArea, "physicalEntryHint",
                                  Place{UiRect().at({0.5f, 1}, {1400, 240}, {0, -40}, {0.5f, 1}),
                                        UiRect().at({0.5f, 1}, {1000, 300}, {0, -40}, {0.5f, 1})},
                                  theme::card, theme::cardRadius);
    physicalHint.raycastTarget = false;
    physicalHint.object().setActive(false);
    addLabel(physicalHint.object(), "hint", UiRect().stretch(40, 24, 40, 24),
             "Kelimeyi bağlı klavyenden yaz. Enter kelimeyi kaydeder, geri silme tuşu son "
             "harfi siler, Esc yazmayı bitirir.",
             {FontFace::Sans, 40, theme::text, HAlign::Center, VAlign::Middle, true});
    menu.physicalEntryHint = &physicalHint.object();
    // While word entry is open the add button has given way to the field's own buttons,
    // so the hint of an empty list says how to type and save instead.
    menu.emptyListHint =
        &addEmptyListHint(screen, "emptyListHint",
                          "Henüz kelime yok. İlk kelimeni eklemek için “+ Kelime ekle” "
                          "düğmesine bas, kelimeyi yaz ve “Kaydet” ile ekle.");
    menu.emptyEntryHint =
        &addEmptyListHint(screen, "emptyEntryHint",
                          "Henüz kelime yok. Kelimeni yukarıdaki “Yeni kelime…” alanına yaz, sonra "
                          "“Kaydet” düğmesine ya da Enter tuşuna bas.");
    Object& undo = buildUndoDeletePanel(screen, menu);
    auto& room = viewport.add<ListRoom>();
    room.keyboard = &keyboardArea;
    room.alone = kListAlone;
    room.besideKeyboard = kListBesideKeyboard;
    room.whileEntering = {wordButtons.save, wordButtons.cancel};
    room.whileBrowsing = {wordButtons.add};
    room.undo = &undo;
    room.undoAlone = kUndoAlone;
    room.undoBesideKeyboard = kUndoBesideKeyboard;

    buildCellTemplates(screen, menu);
}

}  // namespace sceneParts
