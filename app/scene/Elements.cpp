/*
 * Builds the object trees of the screens, with the larger elements made from the smaller: addBox
 * places a child, images and labels add a component to it, and buttons, dialogs and questions
 * combine those. The overloads that take a Place build the element at its wide rectangle first and
 * then call byShape, which reads that rectangle from the object and stores the tall one beside it.
 * So a rectangle has to be set before byShape sees it. Callers get references or pointers to the
 * parts and wire them to their screen's component.
 */
#include "app/scene/Elements.h"

#include <algorithm>

#include "engine/Scene.h"

namespace sceneParts {

// The first call takes the object's present rectangle as the wide one. A later call replaces only
// the tall rectangle and the part, so a change made to object.rect in between does not reach the
// stored wide layout.
engine::ShapedLayout& byShape(Object& object, const UiRect& tall, engine::ShapedPart part) {
    auto* layout = object.get<engine::ShapedLayout>();
    if (layout == nullptr) {
        return object.add<engine::ShapedLayout>(object.rect, tall, part);
    }
    layout->rects[1] = tall;
    layout->part = part;
    // A layout that is already created has its new values applied at once, for the shape the scene
    // has now.
    if (layout->created()) layout->apply(object.scene()->shape());
    return *layout;
}

// Reads the wide text settings from the label as they are now, so set size, wrap, alignment and
// spacing before calling this.
engine::ShapedLayout& textByShape(engine::Label& label, float tallSize, float tallMinSize) {
    Object& object = label.object();
    auto* layout = object.get<engine::ShapedLayout>();
    if (layout == nullptr) {
        // With no layout yet, both shapes get the same rectangle and only the text differs. A
        // layout made earlier from a Place keeps its rectangles and its part.
        layout = &object.add<engine::ShapedLayout>(object.rect, object.rect,
                                                   engine::ShapedPart::NothingButContents);
    }
    const engine::TextSettings& wide = label.settings;
    // A negative value asks for the wide proportion: a wide size of 50 with a minimum of 14 and a
    // tall size of 30 give 14 * 30 / 50 = 8.4. A wide size of zero gives 0 instead of a division
    // by zero.
    if (tallMinSize < 0) tallMinSize = wide.size > 0 ? wide.minSize * tallSize / wide.size : 0;
    // Wide first, then tall, the same order as the rectangles. The tall minimum is capped at the
    // tall size, so that the fitting range cannot turn upside down.
    layout->texts = {
        engine::ShapedText{wide.size, wide.minSize, wide.wrap, wide.vAlign, wide.lineSpacing},
        engine::ShapedText{tallSize, std::min(tallMinSize, tallSize), wide.wrap, wide.vAlign,
                           wide.lineSpacing}};
    if (layout->created()) layout->apply(object.scene()->shape());
    return *layout;
}

Object& addBox(Object& parent, const std::string& name, const UiRect& rect) {
    Object& box = parent.addChild(name);
    box.rect = rect;
    return box;
}

Object& addBox(Object& parent, const std::string& name, const Place& place) {
    Object& box = addBox(parent, name, place.wide);
    byShape(box, place.tall);
    return box;
}

engine::Image& addImage(Object& parent, const std::string& name, const UiRect& rect,
                        engine::Color color, float radius) {
    auto& image = addBox(parent, name, rect).add<engine::Image>();
    image.color = color;
    image.radius = radius;
    return image;
}

engine::Image& addImage(Object& parent, const std::string& name, const Place& place,
                        engine::Color color, float radius) {
    auto& image = addImage(parent, name, place.wide, color, radius);
    byShape(image.object(), place.tall);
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
    // A style smaller than 14 keeps its own size as the minimum: 12 gives 12, while 48 gives 14.
    label.settings.minSize = std::min(style.size, 14.0f);
    label.color = style.color;
    label.setText(text);
    return label;
}

engine::Label& addLabel(Object& parent, const std::string& name, const Place& place,
                        const std::string& text, const LabelStyle& style) {
    auto& label = addLabel(parent, name, place.wide, text, style);
    byShape(label.object(), place.tall);
    return label;
}

namespace {

// The common part of the button functions. The image and the button share one object, and the
// caption is a child of it.
ButtonParts addButtonAt(Object& parent, const std::string& name, const UiRect& rect,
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
    // The caption stretches with the button, inset by 16 and 4, so it follows the button's
    // rectangle in both shapes and needs no layout of its own.
    parts.caption = &addLabel(*parts.object, captionName, UiRect().stretch(16, 4, 16, 4), caption,
                              {style.face, style.captionSize, style.caption});
    return parts;
}

}  // namespace

ButtonParts addButton(Object& parent, const std::string& name, const UiRect& rect,
                      const std::string& caption, const ButtonStyle& style,
                      std::function<void()> onClick) {
    return addButtonAt(parent, name, rect, "label", caption, style, std::move(onClick));
}

ButtonParts addButton(Object& parent, const std::string& name, const Place& place,
                      const std::string& caption, const ButtonStyle& style,
                      std::function<void()> onClick) {
    return addButtonNamed(parent, name, place, "label", caption, style, std::move(onClick));
}

ButtonParts addButtonNamed(Object& parent, const std::string& name, const Place& place,
                           const std::string& captionName, const std::string& caption,
                           const ButtonStyle& style, std::function<void()> onClick) {
    ButtonParts parts =
        addButtonAt(parent, name, place.wide, captionName, caption, style, std::move(onClick));
    byShape(*parts.object, place.tall);
    return parts;
}

// The viewport carries the clear image and the scrolling, and the grid is its child. The caller
// sets up the returned grid and fills its object with cells.
engine::GridLayout& addScrollingGrid(Object& parent, const std::string& viewportName,
                                     const UiRect& rect, const std::string& gridName) {
    Object& viewport = addBox(parent, viewportName, rect);
    auto& viewportImage = viewport.add<engine::Image>();
    viewportImage.color = {0, 0, 0, 0};
    viewport.add<engine::ScrollRect>();
    // Anchored along the whole top edge with no extra size, the grid is as wide as the viewport
    // and starts with no height. The pivot at the top keeps its first row in place as the height
    // grows.
    UiRect gridRect;
    gridRect.anchorMin = {0, 1};
    gridRect.anchorMax = {1, 1};
    gridRect.pivot = {0.5f, 1};
    gridRect.sizeDelta = {0, 0};
    return addBox(viewport, gridName, gridRect).add<engine::GridLayout>();
}

// The panel starts inactive, so the caller must keep the pointer to show it. The backdrop is added
// before the card, so that the card lies above it.
DialogParts addDialog(Object& screen, const std::string& name, const Place& card,
                      const CardStyle& style) {
    DialogParts parts;
    parts.panel = &addBox(screen, name, UiRect().stretch());
    parts.panel->setActive(false);
    addImage(*parts.panel, "backdrop", UiRect().stretch(), theme::backdrop, 0);
    parts.card = &addBox(*parts.panel, "card", card);
    paintCard(*parts.card, style);
    return parts;
}

// The centres stand 400 apart and the buttons are 380 wide, which leaves 20 between them.
void addAnswers(Object& card, Answer no, Answer yes) {
    addButton(card, no.name, UiRect().at({0.5f, 0}, {380, 96}, {-200, 40}), no.caption, no.style,
              std::move(no.onClick));
    addButton(card, yes.name, UiRect().at({0.5f, 0}, {380, 96}, {200, 40}), yes.caption, yes.style,
              std::move(yes.onClick));
}

// The text sizes are fixed: 40 + 880 needs a card at least 920 wide, and one of 960 has equal
// margins. The detail ends 230 below the top, and the answers need their room under that.
QuestionParts addQuestion(Object& screen, const std::string& name, const Place& card,
                          const std::string& question, const std::string& detail, Answer no,
                          Answer yes) {
    QuestionParts parts;
    parts.dialog =
        addDialog(screen, name, card, {.radius = theme::panelRadius, .edge = theme::danger});
    Object& face = *parts.dialog.card;
    parts.question = &addLabel(face, "question", fromTopLeft({880, 70}, {40, 40}), question,
                               {FontFace::SansBold, 48, theme::text});
    addLabel(face, "detail", fromTopLeft({880, 110}, {40, 120}), detail,
             {FontFace::Sans, 32, theme::textMuted, HAlign::Center, VAlign::Top, true});
    addAnswers(face, std::move(no), std::move(yes));
    return parts;
}

}  // namespace sceneParts
