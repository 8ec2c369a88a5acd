#include "app/Scene.h"

#include <algorithm>
#include <array>
#include <string>

#include "ads/InterstitialAds.h"
#include "ads/VideoAds.h"
#include "app/NoticeToast.h"
#include "app/SceneParts.h"
#include "engine/KeyboardFocus.h"
#include "engine/Scene.h"
#include "exercise/GameLoop.h"
#include "screens/EndGameMenu.h"
#include "screens/GameMenu.h"
#include "screens/LayoutSample.h"
#include "screens/LevelMenu.h"
#include "screens/LevelSummary.h"
#include "screens/MainMenu.h"
#include "screens/ProgressMenu.h"
#include "screens/Theme.h"
#include "screens/TopMenu.h"
#include "screens/WaitMenu.h"
#include "screens/WeakKeyOffer.h"
#include "screens/levelCell.h"

using engine::FontFace;
using engine::HAlign;
using engine::Object;
using engine::UiRect;
using engine::VAlign;
using engine::Vec2;

namespace sceneParts {

engine::ShapedLayout& byShape(Object& object, const UiRect& tall, engine::ShapedPart part) {
    auto* layout = object.get<engine::ShapedLayout>();
    if (layout == nullptr) {
        return object.add<engine::ShapedLayout>(object.rect, tall, part);
    }
    layout->rects[1] = tall;
    layout->part = part;
    if (layout->created()) layout->apply(object.scene()->shape());
    return *layout;
}

engine::ShapedLayout& textByShape(engine::Label& label, float tallSize, float tallMinSize) {
    Object& object = label.object();
    auto* layout = object.get<engine::ShapedLayout>();
    if (layout == nullptr) {
        layout = &object.add<engine::ShapedLayout>(object.rect, object.rect,
                                                   engine::ShapedPart::NothingButContents);
    }
    const engine::TextSettings& wide = label.settings;
    if (tallMinSize < 0) tallMinSize = wide.size > 0 ? wide.minSize * tallSize / wide.size : 0;
    layout->texts = {engine::ShapedText{wide.size, wide.minSize, wide.wrap},
                     engine::ShapedText{tallSize, std::min(tallMinSize, tallSize), wide.wrap}};
    if (layout->created()) layout->apply(object.scene()->shape());
    return *layout;
}

Object& addBox(Object& parent, const std::string& name, const UiRect& rect) {
    Object& box = parent.addChild(name);
    box.rect = rect;
    return box;
}

engine::Image& addImage(Object& parent, const std::string& name, const UiRect& rect,
                        engine::Color color, float radius) {
    auto& image = addBox(parent, name, rect).add<engine::Image>();
    image.color = color;
    image.radius = radius;
    return image;
}

engine::Label& addLabel(Object& parent, const std::string& name, const UiRect& rect,
                        const std::string& text, const LabelStyle& style) {
    auto& label = addBox(parent, name, rect).add<engine::Label>();
    label.settings.face = style.face;
    label.settings.size = style.size;
    label.settings.hAlign = style.hAlign;
    label.settings.vAlign = style.vAlign;
    label.settings.wrap = style.wrap;
    // Captions shrink rather than spill out of their element on a long translation.
    label.settings.bestFit = true;
    label.settings.minSize = std::min(style.size, 14.0f);
    label.color = style.color;
    label.setText(text);
    return label;
}

ButtonStyle primaryButton() {
    return {theme::accent, theme::onAccent, 36, FontFace::SansBold, theme::controlRadius, 0};
}
ButtonStyle secondaryButton() {
    return {theme::cardRaised, theme::text, 34, FontFace::SansBold, theme::controlRadius, 2};
}
ButtonStyle quietButton() {
    return {theme::card, theme::textMuted, 32, FontFace::Sans, theme::controlRadius, 2};
}

namespace {

ButtonParts addButtonNamed(Object& parent, const std::string& name, const UiRect& rect,
                           const std::string& captionName, const std::string& caption,
                           const ButtonStyle& style, std::function<void()> onClick) {
    ButtonParts parts;
    parts.object = &addBox(parent, name, rect);
    parts.image = &parts.object->add<engine::Image>();
    parts.image->color = style.fill;
    parts.image->radius = style.radius;
    parts.image->outline = style.outline;
    parts.image->outlineColor = theme::cardEdge;
    parts.button = &parts.object->add<engine::Button>();
    parts.button->onClick = std::move(onClick);
    parts.caption = &addLabel(*parts.object, captionName, UiRect().stretch(16, 4, 16, 4), caption,
                              {style.face, style.captionSize, style.caption});
    return parts;
}

}  // namespace

ButtonParts addButton(Object& parent, const std::string& name, const UiRect& rect,
                      const std::string& caption, const ButtonStyle& style,
                      std::function<void()> onClick) {
    return addButtonNamed(parent, name, rect, "label", caption, style, std::move(onClick));
}

void CellsByShape::onFrame() {
    auto* grid = object().get<engine::GridLayout>();
    if (grid == nullptr) return;
    const auto shape = static_cast<size_t>(object().scene()->shape());
    for (const auto& size : sizes) {
        if (grid->cellSize == size[1 - shape]) grid->cellSize = size[shape];
    }
}

void ListRoom::fit() {
    const bool entering = keyboard != nullptr && keyboard->activeSelf();
    const auto shape = static_cast<size_t>(object().scene()->shape());
    object().rect = entering ? besideKeyboard[shape] : alone[shape];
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

}  // namespace sceneParts

namespace {

using namespace sceneParts;

// Controls of the bar along the top edge of a screen: vertically centred in the bar, this
// far from the left or the right edge. They are children of the screen itself, so that
// their paths stay short for the tests that click them.
UiRect barLeft(Vec2 size, float x) {
    return UiRect().at({0, 1}, size, {x, -theme::topBarHeight / 2}, {0, 0.5f});
}
UiRect barRight(Vec2 size, float x) {
    return UiRect().at({1, 1}, size, {-x, -theme::topBarHeight / 2}, {1, 0.5f});
}
// The same in one of the two rows of a tall window's bar.
float tallBarY(int row) {
    return -(static_cast<float>(row) + 0.5f) * theme::tallBarRow - 6;
}
UiRect tallBarLeft(Vec2 size, float x, int row = 0) {
    return UiRect().at({0, 1}, size, {x, tallBarY(row)}, {0, 0.5f});
}
UiRect tallBarRight(Vec2 size, float x, int row = 0) {
    return UiRect().at({1, 1}, size, {-x, tallBarY(row)}, {1, 0.5f});
}

// Rectangles anchored to a point of the parent, the pivot on the same point.
UiRect leftMiddle(Vec2 size, float x) {
    return UiRect().at({0, 0.5f}, size, {x, 0});
}
UiRect rightMiddle(Vec2 size, float x) {
    return UiRect().at({1, 0.5f}, size, {-x, 0});
}
UiRect fromTopLeft(Vec2 size, Vec2 position) {
    return UiRect().at({0, 1}, size, {position.x, -position.y});
}
UiRect fromTop(Vec2 size, float y, float x = 0) {
    return UiRect().at({0.5f, 1}, size, {x, -y});
}

struct ScreenParts {
    Object* object = nullptr;
    engine::Group* group = nullptr;
};

ScreenParts addScreen(Object& top, const std::string& name) {
    ScreenParts parts;
    parts.object = &addBox(top, name, UiRect().stretch());
    parts.group = &parts.object->add<engine::Group>();
    return parts;
}

// --- Main menu -------------------------------------------------------------------------

struct CategoryCard {
    const char* key;
    const char* title;
    const char* description;
    const char* sample;
    // The sample names keys, shown in the chosen layout.
    bool keySample = false;
};

constexpr std::array<CategoryCard, 7> kCategoryCards = {{
    {"orta", "Orta Sıra", "Parmakların durduğu ana sıra", "U İ E A", true},
    {"ust", "Üst Sıra", "Ana sıranın üstündeki harfler", "F G Ğ I", true},
    {"alt", "Alt Sıra", "Alt sıra, nokta ve virgül", "J Ö V C", true},
    {"alistirma", "Alıştırma", "Rastgele kelimelerle pratik", "ELMA"},
    {"buyukKucuk", "Büyük Küçük Harf", "Shift ile büyük harfler", "Aa Kk"},
    {"sayilar", "Sayılar", "Rakam sırası", "1 2 3"},
    {"kelimeleriSenBelirle", "Kelimeleri Sen Belirle", "Kendi kelimelerinle çalış", "+ kelime"},
}};

// Titles the level list with the chosen category's name.
class CategoryTitle : public engine::Component {
  public:
    void onFrame() override {
        for (const CategoryCard& card : kCategoryCards) {
            if (MainMenu::Instance->selectLevel == card.key) {
                object().get<engine::Label>()->setText(card.title);
            }
        }
    }
};

Object& addCategoryCard(Object& parent, const CategoryCard& card, Vec2 centre, Vec2 tallCentre) {
    const Vec2 size{400, 260};
    const Vec2 tallSize{492, 310};
    Object& object = addBox(parent, card.key, UiRect().at({0.5f, 0.5f}, size, centre));
    byShape(object, UiRect().at({0.5f, 0.5f}, tallSize, tallCentre));
    auto& image = object.add<engine::Image>();
    image.color = theme::card;
    image.radius = theme::cardRadius;
    image.outline = 2;
    image.outlineColor = theme::cardEdge;
    const std::string key = card.key;
    auto& button = object.add<engine::Button>();
    button.onClick = [key] { MainMenu::Instance->mainOnClick(key); };
    // The keyboard focus starts on the first lesson, not on the bar above the lessons.
    button.preferredFocus = true;

    addImage(object, "accent", fromTopLeft({6, 64}, {0, 36}), theme::accent, 3).raycastTarget =
        false;
    auto& sample = addLabel(object, "sample", fromTopLeft({336, 68}, {32, 34}), card.sample,
                            {FontFace::MonoBold, 44, theme::accent, HAlign::Left});
    byShape(sample.object(), fromTopLeft({430, 68}, {32, 30}));
    if (card.keySample) {
        auto& shown = object.add<LayoutSample>();
        shown.sample = &sample;
        shown.fKeys = card.sample;
    }
    // Tall, the name may take two lines, and stays at least 16 pixels high on the
    // narrowest phone (3 units to a pixel at 360 pixels across).
    auto& name = addLabel(object, "label", fromTopLeft({346, 60}, {32, 118}), card.title,
                          {FontFace::SansBold, 38, theme::text, HAlign::Left});
    byShape(name.object(), fromTopLeft({440, 124}, {32, 98}));
    textByShape(name, 52, 48).texts[1].wrap = true;
    auto& description =
        addLabel(object, "description", fromTopLeft({346, 60}, {32, 178}), card.description,
                 {FontFace::Sans, 27, theme::textMuted, HAlign::Left, VAlign::Top, true});
    byShape(description.object(), fromTopLeft({440, 80}, {32, 226}));
    textByShape(description, 34);
    return object;
}

// The lesson from the weakest keys, in the last place of the lower row.
void addWeakKeyCard(Object& parent, Vec2 centre, Vec2 tallCentre) {
    const CategoryCard card{"zayifTuslar", "Zayıf Tuşlar", "", "? ? ?"};
    Object& object = addCategoryCard(parent, card, centre, tallCentre);
    auto& offer = object.add<WeakKeyOffer>();
    offer.button = object.get<engine::Button>();
    offer.group = &object.add<engine::Group>();
    offer.sample = object.findChild("sample")->get<engine::Label>();
    offer.description = object.findChild("description")->get<engine::Label>();
}

void buildMainMenu(Object& top, engine::UiScaler& scaler) {
    ScreenParts screen = addScreen(top, "MainMenu");
    auto& menu = screen.object->add<MainMenu>();
    menu.group = screen.group;
    menu.uiScaler = &scaler;

    // The header leaves the corners of the top edge to the progress button.
    Object& header = addBox(*screen.object, "header", fromTop({1200, 230}, 56));
    byShape(header, fromTop({1000, 200}, 40));
    auto& title = addLabel(header, "title", fromTop({1200, 130}, 0), "fqtype",
                           {FontFace::SansBold, 112, theme::text});
    byShape(title.object(), fromTop({500, 120}, 0));
    textByShape(title, 100);
    auto& subtitle =
        addLabel(header, "subtitle", fromTop({1200, 60}, 146), "F ve Q klavye için on parmak yazma",
                 {FontFace::Sans, 40, theme::textMuted});
    byShape(subtitle.object(), fromTop({1000, 60}, 130));

    // Four cards above and four below, around the middle of the screen; the last below
    // is the lesson from the weakest keys. Tall: two columns of four rows.
    const auto cardCentre = [](size_t i) {
        const bool firstRow = i < 4;
        const float column = static_cast<float>(firstRow ? i : i - 4);
        return Vec2{-660.0f + column * 440, firstRow ? 110.0f : -190.0f};
    };
    const auto tallCardCentre = [](size_t i) {
        const float row = static_cast<float>(i / 2);
        return Vec2{i % 2 == 0 ? -258.0f : 258.0f, 497 - row * 338};
    };
    for (size_t i = 0; i < kCategoryCards.size(); ++i)
        addCategoryCard(*screen.object, kCategoryCards[i], cardCentre(i), tallCardCentre(i));
    addWeakKeyCard(*screen.object, cardCentre(kCategoryCards.size()),
                   tallCardCentre(kCategoryCards.size()));

    addButton(*screen.object, "rateButton",
              UiRect().at({0.5f, 0}, {470, theme::controlHeight}, {-165, 44}),
              "★  Uygulamayı değerlendir", quietButton(),
              [] { MainMenu::Instance->OnClickRate(); });
    addButton(*screen.object, "instagramButton",
              UiRect().at({0.5f, 0}, {300, theme::controlHeight}, {250, 44}), "Instagram",
              quietButton(), [] { MainMenu::Instance->OnClickInstagram(); });
    auto progressButton = addButton(
        *screen.object, "progressButton", barRight({300, theme::controlHeight}, theme::margin),
        "İlerleme", secondaryButton(), [] { ProgressMenu::Instance->OnClickOpen(); });
    byShape(*progressButton.object, tallBarRight({230, theme::controlHeight}, theme::tallMargin));
}

// --- Level list ------------------------------------------------------------------------

void buildCellTemplates(Object& screenObject, LevelMenu& menu) {
    auto cellBase = [](Object& holder) -> Object& {
        Object& cell = holder.addChild("levelCell");
        cell.rect.sizeDelta = theme::numberCellSize;
        cell.setActive(false);
        auto& image = cell.add<engine::Image>();
        image.color = theme::card;
        image.radius = theme::cardRadius;
        image.outline = 2;
        image.outlineColor = theme::cardEdge;
        cell.add<engine::Button>().preferredFocus = true;
        cell.add<levelCell>();
        return cell;
    };

    // Each template sits in a holder of its own, so that the two stay apart by path.
    Object& numberHolder = addBox(screenObject, "levelCellTemplate", UiRect());
    numberHolder.setActive(false);
    Object& numberCell = cellBase(numberHolder);
    addLabel(numberCell, "numberText", UiRect().stretch(8, 8, 8, 8), "1",
             {FontFace::SansBold, 64, theme::text});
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
    addLabel(wordCell, "wordText", UiRect().stretch(136, 16, 84, 16), "",
             {FontFace::Sans, 42, theme::text, HAlign::Left});
    // The delete button keeps to the top-right corner; the rest of the cell chooses.
    ButtonParts remove =
        addButton(wordCell, "deleteButton", UiRect().at({1, 1}, {60, 60}, {-12, -12}), "✕",
                  {theme::cardRaised, theme::danger, 30, FontFace::SansBold, 30, 0}, {});
    remove.caption->object().rect = UiRect().stretch();
    menu.cellLevelWordTemplate = &wordCell;
}

void buildLevelMenu(Object& top) {
    ScreenParts screen = addScreen(top, "LevelMenu");
    auto& menu = screen.object->add<LevelMenu>();
    menu.group = screen.group;

    Object& bar = *screen.object;
    menu.backButton =
        addButton(bar, "backButton", barLeft({300, theme::controlHeight}, theme::margin),
                  "‹  Ana menü", secondaryButton(), [] { LevelMenu::Instance->OnClickClose(); })
            .object;
    byShape(*menu.backButton, tallBarLeft({300, theme::controlHeight}, theme::tallMargin));
    auto& title = addLabel(bar, "title", barLeft({440, theme::controlHeight}, 380), "Seviye seç",
                           {FontFace::SansBold, 52, theme::text, HAlign::Left});
    title.object().add<CategoryTitle>();
    byShape(title.object(), tallBarLeft({700, theme::controlHeight}, 352));

    // The word-entry panel shares the bar: the field and its add button on the right, or
    // the bar's second row in a tall window.
    Object& entry =
        addBox(bar, "wordEntryPanel", barRight({1000, theme::controlHeight}, theme::margin));
    byShape(entry, tallBarRight({1032, theme::controlHeight}, theme::tallMargin, 1));
    entry.setActive(false);
    menu.wordEntryPanel = &entry;
    Object& field = addBox(entry, "wordInput", leftMiddle({660, theme::controlHeight}, 0));
    auto& fieldImage = field.add<engine::Image>();
    fieldImage.color = theme::textCard;
    fieldImage.radius = theme::controlRadius;
    auto& input = field.add<engine::InputField>();
    input.characterLimit = 40;
    menu.wordInput = &input;
    addLabel(field, "text", UiRect().stretch(28, 6, 28, 6), "",
             {FontFace::Sans, 40, theme::textOnCard, HAlign::Left});
    addLabel(field, "placeholder", UiRect().stretch(28, 6, 28, 6), "Yeni kelime…",
             {FontFace::Sans, 40, theme::textFaint, HAlign::Left});
    Object* add =
        addButton(entry, "addWordButton", rightMiddle({316, theme::controlHeight}, 0),
                  "+  Kelime ekle", primaryButton(), [] { LevelMenu::Instance->OnClickAddWord(); })
            .object;
    // While a word is being typed, save and cancel take the add button's place.
    Object* save =
        addButton(entry, "saveWordButton", rightMiddle({152, theme::controlHeight}, 0), "Kaydet",
                  primaryButton(), [] { LevelMenu::Instance->OnClickSaveWord(); })
            .object;
    Object* cancel =
        addButton(entry, "cancelWordButton", rightMiddle({152, theme::controlHeight}, 164),
                  "Vazgeç", secondaryButton(), [] { LevelMenu::Instance->OnClickCancelWord(); })
            .object;
    save->setActive(false);
    cancel->setActive(false);

    // The scrolling grid of cells. The viewport's clear image takes the drags between
    // cells.
    Object& viewport = addBox(*screen.object, "levelScroll", UiRect().stretch(80, 40, 80, 150));
    const UiRect tallViewport = UiRect().stretch(theme::tallMargin, theme::tallMargin,
                                                 theme::tallMargin, theme::tallBarHeight + 12);
    auto& viewportImage = viewport.add<engine::Image>();
    viewportImage.color = {0, 0, 0, 0};
    viewport.add<engine::ScrollRect>();
    UiRect contentRect;
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};
    Object& content = addBox(viewport, "contentRect", contentRect);
    auto& grid = content.add<engine::GridLayout>();
    grid.cellSize = theme::numberCellSize;
    grid.spacing = theme::cellSpacing;
    grid.padding = 24;
    content.add<LevelListView>();
    content.add<CellsByShape>().sizes = {{theme::numberCellSize, theme::numberCellSize},
                                         {theme::wordCellSize, theme::tallWordCellSize}};
    menu.contentRect = &content;

