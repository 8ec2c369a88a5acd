// Fuzz target: a stored word list of arbitrary bytes. The split must give back the value
// when joined, and the app must load it, list it and open its levels with every check
// of the monkey holding, showing only valid text.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/Categories.h"
#include "content/StoredKeys.h"
#include "content/StoredWordList.h"
#include "exercise/GameLoop.h"
#include "screens/LevelMenu.h"
#include "tests/reliability/ReliabilityApp.h"

namespace {

void check(bool condition, const std::string& what) {
    if (condition) return;
    std::fprintf(stderr, "stored_words: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string value(reinterpret_cast<const char*>(data), size);
    const StringList words = splitStoredWords(value);
    check(joinStoredWords(words) == value, "split and join do not give the value back");
    size_t separators = 0;
    for (char c : value) separators += c == '|' ? 1 : 0;
    check(words.size() == (value.empty() ? 0 : separators + 1), "one word more than separators");

    engine::MemoryPrefs prefs;
    prefs.values[storedKeys::ownWords] = value;
    reliability::HeadlessApp app(prefs);
    app.choose(categories::kelimeleriSenBelirle);
    reliability::Invariants invariants;
    std::string broken = invariants.check(app.runtime());
    if (broken.empty()) broken = reliability::checkShownText(app.scene());
    check(broken.empty(), broken);
    check(LevelMenu::Instance->cells().size() == words.size(), "one cell per stored word");
    if (!words.empty()) {
        LevelMenu::Instance->selectLevel(static_cast<int32_t>(words.size() - 1));
        app.step(0.5f);
        broken = invariants.check(app.runtime());
        check(broken.empty(), broken);
    }
    return 0;
}
