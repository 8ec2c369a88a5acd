#include "screens/LevelSummary.h"

#include <cmath>
#include <optional>

#include "progress/LevelFigures.h"
#include "screens/Theme.h"

namespace levelSummary {

// Rounds before splitting into minutes and seconds, so 59.6 gives 60 and reads "1:00", where
// splitting first could give "0:60". A negative time counts as 0.
std::string timeOf(float seconds) {
    const long whole = std::lround(std::max(0.0f, seconds));
    const long rest = whole % 60;
    return std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace levelSummary

void LevelSummary::show(const progress::PlayedLevel& level) {
    timeText->setText(levelSummary::timeOf(level.seconds));
    // Too few key intervals make no speed: a dash, rather than a figure that means nothing.
    const std::optional<progress::Speed> speed = progress::speedOf(level);
    speedText->setText(speed ? std::to_string(std::lround(speed->netCpm)) : "—");
    if (wordSpeedText != nullptr)
        wordSpeedText->setText(speed ? std::to_string(std::lround(speed->netWpm)) + " kelime/dk"
                                     : "");
    const auto confusions = progress::confusionsOf(level);
    confusionText->setText(confusions.empty() ? "Karışan tuş yok"
                                              : progress::confusionText(confusions.front()));
    // A level without a mistake is good news, not shown in the colour of an error.
    confusionText->color = confusions.empty() ? theme::success : theme::danger;
    heatMap->show(progress::keyStatsOf(level), level.layout, HeatMap::ColourBy::Errors);
}
