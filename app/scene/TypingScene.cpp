// The typing screen: the bar with the level and the keyboard choices, the level text on
// its card with the highlight boxes under it, the physical keyboard's hint and the
// on-screen keyboards.

#include "app/scene/Elements.h"
#include "app/scene/KeyboardScene.h"
#include "app/scene/Screens.h"
#include "app/scene/SegmentLook.h"
#include "engine/Scene.h"
#include "exercise/WrongMark.h"
#include "screens/GameMenu.h"

namespace sceneParts {
namespace {

// Keeps its object's rectangle equal to another object's, so that a sibling can sit
// exactly over an element that the app's classes move. It copies at creation and every
// frame, which runs before every draw.
class RectFollower : public engine::Component {
  public:
    Object* leader = nullptr;
    void onCreate() override { follow(); }
    void onFrame() override { follow(); }
    void follow() const {
        if (leader != nullptr) object().rect = leader->rect;
    }
};

// Tall, sizes the level text's card to the lines laid out, with overhang around them, so
// that a short level does not stand in a half-empty card; wide, the card keeps to the
// text's rectangle. It runs every frame, after the rectangle follower above it.
class CardAroundLines : public engine::Component {
  public:
    engine::Label* text = nullptr;
    UiRect wideRect;  // the card's rectangle in a wide window
    Vec2 overhang;    // tall, how far the card reaches beyond the lines
    void onFrame() override {
        if (text == nullptr) return;
        Object& card = object();
        if (card.scene()->shape() != engine::WindowShape::Tall) {
            card.rect = wideRect;
            return;
        }
        const engine::TextLayout lines = text->layout();
        const Object& label = text->object();
        const float height = label.canvasRect().h;
        // The label's own coordinates have their origin at its pivot, y up.
        float top = height * (1 - label.rect.pivot.y);
        float bottom = top;
        if (!lines.vertices.empty()) {
            top = lines.vertices.front().y;
            bottom = lines.vertices.back().y;
            for (const engine::Vec3& corner : lines.vertices) {
                top = std::max(top, corner.y);
                bottom = std::min(bottom, corner.y);
            }
        }
        const float fromTop = height * (1 - label.rect.pivot.y) - top;
        const float fromBottom = bottom + height * label.rect.pivot.y;
        card.rect = UiRect().stretch(-overhang.x, fromBottom - overhang.y, -overhang.x,
                                     fromTop - overhang.y);
    }
};

constexpr float kControlHeight = theme::controlHeight;
constexpr float kTallMargin = theme::tallMargin;
// The F/Q control and the physical keyboard's layout: square-ish segments, a gap apart.
constexpr Vec2 kSegmentSize{96, kControlHeight};
constexpr float kTallSegmentPitch = 108;

// The keyboard choices carry a small caption over them that says what each chooses: they
// are this much lower than the bar's other controls, with the caption in the room above.
constexpr float kCaptionHeight = 38;
constexpr float kCaptionedHeight = 62;
UiRect underCaption(UiRect control) {
    control.sizeDelta.y = kCaptionedHeight;
    control.anchoredPosition.y -= (kCaptionHeight + 2) / 2;
    return control;
}
// A caption width wide over a control placed by underCaption, flush with its anchored
// side.
UiRect captionOver(const UiRect& control, float width) {
    UiRect caption = control;
    caption.sizeDelta = {width, kCaptionHeight};
    caption.anchoredPosition.y += (kCaptionedHeight + kCaptionHeight) / 2 + 2;
    return caption;
}
// Its width in each shape is widths.x wide and widths.y tall.
void addCaptionOver(Object& bar, const std::string& name, const Place& control, Vec2 widths,
                    const std::string& text, HAlign align) {
    auto& caption = addLabel(
        bar, name, Place{captionOver(control.wide, widths.x), captionOver(control.tall, widths.y)},
        text, {FontFace::Sans, 26, theme::textMuted, align});
    textByShape(caption, 30);
}

// The bar: wide, one row with the level on the left and the keyboard choices on the
// right; tall, the close button, the level and the F/Q control in the first row, the
// physical keyboard's two controls in the second.
void buildBar(Object& bar, GameMenu& menu) {
    addButton(bar, "closeButton",
              Place{barLeft({110, kControlHeight}, theme::margin),
                    tallBarLeft({110, kControlHeight}, kTallMargin)},
              "✕", secondaryButton(), [] { GameMenu::Instance->OnClickClose(); });
    addLabel(bar, "levelCaption",
             Place{barLeft({130, kControlHeight}, 180), tallBarLeft({130, kControlHeight}, 160)},
             "Seviye", {FontFace::Sans, 36, theme::textMuted, HAlign::Left});
    menu.numberText = &addLabel(
        bar, "numberText",
        Place{barLeft({150, kControlHeight}, 312), tallBarLeft({150, kControlHeight}, 292)}, "",
        {FontFace::SansBold, 56, theme::text, HAlign::Left});
    // The level's stars and the goal of its next star: wide, one line under the level's
    // number, between the bar and the text's card (the bar's middle holds the keyboard
    // map's switch); tall, beside the number.
    auto& goal = addLabel(
        bar, "levelGoalText",
        Place{fromTopLeft({860, 30}, {180, 116}), tallBarLeft({300, theme::tallBarRow}, 450)}, "",
        {FontFace::Sans, 24, theme::textMuted, HAlign::Left, VAlign::Middle, true});
    textByShape(goal, 32);
    menu.levelGoalText = &goal;

    // The keyboard choices, from the right edge inwards: the physical keyboard's layout,
    // the physical-keyboard toggle, and the F/Q control.
    const ButtonStyle segment = segmentButton(40);
    const Place secondPlace{underCaption(barRight(kSegmentSize, 40)),
                            underCaption(tallBarRight(kSegmentSize, kTallMargin, 1))};
    auto second =
        addButtonNamed(bar, "keyboardSecondSelectToggle", secondPlace, "keyboardSecondSelectText",
                       "Q", segment, [] { GameMenu::Instance->OnClickKeyboardSecondSelect(""); });
    menu.keyboardSecondSelectText = second.caption;
    menu.keyboardSecondSelectImageList = {second.image};
    // The toggle shows the layout that the physical keyboard is taken to have.
    addCaptionOver(bar, "secondSelectCaption", secondPlace, {250, 300}, "Bağlı klavye",
                   HAlign::Right);

    // Wide enough for its longest label, "Fiziksel Klavye", at the smallest text size.
    const Place otgPlace{underCaption(barRight({340, kControlHeight}, 410)),
                         underCaption(tallBarLeft({420, kControlHeight}, kTallMargin, 1))};
    auto otg = addButtonNamed(bar, "otgToggle", otgPlace, "keyboardSelectText", "OTG Klavye",
                              secondaryButton(), [] { GameMenu::Instance->OnClickOTG(); });
    menu.keyboardSelectText = otg.caption;
    // Which keys the level is typed on: the ones on the screen or a connected keyboard's.
    addCaptionOver(bar, "otgCaption", otgPlace, {340, 420}, "Yazdığın tuşlar", HAlign::Center);

    // With a physical keyboard: whether the keyboard is drawn as a map of the layout.
    const Place mapPlace{underCaption(barLeft({220, kControlHeight}, 500)),
                         underCaption(tallBarLeft({200, kControlHeight}, 460, 1))};
    Object& mapGroup = addBox(bar, "keyboardMap", UiRect().stretch());
    auto mapSwitch =
        addButtonNamed(mapGroup, "keyboardMapToggle", mapPlace, "keyboardMapText", "Açık",
                       secondaryButton(), [] { GameMenu::Instance->OnClickKeyboardMap(); });
    menu.keyboardMapToggle = &mapGroup;
    menu.keyboardMapText = mapSwitch.caption;
    mapGroup.setActive(false);
    addCaptionOver(mapGroup, "keyboardMapCaption", mapPlace, {300, 290}, "Tuş haritası",
                   HAlign::Left);

    const Place qPlace{underCaption(barRight(kSegmentSize, 790)),
                       underCaption(tallBarRight(kSegmentSize, kTallMargin))};
    auto selectQ = addButton(bar, "keyboardSelectQ", qPlace, "Q", segment,
                             [] { GameMenu::Instance->OnClickKeyboardSelect("Q"); });
    auto selectF =
        addButton(bar, "keyboardSelectF",
                  Place{underCaption(barRight(kSegmentSize, 892)),
                        underCaption(tallBarRight(kSegmentSize, kTallMargin + kTallSegmentPitch))},
                  "F", segment, [] { GameMenu::Instance->OnClickKeyboardSelect("F"); });
    menu.keyboardSelectImageList = {selectF.image, selectQ.image};
    addSegmentLook(selectF);
    addSegmentLook(selectQ);
    // The layout that the level and the on-screen keys are shown in.
    addCaptionOver(bar, "keyboardSelectCaption", qPlace, {260, 300}, "Klavye düzeni",
                   HAlign::Right);
}

// The level text sits this far above the middle of its area.
constexpr float kTextAboveMiddle = 310;

// Tall, the level text's card keeps this far from the bar above it and from the keyboard
// below it, and its letters this far inside the card.
constexpr float kTallTextGap = 16;
constexpr Vec2 kCardOverhang{36, 32};

void buildLevelText(Object& screen, GameMenu& menu) {
    // The level text's placements, which the screen sets, are measured from the middle of
    // this area: the whole screen when wide. Tall, the text takes the whole room between
    // the bar and the keyboard, and the area is the screen moved so that the placement
    // the screen sets with the keyboard in view puts it there.
    const float tallTop = theme::tallBarHeight + kTallTextGap + kCardOverhang.y;
    const float tallBottom =
        theme::tallKeyboardBottom + theme::tallKeyboardHeight + kTallTextGap + kCardOverhang.y;
    UiRect band = UiRect().stretch();
    band.anchoredPosition.y = (tallBottom - tallTop) / 2 - kTextAboveMiddle;
    Object& textArea = addBox(screen, "textArea", Place{UiRect().stretch(), band});
    UiRect tallText = UiRect().stretch();
    tallText.sizeDelta = {-2 * (theme::tallMargin + kCardOverhang.x), -(tallTop + tallBottom)};

    // The level text. Its highlight boxes live in colorBackgroundParent, a sibling drawn
    // before it that follows the text's rectangle wherever the screen places it; a box
    // anchored at the bottom centre with x from the text layout sits under its character.
    // The text sits on the bottom of its rectangle so that, at any fitted size, the
    // glyphs start just where a box placed 5 units up starts.
    const Place textPlace{centred(theme::levelTextRect, {0, kTextAboveMiddle}), tallText};
    Object& boxes = addBox(textArea, "colorBackgroundParent", textPlace.wide);
    menu.colorBackgroundParent = &boxes;
    auto& card = addImage(boxes, "textCard", UiRect().stretch(-36, -34, -36, -30), theme::textCard,
                          theme::cardRadius);
    card.raycastTarget = false;
    Object& boxTemplate =
        addBox(boxes, "colorBackgroundTemplate",
               UiRect().at({0.5f, 0}, {44, theme::levelTextSize}, {0, 5}, {0.5f, 0}));
    auto& boxImage = boxTemplate.add<engine::Image>();
    boxImage.radius = 8;
    boxImage.raycastTarget = false;
    // A red box shows, small in a tab at its foot, the character typed in its place; the
    // exercise sizes the tab and gives it the box's colour.
    UiRect tabRect = UiRect().stretch();
    tabRect.anchorMax.y = 0;  // along the box's foot, hanging below it
    tabRect.pivot.y = 1;
    Object& typedTab = addBox(boxTemplate, "typedLetter", tabRect);
    typedTab.add<engine::Image>().raycastTarget = false;
    auto& typed = typedTab.add<engine::Label>();
    typed.settings.face = FontFace::SansBold;
    typed.settings.size = 30;
    typed.settings.hAlign = HAlign::Center;
    // Dark on the red, as the level's letters are on their boxes.
    typed.color = theme::textOnCard;
    typedTab.setActive(false);
    boxTemplate.add<WrongMark>().color = theme::textOnCard;
    boxTemplate.setActive(false);
    menu.colorBackgroundTemplate = &boxTemplate;

    Object& text = addBox(textArea, "mainText", textPlace.wide);
    byShape(text, textPlace.tall, engine::ShapedPart::AllButPosition);
    auto& label = text.add<engine::Label>();
    label.settings.face = FontFace::Mono;
    label.settings.size = theme::levelTextSize;
    label.settings.hAlign = HAlign::Center;
    label.settings.vAlign = VAlign::Bottom;
    label.settings.wrap = false;
    label.settings.bestFit = true;
    label.settings.minSize = theme::levelTextMinSize;
    label.color = theme::textOnCard;
    // Tall, the lines start under the bar, so that the results' card below leaves them in
    // view, and the card holds only them.
    engine::ShapedLayout& tallLines =
        textByShape(label, theme::tallLevelTextSize, theme::tallLevelTextMinSize);
    tallLines.texts[1].wrap = true;
    tallLines.texts[1].vAlign = VAlign::Top;
    // The lines stand apart by the height of the tab that a wrong key hangs under its
    // box, so that the tab never covers the line below.
    tallLines.texts[1].lineSpacing = 1 + theme::typedTabRoom;
    menu.mainText = &label;
    // The highlight boxes are the size of its letters.
    label.followsTextScale = false;
    menu.mainTextRect = &text;
    boxes.add<RectFollower>().leader = &text;
    auto& hug = card.object().add<CardAroundLines>();
    hug.text = &label;
    hug.wideRect = card.object().rect;
    hug.overhang = kCardOverhang;
}

// Shown instead of a keyboard while a physical keyboard is used. Tall, it sits where the
// keyboard would, below the text, which moves down in this mode.
void buildPhysicalHint(Object& screen, GameMenu& menu) {
    Object& physical = addBox(
        screen, "labelTextParent",
        Place{centred({1400, 240}, {0, -170}),
              UiRect().at({0.5f, 0}, {1000, 320}, {0, theme::tallKeyboardBottom}, {0.5f, 0})});
    physical.setActive(false);
    menu.labelTextParent = &physical;
    addLabel(physical, "title", Place{fromTop({1400, 70}, 0), fromTop({1000, 70}, 0)},
             "Fiziksel klavye ile yaz", {FontFace::SansBold, 52, theme::text});
    // Its text follows the physical keyboard's layout (GameMenu::keyboardSecondSelectLoad).
    menu.physicalLayoutHint =
        &addLabel(physical, "hint", Place{fromTop({1300, 120}, 90), fromTop({1000, 220}, 90)},
                  "Harfleri bağlı klavyenden yaz.",
                  {FontFace::Sans, 34, theme::textMuted, HAlign::Center, VAlign::Top, true});
}

}  // namespace

void buildGameMenu(Object& top) {
    auto& menu = addScreen<GameMenu>(top, "GameMenu");
    Object& screen = menu.object();
    buildBar(screen, menu);
    buildLevelText(screen, menu);
    buildPhysicalHint(screen, menu);
    buildKeyboards(screen, menu);
    buildFingerGuide(screen, menu);
}

}  // namespace sceneParts
