/*
 * Draws the history of played levels as a chart, a keyboard heat map, a list of confusions and a
 * set of totals. Opening the screen or confirming an erase refreshes all four, while a change of
 * mode or category redraws only the part it concerns. Each part asks progress::History::Instance
 * afresh and falls back to empty data when that is null, so no results are kept between refreshes.
 * The chart points are the exception in ownership: they are made from a template and must be
 * destroyed before the next drawing.
 */
#include "screens/ProgressMenu.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <tuple>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "keyboard/ChosenLayout.h"
#include "progress/ChartSpans.h"
#include "progress/LevelFigures.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/Theme.h"
#include "screens/TurkishNumbers.h"

namespace {

using engine::Color;
using engine::Object;
using turkishNumbers::grouped;
using turkishNumbers::percent;

constexpr Color kChosen = theme::segmentLit;
constexpr Color kNotChosen = theme::segmentUnlit;

// Rounding comes before the split, so that a part can't show 60: 59.6 becomes 60 and reads "1 dk 0
// sn". From an hour up the seconds are left out: 3725 gives "1 sa 2 dk".
std::string duration(double seconds) {
    const int64_t whole = static_cast<int64_t>(std::llround(seconds));
    const int64_t hours = whole / 3600;
    const int64_t minutes = whole % 3600 / 60;
    if (hours > 0) return std::to_string(hours) + " sa " + std::to_string(minutes) + " dk";
    if (minutes > 0) return std::to_string(minutes) + " dk " + std::to_string(whole % 60) + " sn";
    return std::to_string(whole) + " sn";
}

// Takes seconds since the epoch and shows the day in the device's local time zone. The additions
// are needed because tm counts months from 0 and years from 1900.
std::string dayText(int64_t dayStart) {
    const std::time_t time = static_cast<std::time_t>(dayStart);
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[40];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", parts.tm_mday, parts.tm_mon + 1,
                  parts.tm_year + 1900);
    return text;
}

// Right keys and words a minute, "212 · 42"; a dash where there is no speed.
std::string speedText(const std::optional<float>& cpm) {
    if (!cpm) return "—";
    // Five keys count as one word. Both figures are rounded from the exact speed, not one from the
    // other.
    return std::to_string(std::lround(*cpm)) + " · " + std::to_string(std::lround(*cpm / 5));
}

// The top of the speed axis: four round steps that reach the fastest point, so that every
// grid line's label is a round number too.
float axisTop(float fastest, size_t steps) {
    // A fixed top keeps the later division by it defined when no point has a speed. Otherwise the
    // first step that reaches wins: with 4 steps and a fastest of 212, a step of 50 gives only
    // 200, so 60 is taken and the top is 240. For 310 even 75 gives just 300, so the scale grows
    // to 10 and a step of 100 gives 400.
    if (fastest <= 0) return 100;
    const float count = static_cast<float>(std::max<size_t>(steps, 1));
    for (float scale = 1;; scale *= 10) {
        for (float step : {5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 40.0f, 50.0f, 60.0f, 75.0f}) {
            if (step * scale * count >= fastest) return step * scale * count;
        }
    }
}

}  // namespace

void ProgressMenu::OnOpen(float delay) {
    openMenu();
    screens::showScreen(object(), *group, delay);
}

void ProgressMenu::OnClose(float delay) {
    screens::hideScreen(object(), *group, delay);
}

void ProgressMenu::OnClickOpen() {
    MainMenu::Instance->OnClose(0);
    OnOpen(0);
}

void ProgressMenu::OnClickClose() {
    showConfirmation(false);
    OnClose(0);
    MainMenu::Instance->OnOpen(0);
}

// The question is put away here as well as on closing, so that the screen opens without it
// whichever way it was left.
void ProgressMenu::openMenu() {
    showConfirmation(false);
    refresh();
}

void ProgressMenu::showConfirmation(bool shown) {
    eraseConfirmPanel->setActive(shown);
}

void ProgressMenu::refresh() {
    refreshChart();
    refreshHeatMap();
    refreshConfusions();
    refreshTotals();
}

void ProgressMenu::OnClickChartBy(progress::ChartBy by) {
    chartBy_ = by;
    refreshChart();
}

void ProgressMenu::OnClickCategory() {
    // Wraps from the last category to the first, which stands for all. categoryList must not be
    // empty, since both this remainder and category() depend on an entry being there.
    categoryI = (categoryI + 1) % categoryList.size();
    refreshChart();
}

void ProgressMenu::OnClickHeatBy(HeatBy by) {
    heatBy_ = by;
    refreshHeatMap();
}

void ProgressMenu::OnClickErase() {
    showConfirmation(true);
}

void ProgressMenu::OnClickEraseCancel() {
    showConfirmation(false);
}

