/*
 * Turns levels into a JSON text and back, so that levels not yet written can outlive the run. The
 * writer makes an array of objects, and the reader checks the type of every field before taking
 * it, skipping a level that does not fit while keeping the others.
 */
#include "progress/HeldLevels.h"

#include <nlohmann/json.hpp>

namespace progress {

using nlohmann::json;

std::string heldLevelsText(const std::vector<PlayedLevel>& levels) {
    json list = json::array();
    for (const PlayedLevel& level : levels) {
        json keys = json::array();
        // A key is an array of three values told apart by position alone, so this order must match
        // the one heldLevelsFrom reads.
        for (const JudgedKey& key : level.keys)
            keys.push_back({key.expected, key.given, key.sincePrevious});
        list.push_back({{"category", level.category},
                        {"levelI", level.levelI},
                        {"layout", std::string(1, level.layout)},
                        {"physical", level.physical},
                        {"finishedAt", level.finishedAt},
                        {"seconds", level.seconds},
                        {"right", level.right},
                        {"total", level.total},
                        {"keys", keys}});
    }
    return list.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::vector<PlayedLevel> heldLevelsFrom(const std::string& text) {
    // Read without exceptions: the browser build has none.
    const json list = json::parse(text, nullptr, false);
    std::vector<PlayedLevel> levels;
    // Text that is not JSON gives a discarded value, which is not an array either, so it ends here
    // with no levels.
    if (!list.is_array()) return levels;
    for (const json& item : list) {
        if (!item.is_object()) continue;
        // An absent field comes back as a shared null, which fails the type checks below just as a
        // wrong type does.
        const auto field = [&item](const char* name) -> const json& {
            static const json none;
            const auto found = item.find(name);
            return found == item.end() ? none : *found;
        };
        const json& keys = field("keys");
        // These checks must come before the get calls, which fail by exception on a wrong type. A
        // whole number such as 12 passes for seconds too.
        if (!field("category").is_string() || !field("layout").is_string() ||
            !field("levelI").is_number_integer() || !field("physical").is_boolean() ||
            !field("finishedAt").is_number_integer() || !field("seconds").is_number() ||
            !field("right").is_number_integer() || !field("total").is_number_integer() ||
            !keys.is_array())
            continue;
        PlayedLevel level;
        level.category = field("category").get<std::string>();
        level.levelI = field("levelI").get<int>();
        level.layout = field("layout").get<std::string>() == "Q" ? 'Q' : 'F';
        level.physical = field("physical").get<bool>();
        level.finishedAt = field("finishedAt").get<int64_t>();
        level.seconds = field("seconds").get<float>();
        level.right = field("right").get<int>();
        level.total = field("total").get<int>();
        bool whole = true;
        for (const json& key : keys) {
            // One malformed key drops its whole level, since right and total would no longer agree
            // with the keys that were read. An empty array of keys leaves whole true, and the
            // level is kept.
            whole = key.is_array() && key.size() == 3 && key[0].is_string() && key[1].is_string() &&
                    key[2].is_number();
            if (!whole) break;
            level.keys.push_back(
                {key[0].get<std::string>(), key[1].get<std::string>(), key[2].get<float>()});
        }
        if (whole) levels.push_back(std::move(level));
    }
    return levels;
}

}  // namespace progress
