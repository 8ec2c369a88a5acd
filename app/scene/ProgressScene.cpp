// The progress screen: the top bar (close, title, erase), the totals, the chart of speed
// and accuracy, the keyboard heat map, the confusions and the erase confirmation. Shapes
// that the screen fills from the history (chart points, key colours) are placed by
// anchors, as fractions of their card, so that they stay crisp and in proportion at any
// window size.

#include <array>
#include <string>

#include "app/scene/Elements.h"
#include "app/scene/Screens.h"
#include "app/scene/SegmentLook.h"
#include "screens/HeatMap.h"
#include "screens/ProgressMenu.h"
#include "screens/Theme.h"

namespace sceneParts {
namespace {

// A tall window's confusions keep to its bottom edge; the heat map ends above them.
constexpr float kTallConfusionsHeight = 440;
constexpr float kTallConfusionsTop = theme::tallMargin + kTallConfusionsHeight + 16;
// Wide, the chart and the heat map take the left of the window and the totals and the
// confusions the right, split here (the chart's right edge on the design canvas), so that
// a window wider than the design widens all four.
constexpr float kWideSplit = (theme::margin + 1200) / theme::designWidth;
constexpr float kWideGap = 20;
// A tall window's chart, and the heat map's top edge under it.
constexpr float kTallChartHeight = 510;
constexpr float kTallKeysTop = 566 + kTallChartHeight + 16;

// A card with its title in the top-left corner, titleWidth wide.
Object& addCard(Object& parent, const std::string& name, const Place& place,
                const std::string& title, float titleWidth = 400) {
    Object& card = addBox(parent, name, place.wide);
    paintCard(card);
    byShape(card, place.tall);
    addLabel(card, "title", fromTopLeft({titleWidth, 56}, {32, 22}), title,
             {FontFace::SansBold, 38, theme::text, HAlign::Left});
    return card;
}

// A control of two choices drawn as white segments that the screen tints grey when not
// chosen, as the keyboard choice on the typing screen.
ButtonParts addSegment(Object& parent, const std::string& name, const Place& place,
                       const std::string& caption, std::function<void()> onClick) {
    ButtonParts segment =
        addButton(parent, name, place, caption, segmentButton(28), std::move(onClick));
    addSegmentLook(segment);
    return segment;
}

void buildTotals(Object& screen, ProgressMenu& menu) {
    Object& card = addCard(screen, "totals",
                           Place{columnFromTop(kWideSplit, 1, 140, 440, kWideGap, theme::margin),
                                 acrossFromTop(130, 420)},
                           "Toplam");
    struct Row {
        const char* name;
        const char* caption;
        engine::Label** field;
        float figureWidth;  // room for the longest figure the row shows
    };
    const std::array<Row, 5> rows = {{
        {"levelsText", "Bitirilen seviye", &menu.levelsText, 160},
        {"keysText", "Basılan tuş", &menu.keysText, 160},
        {"timeText", "Yazılan süre", &menu.timeText, 250},
        {"bestSpeedText", "En hızlı seviye", &menu.bestSpeedText, 220},
        {"recentSpeedText", "Son 10 seviye", &menu.recentSpeedText, 220},
    }};
    // The two speeds are shown as right keys and words a minute, "212 · 42".
    UiRect unitRow = fromTopLeft({0, 36}, {32, 80});
    unitRow.anchorMax = {1, 1};
    unitRow.sizeDelta.x = -64;
    unitRow.pivot = {0, 1};
    textByShape(addLabel(card, "speedUnitText", unitRow, "hız: doğru vuruş/dk · kelime/dk",
                         {FontFace::Sans, 24, theme::textMuted, HAlign::Left}),
                26);
    // Each caption takes the card's width up to its figure, so that a phone's larger
    // letters still fit on one line.
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = 120 + static_cast<float>(i) * 60;
        UiRect caption = fromTopLeft({0, 56}, {32, y});
        caption.anchorMax = {1, 1};
        caption.sizeDelta.x = -(32 + rows[i].figureWidth + 16 + 32);
        caption.pivot = {0, 1};
        addLabel(card, std::string(rows[i].name) + "Caption", caption, rows[i].caption,
                 {FontFace::Sans, 30, theme::textMuted, HAlign::Left});
        *rows[i].field =
            &addLabel(card, rows[i].name, fromTopRight({rows[i].figureWidth, 56}, {32, y}), "0",
                      {FontFace::SansBold, 38, theme::text, HAlign::Right});
        (*rows[i].field)->settings.bestFit = true;
        (*rows[i].field)->settings.minSize = 20;
    }
}

void buildChart(Object& screen, ProgressMenu& menu) {
    Object& card = addCard(screen, "chart",
                           Place{columnFromTop(0, kWideSplit, 140, 440, theme::margin, 0),
                                 acrossFromTop(566, kTallChartHeight)},
                           "Hız ve doğruluk");
    // Wide, the header holds the title and the three controls in one row, the best result
    // in the next and the axes' names in the third. Tall, the category takes the title's
    // row and the two segments the axes' names' row; the best result comes under them.
    ProgressMenu* self = &menu;
    auto byDay =
        addSegment(card, "chartByDay",
                   Place{fromTopRight({110, 60}, {658, 20}), fromTopLeft({110, 60}, {32, 84})},
                   "Gün", [self] { self->OnClickChartBy(progress::ChartBy::Day); });
    auto byLevel =
        addSegment(card, "chartByLevel",
                   Place{fromTopRight({170, 60}, {476, 20}), fromTopLeft({170, 60}, {154, 84})},
                   "Seviye", [self] { self->OnClickChartBy(progress::ChartBy::Level); });
    menu.chartByImageList = {byDay.image, byLevel.image};
    auto category =
        addButton(card, "chartCategory",
                  Place{fromTopRight({440, 60}, {24, 20}), fromTopRight({560, 60}, {24, 20})},
                  "Tümü", secondaryButton(), [self] { self->OnClickCategory(); });
    category.caption->settings.size = 28;
    menu.categoryText = category.caption;

    // The plot: speed bars against the left axis, accuracy dots against the right one.
    Object& plot =
        addBox(card, "chartArea",
               Place{UiRect().stretch(110, 80, 110, 192), UiRect().stretch(110, 100, 110, 212)});
    menu.chartArea = &plot;
    constexpr int kLines = 5;
    for (int i = 0; i < kLines; ++i) {
        const float y = static_cast<float>(i) / (kLines - 1);
        auto& line = addImage(plot, "gridLine", UiRect(), theme::cardEdge, 0);
        line.object().rect.anchorMin = {0, y};
        line.object().rect.anchorMax = {1, y};
        line.object().rect.sizeDelta = {0, 2};
        line.raycastTarget = false;
        auto& speed =
            addLabel(plot, "speedAxis", UiRect().at({0, y}, {90, 36}, {-14, 0}, {1, 0.5f}), "0",
                     {FontFace::Sans, 24, theme::accent, HAlign::Right});
        auto& accuracy =
            addLabel(plot, "accuracyAxis", UiRect().at({1, y}, {90, 36}, {14, 0}, {0, 0.5f}), "",
                     {FontFace::Sans, 24, theme::success, HAlign::Left});
        textByShape(speed, 30);
        textByShape(accuracy, 30);
        menu.speedAxisLabels.push_back(&speed);
        menu.accuracyAxisLabels.push_back(&accuracy);
    }
    // What the two axes measure, in their colours, beside the best result.
    textByShape(
        addLabel(card, "speedAxisName",
                 Place{fromTopRight({230, 36}, {270, 134}), fromTopRight({230, 36}, {270, 96})},
                 "▮ vuruş/dk", {FontFace::Sans, 26, theme::accent, HAlign::Right}),
        30);
    textByShape(
        addLabel(card, "accuracyAxisName",
                 Place{fromTopRight({230, 36}, {24, 134}), fromTopRight({230, 36}, {24, 96})},
                 "● doğruluk", {FontFace::Sans, 26, theme::success, HAlign::Right}),
        30);
    menu.firstPointLabel =
        &addLabel(card, "firstPointText", UiRect().at({0, 0}, {480, 36}, {110, 20}, {0, 0}), "",
                  {FontFace::Sans, 24, theme::textMuted, HAlign::Left});
    menu.lastPointLabel =
        &addLabel(card, "lastPointText", UiRect().at({1, 0}, {480, 36}, {-110, 20}, {1, 0}), "",
                  {FontFace::Sans, 24, theme::textMuted, HAlign::Right});
    UiRect bestRow = fromTopLeft({-64, 36}, {32, 88});
    bestRow.anchorMax = {1, 1};
    bestRow.pivot = {0, 1};
    UiRect tallBestRow = bestRow;
    tallBestRow.anchoredPosition.y = -152;
    menu.bestText = &addLabel(card, "bestText", Place{bestRow, tallBestRow}, "",
                              {FontFace::Sans, 26, theme::text, HAlign::Left});
    // A phone's narrow window shows them a size up.
    for (engine::Label* label : {menu.firstPointLabel, menu.lastPointLabel, menu.bestText}) {
        textByShape(*label, 30);
    }
    // A best point's name, speed and place can outgrow the line: it shrinks to fit.
    menu.bestText->settings.bestFit = true;
    menu.bestText->settings.minSize = 16;
    // Tall, the two ends of the axis share the card's width and a span of days takes two
    // lines.
    for (engine::Label* label : {menu.firstPointLabel, menu.lastPointLabel}) {
        UiRect end = label->object().rect;
        end.sizeDelta = {460, 72};
        end.anchoredPosition.x = end.anchoredPosition.x > 0 ? 32 : -32;
        end.anchoredPosition.y = 4;
        byShape(label->object(), end);
        label->object().get<engine::ShapedLayout>()->texts[1].wrap = true;
    }
    menu.chartEmptyText =
        &addLabel(card, "chartEmptyText",
                  Place{UiRect().stretch(120, 90, 120, 192), UiRect().stretch(120, 90, 120, 212)},
                  "Henüz bitirilmiş seviye yok. Bir seviye bitirdiğinde hızın ve doğruluğun "
                  "burada görünür.",
                  {FontFace::Sans, 30, theme::textMuted, HAlign::Center, VAlign::Middle, true});

    // One point: a column of the plot that the screen places; its bar, dot and the mark
    // of the best one are placed by the screen along the column's height.
    Object& holder = addBox(card, "chartPointTemplate", UiRect());
    holder.setActive(false);
    Object& point = addBox(holder, "chartPoint", UiRect().stretch());
    auto& bar = addImage(point, "speed", UiRect().stretch(), theme::accentDeep, 4);
    bar.object().rect.anchorMin = {0.18f, 0};
    bar.object().rect.anchorMax = {0.82f, 0};
    bar.object().rect.sizeDelta = {0, 0};
    bar.raycastTarget = false;
    auto& mark =
        addImage(point, "bestMark", UiRect().at({0.5f, 0}, {34, 34}, {0, 22}, {0.5f, 0.5f}),
                 {0, 0, 0, 0}, 17);
    mark.outline = 4;
    mark.outlineColor = theme::text;
    mark.raycastTarget = false;
    auto& dot = addImage(point, "accuracy", UiRect().at({0.5f, 0}, {16, 16}, {}, {0.5f, 0.5f}),
                         theme::success, 8);
    dot.raycastTarget = false;
    menu.chartPointTemplate = &point;
}

void buildHeatMap(Object& screen, ProgressMenu& menu) {
    // A tall window gives it all the height between the chart and the confusions, which
    // keep to the bottom edge: the taller the phone, the larger the keys.
    Object& card = addCard(screen, "keys",
                           Place{columnFromTop(0, kWideSplit, 600, 460, theme::margin, 0),
                                 UiRect().stretch(theme::tallMargin, kTallConfusionsTop,
                                                  theme::tallMargin, kTallKeysTop)},
                           "Tuş haritası");
    ProgressMenu* self = &menu;
    const UiRect errorsRect = fromTopRight({150, 60}, {246, 20});
    const UiRect slownessRect = fromTopRight({210, 60}, {24, 20});
    auto errors = addSegment(card, "heatByErrors", Place{errorsRect, errorsRect}, "Hata",
                             [self] { self->OnClickHeatBy(ProgressMenu::HeatBy::Errors); });
    auto slowness =
        addSegment(card, "heatBySlowness", Place{slownessRect, slownessRect}, "Yavaşlık",
                   [self] { self->OnClickHeatBy(ProgressMenu::HeatBy::Slowness); });
    menu.heatByImageList = {errors.image, slowness.image};

    // The legend, in two rows across the card: the scale from cool to red, and the look of
    // a key with too little data. Where a key is too small for its figure, the legend is
    // what tells the colours apart.
    UiRect legendRect = UiRect().at({0, 0}, {-60, 86}, {30, 14}, {0, 0});
    legendRect.anchorMax = {1, 0};
    Object& legend = addBox(card, "legend", legendRect);
    const auto restOfRow = [](float x, float y) {
        UiRect rect = fromTopLeft({-x, 40}, {x, y});
        rect.anchorMax = {1, 1};
        rect.pivot = {0, 1};
        return rect;
    };
    for (int i = 0; i < 3; ++i) {
        addImage(legend, "scale", fromTopLeft({40, 28}, {static_cast<float>(i) * 44, 6}),
                 HeatMap::colourAt(static_cast<float>(i) / 2), 6)
            .raycastTarget = false;
    }
    menu.heatLegendText = &addLabel(legend, "heatLegendText", restOfRow(148, 0), "",
                                    {FontFace::Sans, 24, theme::textMuted, HAlign::Left});
    addImage(legend, "tooFew", fromTopLeft({40, 28}, {0, 52}), theme::keyCapWide, 6).raycastTarget =
        false;
    auto& tooFew =
        addLabel(legend, "tooFewText", restOfRow(52, 46),
                 "az veri: " + std::to_string(ProgressMenu::kFewestPresses) + " basıştan az",
                 {FontFace::Sans, 24, theme::textMuted, HAlign::Left});
    textByShape(tooFew, 28);
    textByShape(*menu.heatLegendText, 28);

    // The keys, as on the on-screen keyboard, each with its figure under its label. In a
    // tall window each key is a fraction of the panel, which fills its card, and its
    // texts grow with it.
    const Vec2 panelSize{1152, 258};
    HeatMap& map = addHeatMap(card, "heatMap",
                              UiRect().at({0.5f, 0}, panelSize, {0, 110}, {0.5f, 0}), panelSize);
    byShape(map.object(), UiRect().stretch(24, 110, 24, 92));
    map.minimumPresses = ProgressMenu::kFewestPresses;
    const auto fractionOf = [&](Vec2 from, Vec2 to) {
        UiRect rect;
        rect.anchorMin = {from.x, from.y};
        rect.anchorMax = {to.x, to.y};
        rect.sizeDelta = {0, 0};
        return rect;
    };
    for (HeatMap::Key& key : map.keys) {
        Object& cap = key.cap->object();
        const UiRect& wide = cap.rect;  // from the panel's top-left corner
        const float left = wide.anchoredPosition.x / panelSize.x;
        const float top = 1 + wide.anchoredPosition.y / panelSize.y;
        byShape(cap, fractionOf({left, top - wide.sizeDelta.y / panelSize.y},
                                {left + wide.sizeDelta.x / panelSize.x, top}));
        Object& entry = key.label->object();
        entry.rect = UiRect().stretch(4, 24, 4, 2);
        UiRect tallEntry = fractionOf({0, 0.4f}, {1, 1});
        tallEntry.sizeDelta = {-8, -4};
        byShape(entry, tallEntry);
        textByShape(*key.label, 40);
        UiRect value;
        value.anchorMin = {0, 0};
        value.anchorMax = {1, 0};
        value.pivot = {0.5f, 0};
        value.sizeDelta = {-8, 22};
        value.anchoredPosition = {0, 2, 0};
        key.value = &addLabel(cap, "valueText", value, "", {FontFace::Sans, 18, theme::textFaint});
        // A figure such as "0,84 sn" is wider than a narrow key: it shrinks to fit its key
        // and, where it would be too small to read, gives way to the legend instead of
        // running over its neighbours.
        key.value->settings.bestFit = true;
        key.value->settings.minSize = 6;
        key.value->settings.givesWay = true;
        UiRect tallValue = fractionOf({0, 0.04f}, {1, 0.4f});
        tallValue.sizeDelta = {-8, 0};
        byShape(key.value->object(), tallValue);
        textByShape(*key.value, 28);
    }
    menu.heatMap = &map;
}

void buildConfusions(Object& screen, ProgressMenu& menu) {
    const UiRect tall =
        acrossTheBottom(kTallConfusionsHeight, theme::tallMargin, theme::tallMargin);
    Object& card =
        addCard(screen, "confusions",
                Place{columnFromTop(kWideSplit, 1, 600, 460, kWideGap, theme::margin), tall},
                "Karıştırılan tuşlar", 520);
    addLabel(card, "hint", fromTopLeft({560, 40}, {32, 78}), "en sık olan önce",
             {FontFace::Sans, 26, theme::textMuted, HAlign::Left});
    for (int i = 0; i < 6; ++i) {
        menu.confusionTexts.push_back(&addLabel(
            card, "confusionText", fromTopLeft({556, 48}, {32, 120 + static_cast<float>(i) * 52}),
            "", {FontFace::Sans, 34, theme::text, HAlign::Left}));
    }
    menu.confusionEmptyText =
        &addLabel(card, "confusionEmptyText", UiRect().stretch(32, 40, 32, 130),
                  "Henüz karıştırılan tuş yok.",
                  {FontFace::Sans, 30, theme::textMuted, HAlign::Center, VAlign::Top, true});
}

void buildEraseConfirm(Object& screen, ProgressMenu& menu) {
    ProgressMenu* self = &menu;
    menu.eraseConfirmPanel =
        addQuestion(screen, "eraseConfirmPanel", Place{centred({960, 400}), centred({960, 400})},
                    "Tüm geçmiş silinsin mi?",
                    "Bitirdiğin seviyeler, tuş haritası ve karıştırılan tuşlar silinir. Bu geri "
                    "alınamaz.",
                    {"eraseCancelButton", "Vazgeç", secondaryButton(),
                     [self] { self->OnClickEraseCancel(); }},
                    {"eraseConfirmButton", "Evet, sil", dangerButton(),
                     [self] { self->OnClickEraseConfirm(); }})
            .dialog.panel;
}

}  // namespace