    // The word-entry keyboard area: the keyboard holder's own rectangle on the typing
    // screen, so that the holder keeps its place when it moves in.
    Object& keyboardArea =
        addBox(*screen.object, "wordKeyboardPanel", keyboardRect(engine::WindowShape::Wide));
    byShape(keyboardArea, keyboardRect(engine::WindowShape::Tall));
    keyboardArea.setActive(false);
    menu.wordKeyboardPanel = &keyboardArea;
    // With a physical keyboard the area holds no keys, only how to type there.
    auto& physicalHint = addImage(keyboardArea, "physicalEntryHint",
                                  UiRect().at({0.5f, 1}, {1400, 240}, {0, -40}, {0.5f, 1}),
                                  theme::card, theme::cardRadius);
    physicalHint.raycastTarget = false;
    byShape(physicalHint.object(), UiRect().at({0.5f, 1}, {1000, 300}, {0, -40}, {0.5f, 1}));
    physicalHint.object().setActive(false);
    addLabel(physicalHint.object(), "hint", UiRect().stretch(40, 24, 40, 24),
             "Kelimeyi bağlı klavyenden yaz. Enter kelimeyi kaydeder, geri silme tuşu son "
             "harfi siler, Esc yazmayı bitirir.",
             {FontFace::Sans, 40, theme::text, HAlign::Center, VAlign::Middle, true});
    menu.physicalEntryHint = &physicalHint.object();
    menu.emptyListHint =
        &addLabel(*screen.object, "emptyListHint", fromTop({1500, 160}, theme::topBarHeight + 60),
                  "Henüz kelime yok. İlk kelimeni eklemek için “+ Kelime ekle” "
                  "düğmesine bas, kelimeyi yaz ve “Kaydet” ile ekle.",
                  {FontFace::Sans, 40, theme::textMuted, HAlign::Center, VAlign::Top, true})
             .object();
    byShape(*menu.emptyListHint, fromTop({1000, 220}, theme::tallBarHeight + 40));
    menu.emptyListHint->setActive(false);
    auto& room = viewport.add<ListRoom>();
    room.keyboard = &keyboardArea;
    room.alone = {viewport.rect, tallViewport};
    room.besideKeyboard = {
        UiRect().stretch(80, theme::keyboardBottom + theme::keyboardSize.y + 8, 80, 130),
        UiRect().stretch(theme::tallMargin,
                         theme::tallKeyboardBottom + theme::tallKeyboardHeight + 8,
                         theme::tallMargin, theme::tallBarHeight + 12)};
    room.whileEntering = {save, cancel};
    room.whileBrowsing = {add};

