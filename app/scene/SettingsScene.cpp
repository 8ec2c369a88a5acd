// The settings screen: the top bar (close, title) and a card with a row for each setting,
// its title and one line on the left and its choices as segments on the right.

#include <string>

#include "app/scene/Elements.h"
#include "app/scene/Screens.h"
#include "app/scene/SegmentLook.h"
#include "screens/settings/SettingsMenu.h"
#include "screens/settings/SettingsTable.h"

namespace sceneParts {
namespace {

// Rows this high and this far apart, the first this far under the top edge; wide, the
// card is this wide at the middle of the screen.
constexpr float kRowHeight = 170;
constexpr float kTallRowHeight = 220;
constexpr float kRowGap = 24;
constexpr float kFirstRowTop = 190;
constexpr float kTallFirstRowTop = theme::tallBarRow + 60;
constexpr float kWideRowWidth = 1400;
// A segment of a choice, and the room between segments.
constexpr Vec2 kOptionSize{210, theme::controlHeight};
// Narrower where a row has more than two choices, so that its texts keep room upright.
constexpr Vec2 kManyOptionSize{150, theme::controlHeight};
constexpr float kOptionGap = 14;
constexpr float kRowInset = 40;

void addSettingRow(Object& screen, SettingsMenu& menu, size_t settingI) {
    const settings::Setting& setting = settings::settingsTable()[settingI];
    const float i = static_cast<float>(settingI);
    Object& row = addBox(
        screen, std::string(setting.name),
        Place{fromTop({kWideRowWidth, kRowHeight}, kFirstRowTop + i * (kRowHeight + kRowGap)),
              acrossFromTop(kTallFirstRowTop + i * (kTallRowHeight + kRowGap), kTallRowHeight)});
    paintCard(row);

    // The texts take what the segments leave of the row.
    const Vec2 optionSize = setting.options.size() > 2 ? kManyOptionSize : kOptionSize;
    const float optionsWidth =
        static_cast<float>(setting.options.size()) * (optionSize.x + kOptionGap);
    UiRect titleRect = columnFromTop(0, 1, 26, 60, kRowInset, optionsWidth + kRowInset);
    UiRect lineRect = columnFromTop(0, 1, 88, 64, kRowInset, optionsWidth + kRowInset);
    auto& title = addLabel(row, "title", titleRect, std::string(setting.title),
                           {FontFace::SansBold, 40, theme::text, HAlign::Left});
    textByShape(title, 48);
    auto& line = addLabel(row, "description", lineRect, std::string(setting.description),
                          {FontFace::Sans, 27, theme::textMuted, HAlign::Left, VAlign::Top, true});
    textByShape(line, 34);

    std::vector<engine::Image*> images;
    const size_t count = setting.options.size();
    for (size_t j = 0; j < count; ++j) {
        // From the right edge inwards, the last option rightmost.
        const float fromRight =
            kRowInset + static_cast<float>(count - 1 - j) * (optionSize.x + kOptionGap);
        SettingsMenu* self = &menu;
        auto option =
            addButton(row, "option" + std::to_string(j), rightMiddle(optionSize, fromRight),
                      std::string(setting.options[j].caption), segmentButton(34),
                      [self, settingI, j] { self->OnClickOption(settingI, j); });
        addSegmentLook(option);
        images.push_back(option.image);
    }
    menu.optionImageList.push_back(std::move(images));
}

}  // namespace

void buildSettingsMenu(Object& top) {
    auto& menu = addScreen<SettingsMenu>(top, "SettingsMenu");
    Object& screen = menu.object();
    // Opaque, so that the main menu's cards never show through while the two cross-fade.
    addImage(screen, "backdrop", UiRect().stretch(), theme::background, 0);
    SettingsMenu* self = &menu;
    addButton(screen, "closeButton",
              Place{barLeft({110, theme::controlHeight}, theme::margin),
                    tallBarLeft({110, theme::controlHeight}, theme::tallMargin)},
              "✕", secondaryButton(), [self] { self->OnClickClose(); });
    addLabel(screen, "title",
             Place{barLeft({400, theme::controlHeight}, 180),
                   tallBarLeft({400, theme::controlHeight}, 160)},
             "Ayarlar", {FontFace::SansBold, 52, theme::text, HAlign::Left});
    for (size_t i = 0; i < settings::settingsTable().size(); ++i) addSettingRow(screen, menu, i);
    buildClassPanel(screen);
}

}  // namespace sceneParts