Object& buildProgressMenu(Object& top,
                          const std::vector<std::pair<std::string, std::string>>& categories) {
    auto& menu = addScreen<ProgressMenu>(top, "ProgressMenu");
    Object& screen = menu.object();
    menu.categoryList.emplace_back("", "Tüm kategoriler");
    for (const auto& category : categories) menu.categoryList.push_back(category);

    // Opaque, so that the main menu's cards never show through while the two cross-fade.
    addImage(screen, "backdrop", UiRect().stretch(), theme::background, 0);
    ProgressMenu* self = &menu;
    addButton(screen, "closeButton", barLeft({110, theme::controlHeight}, theme::margin), "✕",
              secondaryButton(), [self] { self->OnClickClose(); });
    addLabel(screen, "title", barLeft({400, theme::controlHeight}, 180), "İlerleme",
             {FontFace::SansBold, 52, theme::text, HAlign::Left});
    menu.eraseButton =
        addButton(screen, "eraseButton", barRight({320, theme::controlHeight}, theme::margin),
                  "Geçmişi sil",
                  {theme::card, theme::danger, 32, FontFace::SansBold, theme::controlRadius, 2},
                  [self] { self->OnClickErase(); })
            .object;
    menu.eraseButton->add<engine::Group>();

    buildTotals(screen, menu);
    buildChart(screen, menu);
    buildHeatMap(screen, menu);
    buildConfusions(screen, menu);
    buildEraseConfirm(screen, menu);
    return screen;
}

}  // namespace sceneParts