    buildCellTemplates(*screen.object, menu);
}

// --- Typing screen ---------------------------------------------------------------------

void buildGameMenu(Object& top) {
    ScreenParts screen = addScreen(top, "GameMenu");
    auto& menu = screen.object->add<GameMenu>();
    menu.group = screen.group;
    Object& self = *screen.object;

    // The bar: wide, one row with the level on the left and the keyboard choices on the
    // right; tall, the close button, the level and the F/Q control in the first row, the
    // physical keyboard's two controls in the second.
    Object& bar = self;
    const float controlHeight = theme::controlHeight;
    const float tallMargin = theme::tallMargin;
    auto close = addButton(bar, "closeButton", barLeft({110, controlHeight}, theme::margin), "✕",
                           secondaryButton(), [] { GameMenu::Instance->OnClickClose(); });
    byShape(*close.object, tallBarLeft({110, controlHeight}, tallMargin));
    auto& level = addLabel(bar, "levelCaption", barLeft({130, controlHeight}, 180), "Seviye",
                           {FontFace::Sans, 36, theme::textMuted, HAlign::Left});
    byShape(level.object(), tallBarLeft({130, controlHeight}, 160));
    menu.numberText = &addLabel(bar, "numberText", barLeft({150, controlHeight}, 312), "",
                                {FontFace::SansBold, 56, theme::text, HAlign::Left});
    byShape(menu.numberText->object(), tallBarLeft({150, controlHeight}, 292));

    // The keyboard choices, from the right edge inwards: the physical keyboard's layout,
    // the physical-keyboard toggle, and the F/Q control.
    ButtonStyle segment{theme::segment,     theme::onSegment,     40,
                        FontFace::SansBold, theme::controlRadius, 0};
    auto second =
        addButtonNamed(bar, "keyboardSecondSelectToggle", barRight({96, controlHeight}, 40),
                       "keyboardSecondSelectText", "Q", segment,
                       [] { GameMenu::Instance->OnClickKeyboardSecondSelect(""); });
    byShape(*second.object, tallBarRight({96, controlHeight}, tallMargin, 1));
    menu.keyboardSecondSelectText = second.caption;
    menu.keyboardSecondSelectImageList = {second.image};
    // The toggle shows the layout that the physical keyboard is taken to have.
    auto& secondCaption =
        addLabel(bar, "secondSelectCaption", barRight({250, controlHeight}, 150),
                 "Bağlı klavye düzeni (basınca değişir)",
                 {FontFace::Sans, 25, theme::textMuted, HAlign::Right, VAlign::Middle, true});
    byShape(secondCaption.object(), tallBarRight({300, controlHeight}, 136, 1));

    auto otg =
        addButtonNamed(bar, "otgToggle", barRight({300, controlHeight}, 410), "keyboardSelectText",
                       "OTG Klavye", secondaryButton(), [] { GameMenu::Instance->OnClickOTG(); });
    byShape(*otg.object, tallBarLeft({300, controlHeight}, tallMargin, 1));
    menu.keyboardSelectText = otg.caption;

    auto selectQ = addButton(bar, "keyboardSelectQ", barRight({96, controlHeight}, 750), "Q",
                             segment, [] { GameMenu::Instance->OnClickKeyboardSelect("Q"); });
    byShape(*selectQ.object, tallBarRight({96, controlHeight}, tallMargin));
    auto selectF = addButton(bar, "keyboardSelectF", barRight({96, controlHeight}, 852), "F",
                             segment, [] { GameMenu::Instance->OnClickKeyboardSelect("F"); });
    byShape(*selectF.object, tallBarRight({96, controlHeight}, tallMargin + 108));
    menu.keyboardSelectImageList = {selectF.image, selectQ.image};
    auto& selectCaption =
        addLabel(bar, "keyboardSelectCaption", barRight({150, controlHeight}, 966), "Klavye",
                 {FontFace::Sans, 30, theme::textMuted, HAlign::Right});
    byShape(selectCaption.object(), tallBarRight({150, controlHeight}, tallMargin + 220));

    // The level text's placements, which the screen sets, are measured from the middle of
    // this area: the whole screen when wide, and when tall a band from the top whose
    // middle lies that far below the text, so that the text sits just under the bar.
    Object& textArea = addBox(self, "textArea", UiRect().stretch());
    {
        UiRect band;
        band.anchorMin = {0, 1};
        band.anchorMax = {1, 1};
        band.pivot = {0.5f, 1};
        const float textMiddle = theme::tallBarHeight + 40 + theme::levelTextRect.y / 2;
        band.sizeDelta = {0, 2 * (textMiddle + 310)};
        byShape(textArea, band);
    }

    // The level text. Its highlight boxes live in colorBackgroundParent, a sibling drawn
    // before it that follows the text's rectangle wherever the screen places it; a box
    // anchored at the bottom centre with x from the text layout sits under its character.
    // The text sits on the bottom of its rectangle so that, at any fitted size, the
    // glyphs start just where a box placed 5 units up starts.
    const UiRect textRect = UiRect().at({0.5f, 0.5f}, theme::levelTextRect, {0, 310});
    const UiRect tallTextRect = UiRect().at({0.5f, 0.5f}, theme::tallLevelTextRect, {0, 310});
    Object& boxes = addBox(textArea, "colorBackgroundParent", textRect);
    menu.colorBackgroundParent = &boxes;
    addImage(boxes, "textCard", UiRect().stretch(-36, -34, -36, -30), theme::textCard,
             theme::cardRadius)
        .raycastTarget = false;
    Object& boxTemplate =
        addBox(boxes, "colorBackgroundTemplate",
               UiRect().at({0.5f, 0}, {44, theme::levelTextSize}, {0, 5}, {0.5f, 0}));
    auto& boxImage = boxTemplate.add<engine::Image>();
    boxImage.radius = 8;
    boxImage.raycastTarget = false;
    boxTemplate.setActive(false);
    menu.colorBackgroundTemplate = &boxTemplate;

    Object& text = addBox(textArea, "mainText", textRect);
    byShape(text, tallTextRect, engine::ShapedPart::AllButPosition);
    auto& label = text.add<engine::Label>();
    label.settings.face = FontFace::Mono;
    label.settings.size = theme::levelTextSize;
    label.settings.hAlign = HAlign::Center;
    label.settings.vAlign = VAlign::Bottom;
    label.settings.wrap = false;
    label.settings.bestFit = true;
    label.settings.minSize = theme::levelTextMinSize;
    label.color = theme::textOnCard;
    menu.mainText = &label;
    menu.mainTextRect = &text;
    boxes.add<RectFollower>().leader = &text;

    // Shown instead of a keyboard while a physical keyboard is used.
    // Tall, it sits below the text, which moves down in this mode.
    Object& physical =
        addBox(self, "labelTextParent", UiRect().at({0.5f, 0.5f}, {1400, 240}, {0, -170}));
    byShape(physical, fromTop({1000, 320}, theme::tallBarHeight + 500));
    physical.setActive(false);
    menu.labelTextParent = &physical;
    auto& physicalTitle =
        addLabel(physical, "title", fromTop({1400, 70}, 0), "Fiziksel klavye ile yaz",
                 {FontFace::SansBold, 52, theme::text});
    byShape(physicalTitle.object(), fromTop({1000, 70}, 0));
    // Its text follows the physical keyboard's layout (GameMenu::keyboardSecondSelectLoad).
    menu.physicalLayoutHint =
        &addLabel(physical, "hint", fromTop({1300, 120}, 90), "Harfleri bağlı klavyenden yaz.",
                  {FontFace::Sans, 34, theme::textMuted, HAlign::Center, VAlign::Top, true});
    byShape(menu.physicalLayoutHint->object(), fromTop({1000, 220}, 90));

    buildKeyboards(self, menu);
}

// --- Results screen --------------------------------------------------------------------

void buildEndGameMenu(Object& top) {
    ScreenParts screen = addScreen(top, "EndGameMenu");
    auto& menu = screen.object->add<EndGameMenu>();
    menu.group = screen.group;
    auto& summary = screen.object->add<LevelSummary>();

    // The backdrop dims the typing screen and keeps its keys from being pressed.
    Object& self = *screen.object;
    addImage(self, "backdrop", UiRect().stretch(), theme::backdrop, 0);
    // Below the level text, which stays in view with its boxes.
    // Tall, the card takes the width under the text, its figures and buttons closer.
    // Tall, the card takes the width under the text, its figures in two rows and the rest
    // below one another.
    Object& card =
        addBox(*screen.object, "card", UiRect().at({0.5f, 0.5f}, {1800, 680}, {0, -140}));
    byShape(card, UiRect().at({0.5f, 0.5f}, {1010, 1260}, {0, -130}));
    auto& cardImage = card.add<engine::Image>();
    cardImage.color = theme::card;
    cardImage.radius = 32;
    cardImage.outline = 2;
    cardImage.outlineColor = theme::cardEdge;
    auto& title = addLabel(self, "title", UiRect().at({0.5f, 0.5f}, {1000, 70}, {0, 160}),
                           "Seviye tamamlandı", {FontFace::SansBold, 54, theme::text});
    byShape(title.object(), UiRect().at({0.5f, 0.5f}, {900, 70}, {0, 440}));

    struct Figure {
        const char* name;
        const char* caption;
        const char* initial;
        engine::Color color;
    };
    const std::array<Figure, 5> figures = {{{"trueText", "Doğru", "0", theme::success},
                                            {"sumText", "Toplam", "0", theme::text},
                                            {"rateText", "Başarı", "0%", theme::accent},
                                            {"timeText", "Süre", "0:00", theme::text},
                                            {"speedText", "vuruş/dk", "0", theme::accent}}};
    std::array<engine::Label*, 5> labels{};
    for (size_t i = 0; i < figures.size(); ++i) {
        const Figure& figure = figures[i];
        const float x = 345.0f * (static_cast<float>(i) - 2);
        // Tall: three in the first row, two in the second.
        const bool firstRow = i < 3;
        const Vec2 tall{firstRow ? 325.0f * (static_cast<float>(i) - 1)
                                 : 165.0f * (static_cast<float>(i) * 2 - 7),
                        firstRow ? 270.0f : 50.0f};
        auto& tile = addImage(self, std::string(figure.name) + "Tile",
                              UiRect().at({0.5f, 0.5f}, {320, 200}, {x, 20}), theme::cardRaised,
                              theme::cardRadius);
        tile.raycastTarget = false;
        byShape(tile.object(), UiRect().at({0.5f, 0.5f}, {310, 200}, tall));
        addLabel(tile.object(), "caption", UiRect().at({0.5f, 0}, {300, 46}, {0, 16}),
                 figure.caption, {FontFace::Sans, 34, theme::textMuted});
        labels[i] = &addLabel(self, figure.name, UiRect().at({0.5f, 0.5f}, {300, 100}, {x, 38}),
                              figure.initial, {FontFace::SansBold, 96, figure.color});
        byShape(labels[i]->object(), UiRect().at({0.5f, 0.5f}, {290, 100}, {tall.x, tall.y + 18}));
    }
    menu.trueText = labels[0];
    menu.sumText = labels[1];
    menu.rateText = labels[2];
    summary.timeText = labels[3];
    summary.speedText = labels[4];

    // This level's keys, and the confusion it had most.
    // Tall, the heat map keeps its size, with the confusion and the buttons under it.
    auto& heatCaption =
        addLabel(self, "heatMapCaption", UiRect().at({0.5f, 0.5f}, {860, 44}, {-430, -115}),
                 "Bu seviyenin tuşları", {FontFace::Sans, 30, theme::textMuted, HAlign::Left});
    byShape(heatCaption.object(), UiRect().at({0.5f, 0.5f}, {860, 44}, {0, -95}));
    summary.heatMap = &addHeatMap(self, "levelHeatMap",
                                  UiRect().at({0.5f, 0.5f}, {860, 300}, {-430, -292}), {860, 300});
    byShape(summary.heatMap->object(), UiRect().at({0.5f, 0.5f}, {860, 300}, {0, -280}));
    auto& confusionCaption =
        addLabel(self, "confusionCaption", UiRect().at({0.5f, 0.5f}, {800, 44}, {470, -115}),
                 "En sık karışan", {FontFace::Sans, 30, theme::textMuted});
    byShape(confusionCaption.object(), UiRect().at({0.5f, 0.5f}, {860, 44}, {0, -470}));
    summary.confusionText =
        &addLabel(self, "confusionText", UiRect().at({0.5f, 0.5f}, {800, 80}, {470, -182}), "",
                  {FontFace::SansBold, 52, theme::danger});
    byShape(summary.confusionText->object(), UiRect().at({0.5f, 0.5f}, {860, 80}, {0, -540}));

    auto repeat =
        addButton(self, "repeatButton", UiRect().at({0.5f, 0.5f}, {390, 100}, {265, -378}),
                  "↻  Tekrar", secondaryButton(), [] { EndGameMenu::Instance->OnClickReflesh(); });
    byShape(*repeat.object, UiRect().at({0.5f, 0.5f}, {420, 100}, {-220, -670}));
    auto next =
        addButton(self, "nextButton", UiRect().at({0.5f, 0.5f}, {390, 100}, {675, -378}),
                  "Sonraki  ›", primaryButton(), [] { EndGameMenu::Instance->OnClickNext(); });
    byShape(*next.object, UiRect().at({0.5f, 0.5f}, {420, 100}, {220, -670}));
    menu.nextButton = next.button;
    menu.nextButton->preferredFocus = true;
}

// --- Wait screen -----------------------------------------------------------------------

void buildWaitMenu(Object& top) {
    ScreenParts screen = addScreen(top, "WaitMenu");
    auto& menu = screen.object->add<WaitMenu>();
    menu.group = screen.group;
    menu.spriteArray = categoryPictures();
    menu.spriteArrayQ = categoryPictures('Q');

    addImage(*screen.object, "backdrop", UiRect().stretch(), theme::background, 0);
    auto& picture = addImage(*screen.object, "image",
                             UiRect().at({0.5f, 0.5f}, {1000, 440}, {0, 70}), {1, 1, 1, 1}, 0);
    picture.picture = menu.spriteArray.front();
    picture.raycastTarget = false;
    menu.image = &picture;
    addLabel(*screen.object, "caption", UiRect().at({0.5f, 0.5f}, {1000, 70}, {0, -230}),
             "Hazırlanıyor…", {FontFace::Sans, 44, theme::textMuted});
}

// --- Notices ---------------------------------------------------------------------------

void buildNoticeToast(Object& top, NoticeToast& notices) {
    Object& toast = addBox(top, "noticeToast", UiRect().at({0.5f, 0}, {1300, 96}, {0, 40}));
    byShape(toast, UiRect().at({0.5f, 0}, {1000, 150}, {0, 40}));
    toast.setActive(false);
    auto& image = toast.add<engine::Image>();
    image.color = theme::cardRaised;
    image.radius = theme::controlRadius;
    image.outline = 2;
    image.outlineColor = theme::accent;
    // It never takes a pointer from the keys beneath it.
    image.raycastTarget = false;
    notices.toast = &toast;
    notices.noticeText =
        &addLabel(toast, "noticeText", UiRect().stretch(28, 8, 28, 8), "",
                  {FontFace::Sans, 32, theme::text, HAlign::Center, VAlign::Middle, true});
}

}  // namespace

