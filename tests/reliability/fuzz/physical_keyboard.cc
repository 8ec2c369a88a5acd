// Fuzz target: arbitrary bytes from a physical keyboard. The first byte chooses the
// screen (a drill, upper and lower case, or the own-words list with its word entry) and
// the physical keyboard's layout; the rest is typed, one frame per run of bytes up to a
// 0xFF byte (never part of UTF-8). After every frame the monkey's checks hold, nothing
// outside the tables is judged or entered, and only valid text is shown.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/Categories.h"
#include "content/StoredKeys.h"
#include "engine/Utf8.h"
#include "exercise/GameLoop.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "tests/reliability/ReliabilityApp.h"

namespace {

void check(bool condition, const std::string& what) {
    if (condition) return;
    std::fprintf(stderr, "physical_keyboard: %s\n", what.c_str());
    std::abort();
}

bool inTables(const std::string& unit) {
    for (const std::string& entry : reliability::typeableEntries()) {
        if (entry == unit) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    engine::MemoryPrefs prefs;
    prefs.values[storedKeys::keyboardSelectOTG] = "OTG";
    prefs.values[storedKeys::keyboardSecondSelect] = (mode & 1) != 0 ? "F" : "Q";
    prefs.values[storedKeys::keyboardSelect] = (mode & 2) != 0 ? "Q" : "F";
    prefs.values[storedKeys::ownWords] = "ELMA|ev";
    reliability::HeadlessApp app(prefs);
    const std::string categories[] = {categories::orta, categories::buyukKucuk,
                                      categories::kelimeleriSenBelirle, categories::alistirma};
    const std::string category = categories[(mode >> 2) % 4];
    app.choose(category);
    if (category != categories::kelimeleriSenBelirle && category != categories::alistirma) {
        LevelMenu::Instance->selectLevel(0);
        app.step(0.5f);
    }
    reliability::Invariants invariants;
    size_t start = 1;
    while (start <= size) {
        size_t end = start;
        while (end < size && data[end] != 0xFF) ++end;
        app.platform().type(std::string(reinterpret_cast<const char*>(data + start), end - start));
        app.step(1.0f / 60);
        std::string broken = invariants.check(app.runtime());
        if (broken.empty()) broken = reliability::checkShownText(app.scene());
        check(broken.empty(), broken);
        for (const std::string& unit :
             engine::utf8::units(LevelMenu::Instance->wordInput->text())) {
            check(inTables(unit), "the word field took a character outside the tables");
        }
        start = end + 1;
    }
    return 0;
}
