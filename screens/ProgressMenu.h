#pragma once

// The progress screen: speed and accuracy over time, the keyboard as a heat map of errors
// or of slowness over every level played, the most frequent confusions, the totals, and
// erasing the history after a confirmation. It reads progress::History::Instance each
// time it opens and shows an empty history when there is none.

#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "progress/History.h"
#include "screens/HeatMap.h"

class ProgressMenu : public engine::Component {
  public:
    inline static ProgressMenu* Instance = nullptr;

    void onCreate() override { Instance = this; }
    void onFirstFrame() override { object().setActive(false); }

    enum class HeatBy { Errors, Slowness };
    // A key with fewer presses than this has too little to judge by and is shown so.
    static constexpr int kFewestPresses = progress::fewestPressesToJudge;
    // The chart shows at most this many points; a longer history is merged into as many
    // spans of consecutive points, so the whole of it stays in view.
    static constexpr size_t kMostPoints = 60;

    engine::Group* group = nullptr;

    // The chart: its plot area, where points are made from the template, the labels of
    // its evenly spaced grid lines (speed on the left, accuracy on the right, bottom up),
    // the labels under the first and last points, the controls' captions and the notice
    // shown while there is nothing to draw.
    engine::Object* chartArea = nullptr;
    engine::Object* chartPointTemplate = nullptr;
    std::vector<engine::Label*> speedAxisLabels;
    std::vector<engine::Label*> accuracyAxisLabels;
    engine::Label* firstPointLabel = nullptr;
    engine::Label* lastPointLabel = nullptr;
    engine::Label* bestText = nullptr;
    engine::Label* chartEmptyText = nullptr;
    engine::Label* categoryText = nullptr;
    std::vector<engine::Image*> chartByImageList;  // by day, by level
    // The categories the chart can show, as (category key, title); the first is "" for all.
    std::vector<std::pair<std::string, std::string>> categoryList;

    // The heat map over every level of the chosen layout, its two mode controls, and the
    // legend's words for the red end of the scale.
    HeatMap* heatMap = nullptr;
    std::vector<engine::Image*> heatByImageList;  // errors, slowness
    engine::Label* heatLegendText = nullptr;

    std::vector<engine::Label*> confusionTexts;
    engine::Label* confusionEmptyText = nullptr;

    engine::Label* levelsText = nullptr;
    engine::Label* keysText = nullptr;
    engine::Label* timeText = nullptr;
    engine::Label* bestSpeedText = nullptr;
    engine::Label* recentSpeedText = nullptr;

    engine::Object* eraseButton = nullptr;
    engine::Object* eraseConfirmPanel = nullptr;

    bool shown() const { return object().activeSelf(); }
    bool confirming() const { return eraseConfirmPanel->activeSelf(); }
    progress::ChartBy chartBy() const { return chartBy_; }
    HeatBy heatBy() const { return heatBy_; }
    const std::string& category() const { return categoryList[categoryI].first; }

    void OnOpen(float delay);
    void OnClose(float delay);
    // From the main menu: the main menu fades out as this screen fades in, and back.
    void OnClickOpen();
    void OnClickClose();

    void OnClickChartBy(progress::ChartBy by);
    void OnClickCategory();
    void OnClickHeatBy(HeatBy by);
    void OnClickErase();
    void OnClickEraseConfirm();
    void OnClickEraseCancel();

  private:
    void openMenu();
    void showConfirmation(bool shown);
    void refresh();
    void refreshChart();
    void refreshHeatMap();
    void refreshConfusions();
    void refreshTotals();

    progress::ChartBy chartBy_ = progress::ChartBy::Day;
    HeatBy heatBy_ = HeatBy::Errors;
    size_t categoryI = 0;
    std::vector<engine::Object*> chartPoints_;
};
