// The exam's results: the rules and the passage, a tile for each figure, the verdict, the
// wrong words and the buttons; and the name field asked before the first result sheet.

#include <array>
#include <string>

#include "app/scene/Elements.h"
#include "app/scene/ExamBar.h"
#include "app/scene/FigureTile.h"
#include "app/scene/Screens.h"
#include "screens/exam/ExamResults.h"

namespace sceneParts {
namespace {

// Each entry gives the label's name, the caption, the text shown until a result arrives and the
// colour. buildExamResults hands out the labels by their position here, so a change of order must
// be made there too.
constexpr FiveFigures kFigures = {{{"examGrossText", "Brüt vuruş", "0", theme::text},
                                   {"examErrorsText", "Hata", "0", theme::danger},
                                   {"examNetText", "Net vuruş/dk", "0", theme::accent},
                                   {"examWordsText", "Net kelime/dk", "0", theme::accent},
                                   {"examShareText", "Hata oranı", "%0", theme::text}}};

// The figures' rows, wide and tall.
constexpr float kFiguresY = 170;
constexpr float kTallFiguresY = 480;

// Builds the hidden name panel and gives its parts to the results component. It is put together by
// hand and not by addDialog because the panel also holds the keyboard's area and the hint, outside
// the card.
void buildNameEntry(Object& screen, ExamResults& results) {
    Object& panel = addBox(screen, "examNamePanel", UiRect().stretch());
    panel.setActive(false);
    results.namePanel = &panel;
    addImage(panel, "backdrop", UiRect().stretch(), theme::backdrop, 0);
    // Above the keyboard, which takes the bottom of the screen.
    Object& card = addBox(panel, "card", Place{fromTop({1400, 320}, 24), acrossFromTop(260, 420)});
    paintCard(card, {.radius = theme::panelRadius});
    addLabel(card, "question", fromTop({1300, 60}, 20), "Sonuç belgesine yazılacak ad ve soyad",
             {FontFace::SansBold, 40, theme::text});
    // Only draws the field. The text is a separate label over it, 40 narrower, so that a name
    // keeps 20 clear of either edge.
    auto& field =
        addImage(card, "field", fromTop({1000, 90}, 100), theme::textCard, theme::controlRadius);
    field.raycastTarget = false;
    // A plain label, not an input control: it shows whatever text the component puts in it.
    results.nameInput = &addLabel(card, "examNameInput", fromTop({960, 90}, 100), "",
                                  {FontFace::SansBold, 44, theme::textOnCard});
    ExamResults* self = &results;
    // The two buttons are 340 wide with their centres 380 apart, which leaves 40 between them.
    addButton(card, "examNameCancelButton", UiRect().at({0.5f, 0}, {340, 90}, {-190, 24}), "Vazgeç",
              secondaryButton(), [self] { self->OnClickNameCancel(); });
    addButton(card, "examNameSaveButton", UiRect().at({0.5f, 0}, {340, 90}, {190, 24}), "Kaydet",
              primaryButton(), [self] { self->OnClickNameSave(); })
        .button->preferredFocus = true;
    // An empty box that marks out the keyboard's place for the component to use.
    results.nameKeyboardArea = &addBox(panel, "examNameKeyboardArea", keyboardPlace());
    // The hint for typing on a connected keyboard. When tall it is hung by its own bottom edge,
    // 300 above the bottom of the screen.
    Object& physical = addBox(panel, "examNamePhysicalHint",
                              Place{centred({1400, 120}, {0, -200}),
                                    UiRect().at({0.5f, 0}, {1000, 200}, {0, 300}, {0.5f, 0})});
    // Starts hidden inside the hidden panel, so showing the panel alone does not bring it up.
    physical.setActive(false);
    results.namePhysicalHint = &physical;
    addLabel(physical, "hint", UiRect().stretch(),
             "Adını bağlı klavyenden yaz; Enter kaydeder, Esc vazgeçer.",
             {FontFace::Sans, 34, theme::textMuted, HAlign::Center, VAlign::Middle, true});
}

}  // namespace

// Builds the results screen with empty or zero texts and gives the component each label that it
// fills in later. The close button and "examMenuButton" both call OnClickMenu, so they lead to the
// same place.
void buildExamResults(Object& top) {
    auto& results = addScreen<ExamResults>(top, "ExamResults");
    Object& screen = results.object();
    ExamResults* self = &results;
    addExamBar(screen, "Sınav sonucu", 600, [self] { self->OnClickMenu(); });
    results.rulesText =
        &addLabel(screen, "examRulesText",
                  Place{centred({1800, 60}, {0, 330}), centred({1032, 100}, {0, 690})}, "",
                  {FontFace::Sans, 32, theme::textMuted, HAlign::Center, VAlign::Middle, true});

    // The labels come back in the order of kFigures, which the five assignments below rely on:
    // index 0 is the gross figure and index 4 the error share.
    const std::array<engine::Label*, 5> labels = addFigureTiles(
        screen, kFigures, kFiguresY, kTallFiguresY, {{320, 200}, {310, 200}, 32, 80});
    results.examGrossText = labels[0];
    results.examErrorsText = labels[1];
    results.examNetText = labels[2];
    results.examWordsText = labels[3];
    results.examShareText = labels[4];

    // Wraps, and has nearly twice the height when tall, where the line is 1032 wide and not 1700.
    results.examVerdictText =
        &addLabel(screen, "examVerdictText",
                  Place{centred({1700, 70}, {0, 10}), centred({1032, 130}, {0, 80})}, "",
                  {FontFace::SansBold, 36, theme::textMuted, HAlign::Center, VAlign::Middle, true});
    addLabel(screen, "wrongWordsCaption",
             Place{centred({1700, 44}, {0, -60}), centred({1032, 44}, {0, -40})},
             "Yanlış kelimeler (yazılan → olması gereken)", {FontFace::Sans, 30, theme::textMuted});
    auto& wrong =
        addLabel(screen, "examWrongWordsText",
                 Place{centred({1700, 200}, {0, -190}), centred({1032, 440}, {0, -290})}, "",
                 {FontFace::Mono, 32, theme::text, HAlign::Center, VAlign::Top, true});
    wrong.settings.bestFit = true;
    // addLabel has already allowed shrinking down to 14; this raises the limit, so that a long
    // list of words gets no smaller than 18.
    wrong.settings.minSize = 18;
    results.examWrongWordsText = &wrong;

    // Wide, the centres are 520 apart, leaving 40 between buttons. Tall, they are 345 apart,
    // leaving 15, and the row takes 1020 across.
    const Vec2 buttonSize{480, 100};
    const Vec2 tallButtonSize{330, 100};
    addButton(screen, "examSheetButton",
              Place{centred(buttonSize, {-520, -400}), centred(tallButtonSize, {-345, -600})},
              "Sonuç belgesi", secondaryButton(), [self] { self->OnClickSheet(); });
    addButton(screen, "examMenuButton",
              Place{centred(buttonSize, {0, -400}), centred(tallButtonSize, {0, -600})},
              "Sınav ayarları", secondaryButton(), [self] { self->OnClickMenu(); });
    addButton(screen, "examAgainButton",
              Place{centred(buttonSize, {520, -400}), centred(tallButtonSize, {345, -600})},
              "Yeni sınav  ›", primaryButton(), [self] { self->OnClickAgain(); })
        .button->preferredFocus = true;

    // Comes last, so that the name panel and its backdrop lie above the elements added before it.
    buildNameEntry(screen, results);
}

}  // namespace sceneParts
