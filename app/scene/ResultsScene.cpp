// The results screen: a backdrop over the typing screen, and a card under the level
// text with the level's figures, its keys as a heat map, its most frequent confusion and
// the repeat and next buttons.

#include <array>
#include <string>

#include "app/scene/Elements.h"
#include "app/scene/FigureTile.h"
#include "app/scene/Screens.h"
#include "screens/EndGameMenu.h"
#include "screens/LevelSummary.h"
#include "screens/goals/LevelGoalsShown.h"

namespace sceneParts {
namespace {

constexpr FiveFigures kFigures = {{{"trueText", "Doğru", "0", theme::success},
                                   {"sumText", "Toplam", "0", theme::text},
                                   {"rateText", "Başarı", "%0", theme::accent},
                                   {"timeText", "Süre", "0:00", theme::text},
                                   {"speedText", "Vuruş/dk", "0", theme::accent}}};

// The figures' rows, wide and tall.
constexpr float kFiguresY = 20;
constexpr float kTallFiguresY = 270;

}  // namespace

void buildEndGameMenu(Object& top) {
    auto& menu = addScreen<EndGameMenu>(top, "EndGameMenu");
    Object& screen = menu.object();
    auto& summary = screen.add<LevelSummary>();

    // The backdrop dims the typing screen and keeps its keys from being pressed.
    addImage(screen, "backdrop", engine::UiRect().stretch(), theme::backdrop, 0);
    // Below the level text, which stays in view with its boxes. Tall, the card takes the
    // width under the text, its figures in two rows and the rest below one another.
    Object& card = addBox(screen, "card",
                          Place{centred({1800, 680}, {0, -140}), centred({1010, 1260}, {0, -130})});
    paintCard(card, {.radius = theme::panelRadius});
    addLabel(screen, "title", Place{centred({1000, 70}, {0, 160}), centred({900, 70}, {0, 440})},
             "Seviye tamamlandı", {FontFace::SansBold, 54, theme::text});

    const std::array<engine::Label*, 5> labels = addFigureTiles(
        screen, kFigures, kFiguresY, kTallFiguresY, {{320, 200}, {310, 200}, 34, 96});
    menu.trueText = labels[0];
    menu.sumText = labels[1];
    menu.rateText = labels[2];
    summary.timeText = labels[3];
    summary.speedText = labels[4];
    // Words a minute beside right keys a minute, at the top of the speed's tile.
    summary.wordSpeedText =
        &addLabel(screen, "wordSpeedText",
                  Place{centred({300, 34}, {figureCentre(4, kFiguresY).x, kFiguresY + 80}),
                        centred({290, 34}, {tallFigureCentre(4, kTallFiguresY).x,
                                            tallFigureCentre(4, kTallFiguresY).y + 80})},
                  "", {FontFace::Sans, 26, theme::textMuted});

    // This level's keys, and the confusion it had most. Tall, the heat map keeps its
    // size, with the confusion and the buttons under it.
    addLabel(screen, "heatMapCaption",
             Place{centred({860, 44}, {-430, -115}), centred({860, 44}, {0, -95})},
             "Bu seviyenin tuşları", {FontFace::Sans, 30, theme::textMuted, HAlign::Left});
    const Vec2 heatMapSize{860, 300};
    summary.heatMap =
        &addHeatMap(screen, "levelHeatMap", centred(heatMapSize, {-430, -292}), heatMapSize);
    byShape(summary.heatMap->object(), centred(heatMapSize, {0, -280}));
    addLabel(screen, "confusionCaption",
             Place{centred({800, 44}, {470, -115}), centred({860, 44}, {0, -470})},
             "En sık karışan", {FontFace::Sans, 30, theme::textMuted});
    summary.confusionText =
        &addLabel(screen, "confusionText",
                  Place{centred({800, 80}, {470, -182}), centred({860, 80}, {0, -540})}, "",
                  {FontFace::SansBold, 52, theme::danger});

    const Vec2 buttonSize{390, 100};
    const Vec2 tallButtonSize{420, 100};
    addButton(screen, "repeatButton",
              Place{centred(buttonSize, {265, -378}), centred(tallButtonSize, {-220, -670})},
              "↻  Tekrar", secondaryButton(), [] { EndGameMenu::Instance->OnClickReflesh(); });
    menu.texts = {.nextLevel = "Sonraki  ›",
                  .nextLesson = "Sonraki ders  ›",
                  .mainMenu = "Ana menü  ›",
                  .lessonDone = "Bu dersin son seviyesini bitirdin.",
                  .lessonAhead = "Sıradaki ders: "};
    auto next = addButton(
        screen, "nextButton",
        Place{centred(buttonSize, {675, -378}), centred(tallButtonSize, {220, -670})},
        menu.texts.nextLevel, primaryButton(), [] { EndGameMenu::Instance->OnClickNext(); });
    menu.nextButton = next.button;
    menu.nextCaption = next.caption;
    menu.nextButton->preferredFocus = true;

    // After a lesson's last level: wide, above the buttons that lead on or repeat; tall,
    // where the card leaves room, between the level text and the card.
    auto& lessonDone =
        addLabel(screen, "lessonDoneText",
                 Place{centred({800, 90}, {470, -272}), centred({1010, 150}, {0, 615})}, "",
                 {FontFace::SansBold, 32, theme::success, HAlign::Center, VAlign::Middle, true});
    textByShape(lessonDone, 44);
    lessonDone.object().setActive(false);
    menu.lessonDoneText = &lessonDone;

    // The stars of this play beside the title, and the next star's goal where the line of
    // a finished lesson goes, which it leaves to that line.
    auto& goals = screen.add<LevelGoalsShown>();
    goals.resultStarsText =
        &addLabel(screen, "levelStarsText",
                  Place{centred({360, 70}, {690, 160}), centred({200, 70}, {395, 440})}, "",
                  {FontFace::SansBold, 48, theme::accent});
    auto& nextGoal =
        addLabel(screen, "nextGoalText",
                 Place{centred({800, 90}, {470, -272}), centred({1010, 150}, {0, 615})}, "",
                 {FontFace::Sans, 28, theme::textMuted, HAlign::Center, VAlign::Middle, true});
    textByShape(nextGoal, 38);
    goals.resultGoalText = &nextGoal;
}

}  // namespace sceneParts
