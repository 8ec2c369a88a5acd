// The exam menu: the duration, the passage, the penalty per error and the age group, each
// a row of choices under its caption, and the start button.

#include <string>
#include <vector>

#include "app/scene/Elements.h"
#include "app/scene/ExamBar.h"
#include "app/scene/Screens.h"
#include "app/scene/SegmentLook.h"
#include "exam/AgeGroups.h"
#include "screens/exam/ExamMenu.h"

namespace sceneParts {
namespace {

// One segment of a row: the name of its object, the text it shows and the handler that tells the
// menu of the choice.
struct Choice {
    std::string name;
    std::string caption;
    std::function<void()> onClick;
};

// One row of choices: wide, its caption on the left and the segments across the rest at
// height y; tall, the caption above the segments across the width.
std::vector<engine::Image*> addChoiceRow(Object& screen, const std::string& captionName,
                                         const std::string& caption, float y, float tallY,
                                         const std::vector<Choice>& choices) {
    // Wide, the caption spans -830 to -450, just left of the segments, which begin at -400. Tall,
    // it sits 80 above their centre line.
    addLabel(screen, captionName,
             Place{centred({380, 70}, {-640, y}), centred({1000, 56}, {0, tallY + 80})}, caption,
             {FontFace::SansBold, 38, theme::text, HAlign::Left});
    // Kept in the order of the choices, so that the menu can match an image to a choice by its
    // index.
    std::vector<engine::Image*> images;
    const auto count = static_cast<float>(choices.size());
    // The segments' whole width: -400 to 840 when wide, -516 to 516 when tall.
    const float wideSpan = 1240;
    const float tallSpan = 1032;
    for (size_t i = 0; i < choices.size(); ++i) {
        const auto at = static_cast<float>(i);
        // An even share of the span, so a row fits itself to the number of choices. An empty list
        // never gets here, so the count is not zero.
        const float widePitch = wideSpan / count;
        const float tallPitch = tallSpan / count;
        // Three choices give a wide pitch of about 413: the first is centred at -400 + 206.7 =
        // -193.3 and is 393 wide, leaving 20 between segments. Tall, the pitch is 344, the first
        // centre -344 and the width 332.
        const Place place{
            centred({widePitch - 20, theme::controlHeight}, {-400 + widePitch * (at + 0.5f), y}),
            centred({tallPitch - 12, theme::controlHeight},
                    {-tallSpan / 2 + tallPitch * (at + 0.5f), tallY})};
        ButtonParts segment = addButton(screen, choices[i].name, place, choices[i].caption,
                                        segmentButton(30), choices[i].onClick);
        addSegmentLook(segment);
        images.push_back(segment.image);
    }
    return images;
}

}  // namespace

// Builds the menu from top to bottom, and hands the component the images and labels it has to
// change later. Heights count upwards from the middle of the screen, so rows further down have
// smaller values, and the wide and tall positions must each be kept free of overlap. The handlers
// hold a pointer to the component, which sits on this same screen.
void buildExamMenu(Object& top) {
    auto& menu = addScreen<ExamMenu>(top, "ExamMenu");
    Object& screen = menu.object();
    ExamMenu* self = &menu;
    addExamBar(screen, "Sınav", 600, [self] { self->OnClickClose(); });
    addLabel(screen, "subtitle",
             Place{barRight({900, theme::controlHeight}, theme::margin),
                   tallBarLeft({1000, theme::controlHeight}, theme::tallMargin, 1)},
             "Süreli metin yazma: net vuruş, hata cezasıyla",
             {FontFace::Sans, 32, theme::textMuted, HAlign::Right});

    std::vector<Choice> minutes;
    // The value is captured by copy, because the loop variable is gone by the time of a click. A
    // value of 3 would make "examMinutes3" with the caption "3 dakika".
    for (int value : ExamMenu::kMinutes) {
        minutes.push_back({"examMinutes" + std::to_string(value), std::to_string(value) + " dakika",
                           [self, value] { self->OnClickMinutes(value); }});
    }
    menu.minutesImages = addChoiceRow(screen, "minutesCaption", "Süre", 320, 640, minutes);

    // The passage: a choice stepped through with the two arrows.
    addLabel(screen, "passageCaption",
             Place{centred({380, 70}, {-640, 170}), centred({1000, 56}, {0, 500})}, "Metin",
             {FontFace::SansBold, 38, theme::text, HAlign::Left});
    // The arrows and the card between them line up with the segment rows: wide, this arrow starts
    // at -400 and the other ends at 840, with gaps of 20; tall, they reach from -516 to 516. Each
    // passes a step of -1 or 1, and the menu works out the passage.
    addButton(screen, "examPassagePrevious",
              Place{centred({110, theme::controlHeight}, {-345, 170}),
                    centred({110, theme::controlHeight}, {-461, 420})},
              "‹", secondaryButton(), [self] { self->OnClickPassage(-1); });
    auto& passageCard = addImage(screen, "passageCard",
                                 Place{centred({980, theme::controlHeight}, {220, 170}),
                                       centred({790, theme::controlHeight}, {0, 420})},
                                 theme::card, theme::controlRadius);
    // The card is only a background for the passage's title, so it does not take the pointer.
    passageCard.raycastTarget = false;
    menu.passageText = &addLabel(screen, "examPassageText",
                                 Place{centred({940, theme::controlHeight}, {220, 170}),
                                       centred({760, theme::controlHeight}, {0, 420})},
                                 "", {FontFace::SansBold, 34, theme::text});
    addButton(screen, "examPassageNext",
              Place{centred({110, theme::controlHeight}, {785, 170}),
                    centred({110, theme::controlHeight}, {461, 420})},
              "›", secondaryButton(), [self] { self->OnClickPassage(1); });
    // Wraps, since the tall shape is narrower; its box there is 90 high instead of 50.
    menu.passageDetailText =
        &addLabel(screen, "examPassageDetail",
                  Place{centred({1240, 50}, {220, 100}), centred({1032, 90}, {0, 330})}, "",
                  {FontFace::Sans, 26, theme::textMuted, HAlign::Center, VAlign::Middle, true});

    // The penalty stands in the name, the caption and the handler's argument, and the three must
    // agree. Only the argument reaches the menu.
    menu.penaltyImages = addChoiceRow(
        screen, "penaltyCaption", "Hata cezası", -20, 150,
        {{"examPenalty10", "10 · okul sınavı", [self] { self->OnClickPenalty(10); }},
         {"examPenalty50", "50 · yarışma", [self] { self->OnClickPenalty(50); }},
         {"examPenalty100", "100 · hız yarışı", [self] { self->OnClickPenalty(100); }}});
    std::vector<Choice> ageGroups;
    for (const exam::AgeGroupRow& row : exam::ageGroups()) {
        // Copied out of the row, so that the handler holds the value and no reference to the
        // loop's row.
        const exam::AgeGroup group = row.group;
        // The group whose stored key is empty gets "None", so its button is named "examAgeNone"
        // and not a bare "examAge".
        ageGroups.push_back({std::string("examAge") + (*row.stored != 0 ? row.stored : "None"),
                             row.name, [self, group] { self->OnClickAgeGroup(group); }});
    }
    menu.ageGroupImages =
        addChoiceRow(screen, "ageGroupCaption", "Yaş grubu", -170, -90, ageGroups);

    auto start = addButton(screen, "examStartButton",
                           Place{centred({520, 110}, {0, -360}), centred({700, 120}, {0, -380})},
                           "Sınavı başlat", primaryButton(), [self] { self->OnClickStart(); });
    // Marks the start button as the one to take the focus, so that the exam can start with the
    // settings as they stand.
    start.button->preferredFocus = true;
}

}  // namespace sceneParts
