#pragma once

// The app's own settings beyond the keyboard choices, each a choice among a few stored
// values, shown as a row of the settings screen. A new setting is a row here; the screen
// builds its controls from the table and lights the stored choice.

#include <span>
#include <string_view>
#include <vector>

namespace settings {

struct Option {
    std::string_view value;    // what is stored; the first option's when nothing is
    std::string_view caption;  // its segment's text
};

struct Setting {
    std::string_view key;          // the stored key (content/StoredKeys.h)
    std::string_view name;         // the object's name in the scene
    std::string_view title;        // the row's title
    std::string_view description;  // one line under it
    std::vector<Option> options;
};

std::span<const Setting> settingsTable();

// The stored choice of a setting, or its first option's value when the store holds none
// of its values.
std::string_view chosenValue(const Setting& setting);
const Setting& settingNamed(std::string_view key);

}  // namespace settings
