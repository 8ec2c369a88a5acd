// The exams on the progress screen: the button in its bar and the panel it opens, with
// the best and the recent net and a line for each of the last exams.

#include <string>

#include "app/scene/Elements.h"
#include "app/scene/Screens.h"
#include "screens/exam/ExamProgress.h"

namespace sceneParts {
namespace {

// From x in from the card's left edge to 40 in from its right, y down from its top.
UiRect acrossCard(float x, float y, float height) {
    UiRect rect = fromTopLeft({0, height}, {x, y});
    rect.anchorMax.x = 1;
    rect.sizeDelta.x = -(x + 40);
    return rect;
}

}  // namespace

void buildProgressExams(Object& progressScreen) {
    auto& exams = progressScreen.add<ExamProgress>();
    ExamProgress* self = &exams;
    // Wide, in the bar beside the erase button; tall, where the bar has no room, in the
    // top-right corner of the totals' card.
    exams.openButton = addButton(progressScreen, "examsButton",
                                 Place{barRight({260, theme::controlHeight}, 380),
                                       fromTopRight({220, 60}, {48, 148})},
                                 "Sınavlar", secondaryButton(), [self] { self->OnClickOpen(); })
                           .object;
    // Beneath the erase question, whose backdrop then keeps it from being pressed.
    const auto& children = progressScreen.children();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->name() == "eraseConfirmPanel") {
            exams.openButton->setSiblingIndex(i);
            break;
        }
    }

    Object& panel = addBox(progressScreen, "examsPanel", UiRect().stretch());
    panel.setActive(false);
    exams.panel = &panel;
    // The backdrop takes every pointer, so only the panel's own button can be pressed.
    addImage(panel, "backdrop", UiRect().stretch(), theme::backdrop, 0);
    Object& card = addBox(panel, "card", Place{centred({1500, 880}), acrossFromTop(260, 1300)});
    paintCard(card, {.radius = theme::panelRadius});
    addLabel(card, "title", fromTopLeft({600, 60}, {40, 30}), "Sınavlar",
             {FontFace::SansBold, 48, theme::text, HAlign::Left});
    addButton(card, "examsCloseButton", fromTopRight({110, theme::controlHeight}, {30, 24}), "✕",
              secondaryButton(), [self] { self->OnClickClose(); })
        .button->preferredFocus = true;

    const float figuresTop = 120;
    addLabel(card, "bestCaption", fromTopLeft({300, 50}, {40, figuresTop}), "En iyi",
             {FontFace::Sans, 32, theme::textMuted, HAlign::Left});
    exams.examBestText = &addLabel(card, "examBestText", acrossCard(340, figuresTop, 50), "",
                                   {FontFace::SansBold, 34, theme::accent, HAlign::Left});
    addLabel(card, "recentCaption", fromTopLeft({300, 50}, {40, figuresTop + 60}), "Son sınavlar",
             {FontFace::Sans, 32, theme::textMuted, HAlign::Left});
    exams.examRecentText = &addLabel(card, "examRecentText", acrossCard(340, figuresTop + 60, 50),
                                     "", {FontFace::SansBold, 34, theme::text, HAlign::Left});

    const float rowsTop = figuresTop + 150;
    for (int i = 0; i < 8; ++i) {
        engine::Label& row = addLabel(
            card, "examRowText", acrossCard(40, rowsTop + 66.0f * static_cast<float>(i), 60), "",
            {FontFace::Sans, 28, theme::text, HAlign::Left, VAlign::Middle, true});
        row.settings.bestFit = true;
        row.settings.minSize = 18;
        exams.examRows.push_back(&row);
    }
    exams.examEmptyText =
        &addLabel(card, "examEmptyText", fromTopLeft({1000, 60}, {40, rowsTop}),
                  "Henüz sınav yok. Ana menüdeki Sınav düğmesiyle başlayabilirsin.",
                  {FontFace::Sans, 30, theme::textMuted, HAlign::Left});
}

}  // namespace sceneParts
