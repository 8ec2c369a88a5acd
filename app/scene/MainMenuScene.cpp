// The main menu: the header, a card for each category, the links along the bottom edge
// and the progress and profile buttons in the corners of the top edge, the settings and
// the exams in those of the bottom edge.

#include "app/scene/Elements.h"
#include "app/scene/Screens.h"
#include "content/Categories.h"
#include "content/CategoryTable.h"
#include "content/LevelGoals.h"
#include "screens/LayoutSample.h"
#include "screens/MainMenu.h"
#include "screens/ProfileMenu.h"
#include "screens/ProgressMenu.h"
#include "screens/WeakKeyOffer.h"
#include "screens/exam/ExamMenu.h"
#include "screens/goals/LevelGoalsShown.h"
#include "screens/settings/SettingsMenu.h"

namespace sceneParts {
namespace {

// A category card, and its texts from its top-left corner, across the card but this far
// in from its left and right edges.
constexpr Vec2 kCardSize{400, 260};
constexpr Vec2 kTallCardSize{492, 310};
constexpr float kCardInset = 32;
constexpr float kCardRightInset = 20;
UiRect acrossCard(float y, float height) {
    return columnFromTop(0, 1, y, height, kCardInset, kCardRightInset);
}
const Place kSamplePlace{acrossCard(26, 68), acrossCard(20, 62)};
// A card with goals keeps the sample's right end for its count of starred levels.
constexpr float kCountWidth = 130;
const Place kShortSamplePlace{
    columnFromTop(0, 1, 26, 68, kCardInset, kCardRightInset + kCountWidth),
    columnFromTop(0, 1, 20, 62, kCardInset, kCardRightInset + kCountWidth)};
const Place kCountPlace{fromTopRight({kCountWidth, 68}, {kCardRightInset, 26}),
                        fromTopRight({kCountWidth, 62}, {kCardRightInset, 20})};
const Place kNamePlace{acrossCard(104, 60), acrossCard(86, 124)};
const Place kDescriptionPlace{acrossCard(166, 66), acrossCard(212, 80)};

// A wide card's rectangle: kCardSize at centre on the design canvas, its width a share of
// the window's, so that a window wider than the design (a phone on its side) gives the
// cards, and their texts, more room.
UiRect wideCard(Vec2 centre) {
    UiRect rect = centred(kCardSize, centre);
    rect.anchorMin.x = 0.5f + (centre.x - kCardSize.x / 2) / theme::designWidth;
    rect.anchorMax.x = 0.5f + (centre.x + kCardSize.x / 2) / theme::designWidth;
    rect.sizeDelta.x = 0;
    rect.anchoredPosition.x = 0;
    return rect;
}

// Wide: four cards above and four below, around the middle of the screen; the last
// below is the lesson from the weakest keys. Tall: two columns of four rows.
Place cardPlace(size_t i) {
    const bool firstRow = i < 4;
    const float column = static_cast<float>(firstRow ? i : i - 4);
    const Vec2 centre{-660.0f + column * 440, firstRow ? 110.0f : -190.0f};
    const float row = static_cast<float>(i / 2);
    const Vec2 tallCentre{i % 2 == 0 ? -258.0f : 258.0f, 497 - row * 338};
    return {wideCard(centre), centred(kTallCardSize, tallCentre)};
}

Object& addCategoryCard(Object& parent, const categories::Category& lesson, const Place& place) {
    const categories::Card& card = lesson.card;
    Object& object = addBox(parent, lesson.key, place);
    paintCard(object);
    const std::string key = lesson.key;
    auto& button = object.add<engine::Button>();
    button.onClick = [key] { MainMenu::Instance->mainOnClick(key); };
    // The keyboard focus starts on the first lesson, not on the bar above the lessons.
    button.preferredFocus = true;

    // Beside the sample, as high as its letters.
    addImage(object, "accent", Place{fromTopLeft({6, 64}, {0, 28}), fromTopLeft({6, 60}, {0, 21})},
             theme::accent, 3)
        .raycastTarget = false;
    const bool hasGoals = goals::goalsOf(lesson.key) != nullptr;
    auto& sample = addLabel(object, "sample", hasGoals ? kShortSamplePlace : kSamplePlace,
                            card.sample, {FontFace::MonoBold, 44, theme::accent, HAlign::Left});
    if (hasGoals) {
        auto& count = object.add<StarCount>();
        count.category = lesson.key;
        count.text = &addLabel(object, "starCountText", kCountPlace, "",
                               {FontFace::SansBold, 30, theme::textMuted, HAlign::Right});
    }
    if (card.sampleNamesKeys) {
        auto& shown = object.add<LayoutSample>();
        shown.sample = &sample;
        shown.fKeys = card.sample;
    }
    // The name may take two lines rather than shrink below the smallest text; tall, it
    // stays at least 16 pixels high on the narrowest phone (3 units to a pixel at 360
    // pixels across).
    auto& name =
        addLabel(object, "label", kNamePlace, card.title,
                 {FontFace::SansBold, 38, theme::text, HAlign::Left, VAlign::Middle, true});
    textByShape(name, 52, 48);
    auto& description =
        addLabel(object, "description", kDescriptionPlace, card.description,
                 {FontFace::Sans, 27, theme::textMuted, HAlign::Left, VAlign::Top, true});
    textByShape(description, 34);
    return object;
}

// The lesson from the weakest keys: its card offers it only once there are such keys.
void addWeakKeyCard(Object& parent, const Place& place) {
    Object& object =
        addCategoryCard(parent, categories::categoryOf(categories::zayifTuslar), place);
    auto& offer = object.add<WeakKeyOffer>();
    offer.button = object.get<engine::Button>();
    offer.group = &object.add<engine::Group>();
    offer.sample = object.findChild("sample")->get<engine::Label>();
    offer.description = object.findChild("description")->get<engine::Label>();
}

// The links along the bottom edge, this far above it.
constexpr float kLinksBottom = 44;

}  // namespace

void buildMainMenu(Object& top, engine::UiScaler& scaler) {
    auto& menu = addScreen<MainMenu>(top, "MainMenu");
    Object& screen = menu.object();
    menu.uiScaler = &scaler;

    // The header leaves the corners of the top edge to the progress button.
    Object& header =
        addBox(screen, "header", Place{fromTop({1200, 230}, 56), fromTop({1000, 200}, 40)});
    auto& title = addLabel(header, "title", Place{fromTop({1200, 130}, 0), fromTop({500, 120}, 0)},
                           "fqtype", {FontFace::SansBold, 112, theme::text});
    textByShape(title, 100);
    addLabel(header, "subtitle", Place{fromTop({1200, 60}, 146), fromTop({1000, 60}, 130)},
             "F ve Q klavye için on parmak yazma", {FontFace::Sans, 40, theme::textMuted});

    const std::span<const categories::Category> lessons = categories::mainMenuLessons();
    for (size_t i = 0; i < lessons.size(); ++i) {
        addCategoryCard(screen, lessons[i], cardPlace(i));
    }
    addWeakKeyCard(screen, cardPlace(lessons.size()));

    menu.rateButton =
        addButton(screen, "rateButton",
                  UiRect().at({0.5f, 0}, {580, theme::controlHeight}, {-220, kLinksBottom}),
                  "★  Uygulamayı değerlendir", quietButton(),
                  [] { MainMenu::Instance->OnClickRate(); })
            .object;
    menu.instagramButton =
        addButton(screen, "instagramButton",
                  UiRect().at({0.5f, 0}, {300, theme::controlHeight}, {250, kLinksBottom}),
                  "Instagram", quietButton(), [] { MainMenu::Instance->OnClickInstagram(); })
            .object;
    addButton(screen, "progressButton",
              Place{barRight({300, theme::controlHeight}, theme::margin),
                    tallBarRight({230, theme::controlHeight}, theme::tallMargin)},
              "İlerleme", secondaryButton(), [] { ProgressMenu::Instance->OnClickOpen(); });
    // The profile in use, in the other corner; it opens the list of profiles, which
    // names it on the button.
    addButton(screen, "profileButton",
              Place{barLeft({300, theme::controlHeight}, theme::margin),
                    tallBarLeft({230, theme::controlHeight}, theme::tallMargin)},
              "", secondaryButton(), [] { ProfileMenu::Instance->OnClickOpen(); });
    // The settings, in the bottom left corner, out of the way of the lessons.
    addButton(
        screen, "settingsButton",
        Place{UiRect().at({0, 0}, {300, theme::controlHeight}, {theme::margin, kLinksBottom}),
              UiRect().at({0, 0}, {230, theme::controlHeight}, {theme::tallMargin, kLinksBottom})},
        "Ayarlar", secondaryButton(), [] { SettingsMenu::Instance->OnClickOpen(); });
    // The timed exams, in the bottom right corner.
    addButton(
        screen, "examButton",
        Place{UiRect().at({1, 0}, {300, theme::controlHeight}, {-theme::margin, kLinksBottom}),
              UiRect().at({1, 0}, {230, theme::controlHeight}, {-theme::tallMargin, kLinksBottom})},
        "Sınav", secondaryButton(), [] { ExamMenu::Instance->OnClickOpen(); });
}

}  // namespace sceneParts