void buildScene(engine::Scene& scene) {
    scene.background = theme::background;
    Object& root = scene.root();
    auto& scaler = root.add<engine::UiScaler>();
    scaler.designResolution = {theme::designWidth, theme::designHeight};
    scaler.tallDesignResolution = {theme::tallDesignWidth, theme::tallDesignHeight};

    Object& top = addBox(root, "TopMenu", UiRect().stretch());
    auto& topMenu = top.add<TopMenu>();
    auto& notices = top.add<NoticeToast>();
    // The keys that drive the screens leave alone what the physical keyboard types for
    // the exercise, the results and the word entry.
    top.add<engine::KeyboardFocus>().appTakes = [](const std::string& unit) {
        return GameLoop::Instance->takesTyped(unit);
    };
    scene.focusRing = {theme::accent, 4, 6};
    addImage(top, "background", UiRect().stretch(), theme::background, 0).raycastTarget = false;

    buildMainMenu(top, scaler);
    buildLevelMenu(top);
    buildGameMenu(top);
    buildEndGameMenu(top);
    buildWaitMenu(top);
    std::vector<std::pair<std::string, std::string>> categories;
    for (const CategoryCard& card : kCategoryCards) categories.emplace_back(card.key, card.title);
    categories.emplace_back("zayifTuslar", "Zayıf Tuşlar");
    buildProgressMenu(top, categories);

    // Every screen but the main menu starts switched off; TopMenu switches them on when
    // it is created, so that each registers its Instance, and each hides itself again on
    // its first frame.
    for (const char* name : {"LevelMenu", "GameMenu", "EndGameMenu", "WaitMenu", "ProgressMenu"}) {
        Object* screen = top.findChild(name);
        screen->setActive(false);
        topMenu.menuList.push_back(screen);
    }

    addBox(top, "GameLoop", UiRect()).add<GameLoop>();
    addBox(top, "InterstitialAds", UiRect()).add<InterstitialAds>();
    addBox(top, "VideoAds", UiRect()).add<VideoAds>();

    buildNoticeToast(top, notices);
}
