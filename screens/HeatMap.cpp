#include "screens/HeatMap.h"

#include <algorithm>

#include "progress/PhysicalKeys.h"
#include "screens/Theme.h"
#include "screens/TurkishNumbers.h"

namespace {

// The frame of a key pressed too few times to be judged, canvas units.
constexpr float kFewPressesEdge = 4;

engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Cool blue through amber to red.
engine::Color heat(float t) {
    const engine::Color cool = theme::rgb(0x38BDF8);
    const engine::Color warm = theme::rgb(0xF59E0B);
    // Light enough for dark letters on it.
    const engine::Color hot = theme::danger;
    t = std::clamp(t, 0.0f, 1.0f);
    return t < 0.5f ? mix(cool, warm, t * 2) : mix(warm, hot, (t - 0.5f) * 2);
}

}  // namespace

engine::Color HeatMap::colourAt(float t) {
    return heat(t);
}

void HeatMap::show(const std::vector<progress::KeyStat>& stats, char layout, ColourBy by) {
    const auto measure = [by](const progress::KeyStat& stat) {
        return by == ColourBy::Errors
                   ? static_cast<float>(stat.errors) / static_cast<float>(stat.presses)
                   : stat.meanSeconds;
    };
    const auto known = [this](const progress::KeyStat& stat) {
        return stat.presses >= std::max(1, minimumPresses);
    };
    // Errors run from none; slowness from the quickest key shown.
    float low = by == ColourBy::Errors ? 0.0f : -1;
    float high = 0;
    for (const progress::KeyStat& stat : stats) {
        if (!known(stat)) continue;
        const float value = measure(stat);
        if (low < 0 || value < low) low = value;
        high = std::max(high, value);
    }
    for (Key& key : keys) {
        key.label->setText(progress::entryOn(key.fEntry, layout));
        auto stat = std::find_if(stats.begin(), stats.end(),
                                 [&](const progress::KeyStat& s) { return s.key == key.fEntry; });
        if (stat == stats.end() || !known(*stat)) {
            key.cap->color = theme::keyCapWide;
            // A key with a few presses is framed as well, so that it reads as not yet
            // known without its colour.
            key.cap->outline = stat == stats.end() ? 0 : kFewPressesEdge;
            key.cap->outlineColor = theme::textMuted;
            key.label->color = theme::textFaint;
            // A key never pressed shows nothing; one pressed a few times says so.
            if (key.value != nullptr) {
                key.value->setText(stat == stats.end() ? "" : "az veri");
                key.value->color = theme::textMuted;
            }
            continue;
        }
        const float value = measure(*stat);
        const float t = high > low ? (value - low) / (high - low) : 0.0f;
        key.cap->color = heat(t);
        key.cap->outline = 0;
        key.label->color = theme::onSegment;
        if (key.value != nullptr) {
            key.value->setText(by == ColourBy::Errors ? turkishNumbers::percent(value)
                                                      : turkishNumbers::decimal(value, 2) + " sn");
            key.value->color = theme::onSegment;
        }
    }
}