void ProgressMenu::OnClickEraseConfirm() {
    showConfirmation(false);
    progress::History* history = progress::History::Instance;
    // A missing history is reported like a failed erase. The refresh below runs in either case, so
    // the screen shows what is actually left.
    if (history == nullptr || !history->erase()) {
        engine::runtime().notify(
            "Geçmiş silinemedi: kayıt dosyasına yazılamıyor. Hiçbir şey silinmedi.");
    }
    refresh();
}

void ProgressMenu::refreshChart() {
    engine::Scene& scene = *object().scene();
    for (Object* point : chartPoints_) scene.destroy(*point);
    chartPoints_.clear();

    chartByImageList[0]->color = chartBy_ == progress::ChartBy::Day ? kChosen : kNotChosen;
    chartByImageList[1]->color = chartBy_ == progress::ChartBy::Level ? kChosen : kNotChosen;
    categoryText->setText(categoryList[categoryI].second);

    progress::History* history = progress::History::Instance;
    const std::vector<progress::ChartSpan> spans =
        history != nullptr ? history->chartSpans(chartBy_, category(), kMostPoints)
                           : std::vector<progress::ChartSpan>{};
    chartEmptyText->object().setActive(spans.empty());

    float fastest = 0;
    size_t bestI = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        // Spans without a speed are passed over, and of equal speeds the earliest stays the best.
        // If none has a speed, bestI remains 0 without meaning anything, which is why later uses
        // also test fastest.
        if (spans[i].cpm && *spans[i].cpm > fastest) {
            fastest = *spans[i].cpm;
            bestI = i;
        }
    }
    const size_t lines = speedAxisLabels.size();
    const float top = axisTop(fastest, lines - 1);
    // Both axes share the grid lines, so accuracyAxisLabels needs at least as many labels as
    // speedAxisLabels. With five labels and a top of 240, the second line has the fraction 0.25
    // and reads 60 on the left and 25 percent on the right.
    for (size_t i = 0; i < lines; ++i) {
        const float fraction =
            lines > 1 ? static_cast<float>(i) / static_cast<float>(lines - 1) : 0;
        speedAxisLabels[i]->setText(std::to_string(static_cast<int>(std::lround(top * fraction))));
        accuracyAxisLabels[i]->setText(percent(fraction));
    }

    // Few points keep the width of a dozen, so that one level is not one wide block.
    const float slots = static_cast<float>(std::max<size_t>(spans.size(), 12));
    // Each point takes one slot of the plot's width, given as fractions. With 3 spans there are 12
    // slots, so the points fill the left quarter; with 30 spans each takes a thirtieth and the
    // plot is full.
    for (size_t i = 0; i < spans.size(); ++i) {
        const progress::ChartSpan& span = spans[i];
        Object& point = scene.instantiate(*chartPointTemplate, *chartArea);
        point.setActive(true);
        point.rect.anchorMin = {static_cast<float>(i) / slots, 0};
        point.rect.anchorMax = {static_cast<float>(i + 1) / slots, 1};
        point.rect.sizeDelta = {0, 0};
        point.rect.anchoredPosition = {};
        // A point without a speed shows its accuracy only.
        const float height = std::clamp(span.cpm.value_or(0) / top, 0.0f, 1.0f);
        // Children that the template lacks are skipped. The bar's top is the speed as a share of
        // the axis: 180 under a top of 240 puts it at 0.75.
        if (Object* bar = point.findChild("speed")) {
            bar->setActive(span.cpm.has_value());
            bar->rect.anchorMax.y = height;
        }
        if (Object* dot = point.findChild("accuracy")) {
            // Equal lower and upper anchors pin the dot to one height, measured against the full
            // accuracy scale and not against the speed axis.
            dot->rect.anchorMin.y = dot->rect.anchorMax.y = std::clamp(span.accuracy, 0.0f, 1.0f);
        }
        if (Object* mark = point.findChild("bestMark")) {
            mark->setActive(i == bestI && fastest > 0);
            mark->rect.anchorMin.y = mark->rect.anchorMax.y = height;
        }
        chartPoints_.push_back(&point);
    }

    // By level, all categories count levels in the order played; one category names its
    // own level numbers.
    const bool oneCategory = !category().empty();
    // The span is taken by value because the one-category case overwrites its level numbers. That
    // case uses history without a null check, which holds because this is called only for existing
    // spans, and those come from a history. Level indices count from 0 and get 1 added for
    // display; firstX and lastX are printed as they are.
    auto xText = [&](progress::ChartSpan span) {
        if (chartBy_ == progress::ChartBy::Day) {
            return span.firstX == span.lastX ? dayText(span.firstX)
                                             : dayText(span.firstX) + " – " + dayText(span.lastX);
        }
        if (oneCategory) {
            std::tie(span.firstLevelI, span.lastLevelI) = history->levelNumbers(category(), span);
            return span.firstLevelI == span.lastLevelI
                       ? std::to_string(span.firstLevelI + 1) + ". seviye"
                       : std::to_string(span.firstLevelI + 1) + "–" +
                             std::to_string(span.lastLevelI + 1) + ". seviye";
        }
        return span.firstX == span.lastX ? "bitirilen " + std::to_string(span.firstX) + ". seviye"
                                         : "bitirilen " + std::to_string(span.firstX) + "–" +
                                               std::to_string(span.lastX) + ". seviye";
    };
    // The best point is named for what it holds: one day, one level, or several of them;
    // a level of one category is told apart from the totals' fastest of all.
    auto bestName = [&](const progress::ChartSpan& span) {
        // This test comes first because a merged span is neither a single day nor a single level,
        // whatever the chart is drawn by.
        if (span.points() > 1 || span.firstX != span.lastX) return "En iyi dilim";
        if (chartBy_ == progress::ChartBy::Day) return "En iyi gün";
        return oneCategory ? "Bu kategoride en hızlı seviye" : "En hızlı seviye";
    };
    firstPointLabel->setText(spans.empty() ? "" : xText(spans.front()));
    lastPointLabel->setText(spans.size() < 2 ? "" : xText(spans.back()));
    // A fastest of 0 also covers an empty chart, so spans[bestI] is read only when that span
    // exists.
    bestText->setText(fastest <= 0 ? ""
                                   : std::string(bestName(spans[bestI])) + ": " +
                                         std::to_string(std::lround(fastest)) +
                                         " doğru vuruş/dk, " + xText(spans[bestI]));
}

