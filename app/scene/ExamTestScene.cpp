// The exam's test screen: the bar with the passage's title and the clock, the passage on
// its card, the typed text under it, the keyboard area, and the question asked before a
// test under way is abandoned.

#include "app/scene/Elements.h"
#include "app/scene/ExamBar.h"
#include "app/scene/Screens.h"
#include "screens/exam/ExamMarks.h"
#include "screens/exam/ExamScreen.h"

namespace sceneParts {
namespace {

// The passage's and the typed text's letters: monospaced, so that the lines do not
// jump as the view moves on; tall, larger, with more lines of each in view.
constexpr float kTextSize = 36;
constexpr float kTallTextSize = 46;

// A card with a text on it and the marks under the text's characters.
engine::Label& addMarkedText(Object& screen, const std::string& name, const Place& card,
                             ExamMarks*& marks) {
    Object& holder = addBox(screen, name + "Card", card);
    paintCard(holder);
    const UiRect inside = UiRect().stretch(24, 10, 24, 10);
    marks = &addBox(holder, name + "Marks", inside).add<ExamMarks>();
    auto& label =
        addLabel(holder, name, inside, "",
                 {FontFace::Mono, kTextSize, theme::text, HAlign::Left, VAlign::Top, true});
    textByShape(label, kTallTextSize);
    marks->label = &label;
    return label;
}

void buildAbandonQuestion(Object& screen, ExamScreen& test) {
    Object& panel = addBox(screen, "examAbandonPanel", UiRect().stretch());
    panel.setActive(false);
    test.abandonPanel = &panel;
    // The backdrop takes every pointer, so only the two answers can be chosen.
    addImage(panel, "backdrop", UiRect().stretch(), theme::backdrop, 0);
    Object& card = addBox(panel, "card", Place{centred({960, 380}), centred({1000, 420})});
    paintCard(card, {.radius = theme::panelRadius, .edge = theme::danger});
    addLabel(card, "question", fromTop({880, 70}, 40), "Sınav bırakılsın mı?",
             {FontFace::SansBold, 48, theme::text});
    addLabel(card, "detail", fromTop({880, 100}, 120),
             "Süre işlemeye devam ediyor. Bırakırsan bu sınav sayılmaz ve kaydedilmez.",
             {FontFace::Sans, 32, theme::textMuted, HAlign::Center, VAlign::Top, true});
    ExamScreen* self = &test;
    addButton(card, "examContinueButton", UiRect().at({0.5f, 0}, {380, 96}, {-200, 40}), "Sürdür",
              primaryButton(), [self] { self->OnClickContinue(); })
        .button->preferredFocus = true;
    addButton(card, "examAbandonButton", UiRect().at({0.5f, 0}, {380, 96}, {200, 40}), "Bırak",
              dangerButton(), [self] { self->OnClickAbandon(); });
}

}  // namespace

void buildExamScreen(Object& top) {
    auto& test = addScreen<ExamScreen>(top, "ExamScreen");
    Object& screen = test.object();
    ExamScreen* self = &test;
    addExamBar(screen, "Sınav", 200, [self] { self->OnClickClose(); });
    test.titleText =
        &addLabel(screen, "examTitleText",
                  Place{barLeft({1000, theme::controlHeight}, 380),
                        tallBarLeft({1000, theme::controlHeight}, theme::tallMargin, 1)},
                  "", {FontFace::Sans, 36, theme::textMuted, HAlign::Left});
    test.examClockText =
        &addLabel(screen, "examClockText",
                  Place{barRight({260, theme::controlHeight}, theme::margin),
                        tallBarRight({260, theme::controlHeight}, theme::tallMargin)},
                  "3:00", {FontFace::MonoBold, 64, theme::accent, HAlign::Right});

    // Wide, the two cards share the room between the bar and the keyboard; tall, the
    // passage takes most of the room above the keyboard.
    test.examText = &addMarkedText(screen, "examText",
                                   Place{fromTop({1840, 150}, 122), acrossFromTop(250, 430)},
                                   test.passageMarks);
    test.examTypedText =
        &addMarkedText(screen, "examTypedText",
                       Place{fromTop({1840, 70}, 280), acrossFromTop(696, 140)}, test.typedMarks);
    auto& hint =
        addLabel(screen, "examStartHint", Place{fromTop({1780, 50}, 290), acrossFromTop(716, 60)},
                 "Süre ilk tuşla başlar. Yanlışı geri silme tuşuyla düzeltebilirsin.",
                 {FontFace::Sans, 28, theme::textMuted});
    test.startHint = &hint.object();

    Object& keys = addBox(screen, "examKeyboardArea", keyboardPlace());
    test.keyboardArea = &keys;
    Object& physical = addBox(screen, "examPhysicalHint",
                              Place{centred({1400, 200}, {0, -200}),
                                    UiRect().at({0.5f, 0}, {1000, 320}, {0, 200}, {0.5f, 0})});
    physical.setActive(false);
    test.physicalHint = &physical;
    addLabel(physical, "title", Place{fromTop({1400, 70}, 0), fromTop({1000, 70}, 0)},
             "Fiziksel klavye ile yaz", {FontFace::SansBold, 52, theme::text});
    addLabel(physical, "hint", Place{fromTop({1300, 110}, 90), fromTop({1000, 200}, 90)},
             "Metni bağlı klavyenden yaz; yanlışı geri silme tuşuyla düzeltebilirsin.",
             {FontFace::Sans, 34, theme::textMuted, HAlign::Center, VAlign::Top, true});

    buildAbandonQuestion(screen, test);
}

}  // namespace sceneParts
