/*
 * Holds the table of settings and looks up a setting by key and its choice in the preferences.
 * Callers usually chain the two: settingNamed finds the row, and chosenValue matches the stored
 * string against that row's options.
 */
#include "screens/settings/SettingsTable.h"

#include <stdexcept>
#include <string>

#include "content/StoredKeys.h"
#include "engine/Runtime.h"

namespace settings {

namespace {

const std::vector<Setting>& rows() {
    // Built on the first call and kept until the program ends, so the spans and references handed
    // out stay valid.
    static const std::vector<Setting> table{
        {storedKeys::sound,
         "soundSetting",
         "Ses",
         "Doğru tuşta kısa bir tık, yanlış tuşta alçak bir ses",
         {{"", "Kapalı"}, {storedKeys::soundOn, "Açık"}}},
        {storedKeys::speech,
         "speechSetting",
         "Sesli rehber",
         "Sıradaki harfi, yanlış tuşları ve sonuçları söyler; F1 satırı yeniden okur",
         {{"", "Kapalı"}, {storedKeys::speechOn, "Açık"}}},
        {storedKeys::highContrast,
         "contrastSetting",
         "Yüksek karşıtlık",
         "Siyah üstünde beyaz yazı, sarı ve kalın bir odak çerçevesi",
         {{"", "Kapalı"}, {storedKeys::highContrastOn, "Açık"}}},
        {storedKeys::textSize,
         "textSizeSetting",
         "Yazı boyutu",
         "Yazılar yerlerine sığdığı kadar büyür",
         {{"", "%100"}, {"125", "%125"}, {"150", "%150"}, {"200", "%200"}}},
    };
    return table;
}

}  // namespace

std::span<const Setting> settingsTable() {
    return rows();
}

std::string_view chosenValue(const Setting& setting) {
    const std::string stored = engine::runtime().prefs->getString(std::string(setting.key));
    for (const Option& option : setting.options) {
        // Returns the option's own view, not one of stored, which is destroyed on return.
        if (option.value == stored) return option.value;
    }
    // A stored "175" for the text size matches no option and ends here. Each setting therefore
    // needs at least one option.
    return setting.options.front().value;
}

const Setting& settingNamed(std::string_view key) {
    for (const Setting& setting : rows()) {
        if (setting.key == key) return setting;
    }
    throw std::logic_error("no setting " + std::string(key));
}

}  // namespace settings