void ProgressMenu::refreshHeatMap() {
    heatByImageList[0]->color = heatBy_ == HeatBy::Errors ? kChosen : kNotChosen;
    heatByImageList[1]->color = heatBy_ == HeatBy::Slowness ? kChosen : kNotChosen;

    const char layout = keyboard::chosenLayout();
    progress::History* history = progress::History::Instance;
    const std::vector<progress::KeyStat> stats =
        history != nullptr ? history->keyStats(layout) : std::vector<progress::KeyStat>{};
    heatMap->show(
        stats, layout,
        heatBy_ == HeatBy::Errors ? HeatMap::ColourBy::Errors : HeatMap::ColourBy::Slowness);

    // The red end of the scale, in words.
    float highestRate = 0;
    float slowest = 0;
    for (const progress::KeyStat& stat : stats) {
        // Keys below the heat map's own minimum are left out, so a key pressed twice with one
        // error can't put 50 percent in the legend. If no key qualifies, or the highest value is
        // 0, the legend appears without a figure.
        if (stat.presses < heatMap->minimumPresses) continue;
        highestRate = std::max(highestRate, static_cast<float>(stat.errors) / stat.presses);
        slowest = std::max(slowest, stat.meanSeconds);
    }
    if (heatBy_ == HeatBy::Errors) {
        heatLegendText->setText(highestRate > 0
                                    ? "kırmızı: en yüksek hata oranı " + percent(highestRate)
                                    : "kırmızı: en yüksek hata oranı");
    } else {
        heatLegendText->setText(slowest > 0 ? "kırmızı: en yavaş tuş, " +
                                                  turkishNumbers::decimal(slowest, 2) + " sn"
                                            : "kırmızı: en yavaş tuş");
    }
}

void ProgressMenu::refreshConfusions() {
    progress::History* history = progress::History::Instance;
    // Asks for no more confusions than there are labels. Labels left over are hidden: with five
    // labels and two results, the last three go.
    const std::vector<progress::Confusion> found =
        history != nullptr ? history->confusions(keyboard::chosenLayout(), confusionTexts.size())
                           : std::vector<progress::Confusion>{};
    for (size_t i = 0; i < confusionTexts.size(); ++i) {
        engine::Label& text = *confusionTexts[i];
        text.object().setActive(i < found.size());
        if (i < found.size()) {
            const progress::Confusion& confusion = found[i];
            text.setText(progress::characterName(confusion.expected) + " yerine " +
                         progress::characterName(confusion.given) + ": " +
                         grouped(confusion.count));
        }
    }
    confusionEmptyText->object().setActive(found.empty());
}

void ProgressMenu::refreshTotals() {
    progress::History* history = progress::History::Instance;
    const progress::Totals totals = history != nullptr ? history->totals() : progress::Totals{};
    levelsText->setText(grouped(totals.levels));
    keysText->setText(grouped(totals.keys));
    timeText->setText(duration(totals.seconds));
    bestSpeedText->setText(speedText(totals.bestCpm));
    recentSpeedText->setText(speedText(totals.recentCpm));
    // Levels alone decide whether there is something to erase. The button is both disabled and
    // faded, as far as it has the components for it.
    const bool erasable = totals.levels > 0;
    if (auto* button = eraseButton->get<engine::Button>()) button->interactable = erasable;
    // Faded whole, caption and edge with it, while there is nothing to erase.
    if (auto* faded = eraseButton->get<engine::Group>()) faded->opacity = erasable ? 1.0f : 0.4f;
}
