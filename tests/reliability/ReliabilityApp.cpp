/*
 * Runs the whole app without a display and checks its state from outside. HeadlessApp wires the
 * platform, the advert service and the scene together, and tests then drive it through taps, saved
 * words and frames that move the runtime clock by hand. After an event, Invariants::check compares
 * the screens with the data behind them, and checkShownText walks the scene for damaged text. Both
 * return an empty string when all is well, or else a message that can be printed as plain ASCII
 * where it quotes app text. The checks reach the screens through their static Instance pointers,
 * so a HeadlessApp must be built before they are called.
 */
#include "tests/reliability/ReliabilityApp.h"

#include <iostream>
#include <sstream>

#include "ads/InterstitialAds.h"
#include "app/Scene.h"
#include "content/CharacterTables.h"
#include "engine/Ui.h"
#include "engine/Utf8.h"
#include "exercise/GameLoop.h"
#include "screens/EndGameMenu.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/levelCell.h"

namespace reliability {

HeadlessApp::HeadlessApp(engine::Prefs& prefs, bool development, bool echoNotices) {
    platform_ = std::make_unique<headless::HeadlessPlatform>(&prefs);
    engine::Runtime& rt = platform_->runtime();
    rt.development = development;
    // The sink holds this, so notices land in the app object that was built here; the class can't
    // be copied, which keeps that pointer right.
    rt.noticeSink = [this, echoNotices](const std::string& message) {
        noticeLines.push_back(message);
        if (echoNotices) std::cerr << "notice: " << message << '\n';
    };
    // The service pointer is static, so it is set before any scene code runs. It also means one
    // app at a time: a second one would take the pointer over, and the end of either clears it.
    InterstitialAds::service = &adverts_;
    buildScene(platform_->scene());
    // The lookup goes by name through the built tree, so it has to follow buildScene, and it
    // precedes start so that the overlay has its parent from the first frame.
    adverts_.overlayParent = platform_->scene().root().find("TopMenu");
    platform_->start();
}

HeadlessApp::~HeadlessApp() {
    // The platform, and the scene with it, goes while the service pointer is still set, so code
    // that runs during the teardown can still reach the adverts.
    platform_.reset();
    InterstitialAds::service = nullptr;
}

void HeadlessApp::step(float dt) {
    runtime().now += dt;
    platform_->frame();
}

void HeadlessApp::choose(const std::string& category) {
    platform_->tap("TopMenu/MainMenu/" + category);
    // 60 frames of 1/30 s move the clock on by two seconds; no real time is waited.
    for (int i = 0; i < 60; ++i) step(1.0f / 30);
}

void HeadlessApp::saveWord(const std::string& word) {
    LevelMenu::Instance->wordInput->setText(word);
    LevelMenu::Instance->OnClickSaveWord();
}

namespace {

std::string describe(const std::string& text) {
    std::ostringstream out;
    out << '"';
    // Bytes are taken as unsigned, since a signed char above 0x7f would be negative and print as a
    // long hex number. "Ç" comes out as \xc3\x87.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '"') {
            out << c;
        } else {
            out << "\\x" << std::hex << static_cast<int>(c) << std::dec;
        }
    }
    out << '"';
    return out.str();
}

int liveChildrenNamed(const engine::Object& parent, const std::string& name) {
    int count = 0;
    for (const engine::Object* child : parent.children()) count += child->name() == name ? 1 : 0;
    return count;
}

// The cells built are the levels from the first cell's on, in order, and they cover
// every row of the list that is in view.
std::string checkLevelList() {
    const LevelMenu& list = *LevelMenu::Instance;
    const std::vector<levelCell*>& cells = list.cells();
    if (!list.shown() || cells.empty()) return "";
    const std::string& category = MainMenu::Instance->selectLevel;
    const StringList* levels = GameLoop::Instance->levelDictionary.find(category);
    const size_t count = levels == nullptr ? 0 : levels->size();
    const auto first = static_cast<size_t>(list.firstCellLevel());
    // With 14 levels, a first cell at 10 and 5 cells, 15 > 14 is reported. A category without a
    // list counts as 0 levels and also ends here, because cells is not empty; that is why levels
    // can be dereferenced further down.
    if (first + cells.size() > count) {
        return "the level list of " + category + " builds cells " + std::to_string(first + 1) +
               " to " + std::to_string(first + cells.size()) + " for " + std::to_string(count) +
               " levels";
    }
    const auto* grid = list.contentRect->get<engine::GridLayout>();
    const auto* scroll = list.contentRect->parent()->get<engine::ScrollRect>();
    const auto [firstInView, endInView] =
        grid->itemsWithin(scroll->offset, scroll->object().canvasRect().h);
    // Indexes are zero-based with an exclusive end, while the message counts from one. Cells for 3
    // to 7 with 4 to 8 in view give an end of 9 against 8, reported as levels 5 to 9 shown but 4
    // to 8 built.
    if (static_cast<size_t>(firstInView) < first ||
        static_cast<size_t>(endInView) > first + cells.size()) {
        return "the level list of " + category + " shows levels " +
               std::to_string(firstInView + 1) + " to " + std::to_string(endInView) +
               " but builds " + std::to_string(first + 1) + " to " +
               std::to_string(first + cells.size());
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const levelCell& cell = *cells[i];
        const size_t level = first + i;
        if (cell.object().destroyed())
            return "cell " + std::to_string(level) + " is destroyed but listed";
        if (cell.level != static_cast<int32_t>(level)) {
            return "cell " + std::to_string(level) + " carries level " + std::to_string(cell.level);
        }
        if (cell.numberText == nullptr || cell.numberText->text() != std::to_string(level + 1)) {
            return "cell " + std::to_string(level) + " is numbered " +
                   (cell.numberText == nullptr ? std::string("nothing")
                                               : describe(cell.numberText->text()));
        }
        // A cell may have no word label. Where it has one, the stored word is sanitized before
        // comparing, since a stored word may hold bytes that the label must not show.
        if (cell.wordText != nullptr &&
            cell.wordText->text() != engine::utf8::sanitize((*levels)[level])) {
            return "word cell " + std::to_string(level) + " shows " +
                   describe(cell.wordText->text()) + " for " + describe((*levels)[level]);
        }
    }
    return "";
}

std::string checkExercise() {
    const GameLoop& loop = *GameLoop::Instance;
    const GameMenu& menu = *GameMenu::Instance;
    const int32_t judged = loop.judgedCount();
    const int32_t length = static_cast<int32_t>(loop.shownLetters().size());
    if (judged < 0 || judged > length) {
        return "letterI " + std::to_string(judged) + " is past the text's " +
               std::to_string(length) + " units";
    }
    if (loop.rightCount() < 0 || loop.rightCount() > judged) {
        return "trueLetterI " + std::to_string(loop.rightCount()) + " passes letterI " +
               std::to_string(judged);
    }
    for (const std::string& letter : loop.shownLetters()) {
        if (engine::utf8::unitCount(letter) != 1 || engine::utf8::sanitize(letter) != letter) {
            return "the level holds the entry " + describe(letter) + ", which is not one unit";
        }
    }
    const int boxesShown = liveChildrenNamed(*menu.colorBackgroundParent, "colorBackground");
    if (boxesShown != static_cast<int>(loop.boxes().size())) {
        return std::to_string(loop.boxes().size()) + " highlight boxes are held but " +
               std::to_string(boxesShown) + " are in the scene";
    }
    for (const engine::Image* box : loop.boxes()) {
        if (box->object().destroyed()) return "a destroyed highlight box is still held";
    }
    if (menu.shown()) {
        // Each judged key keeps its box and the key now awaited has one more: 3 judged of 5 need 4
        // boxes, 5 of 5 need 5. An empty text still counts as running and needs 1.
        const bool running = judged < length || length == 0;
        const size_t expected = static_cast<size_t>(judged) + (running ? 1 : 0);
        if (loop.boxes().size() != expected) {
            return std::to_string(loop.boxes().size()) + " highlight boxes for " +
                   std::to_string(judged) + " judged keys of " + std::to_string(length);
        }
    }
    return "";
}

}  // namespace

std::string Invariants::check(const engine::Runtime& runtime) {
    // Cells may trail the list for a moment (a list reopened within a fade is built
    // again); cells that still do not match once a fade has passed while the list stayed
    // in view are wrong.
    std::string broken = checkLevelList();
    // The same Invariants object must be used from event to event, as the start of the mismatch is
    // kept in it. A mismatch first seen at 10.0 is held back at 10.2 and reported at 10.4; a good
    // check or a hidden list in between starts the count afresh.
    if (broken.empty() || !LevelMenu::Instance->shown()) {
        listWrongSince_ = -1;
    } else if (listWrongSince_ < 0) {
        listWrongSince_ = runtime.now;
    }
    if (listWrongSince_ < 0 || runtime.now - listWrongSince_ <= 0.3f) broken.clear();
    const LevelMenu& list = *LevelMenu::Instance;
    const size_t onScreen = list.contentRect->children().size();
    // This count gets no grace time: the children in the scene and the cells held must agree at
    // every check, whether or not the list is shown.
    if (broken.empty() && onScreen != list.cells().size()) {
        broken = "the level list holds " + std::to_string(list.cells().size()) +
                 " cells but shows " + std::to_string(onScreen);
    }
    if (broken.empty()) broken = checkExercise();
    if (broken.empty()) {
        const std::string& field = LevelMenu::Instance->wordInput->text();
        if (engine::utf8::sanitize(field) != field || engine::utf8::unitCount(field) > 40) {
            broken = "the word input holds " + describe(field);
        }
    }
    return broken;
}

std::string checkShownText(engine::Scene& scene) {
    std::string broken;
    scene.forEachObject([&](engine::Object& object, int) {
        // The walk can't be stopped from in here, so later objects are passed over once one is
        // found.
        if (!broken.empty()) return;
        const auto bad = [](const std::string& text) {
            // U+FFFD is valid UTF-8 in its own right, so it is searched for by its bytes.
            return engine::utf8::sanitize(text) != text ||
                   text.find("\xEF\xBF\xBD") != std::string::npos;
        };
        if (auto* label = object.get<engine::Label>(); label != nullptr && bad(label->text())) {
            broken = object.path() + " shows " + describe(label->text());
        }
        if (auto* field = object.get<engine::InputField>();
            field != nullptr && bad(field->text())) {
            broken = object.path() + " holds " + describe(field->text());
        }
    });
    return broken;
}

const std::vector<std::string>& typeableEntries() {
    // Built at the first call and kept until the program ends, so the reference stays good.
    // Entries keep the order of their first appearance, upper-case table first, and one found in
    // both tables is listed once.
    static const std::vector<std::string> entries = [] {
        std::vector<std::string> result;
        for (const StringList& list : {upperLetterEntries(), lowerLetterEntries()}) {
            for (const std::string& entry : list) {
                if (engine::utf8::unitCount(entry) != 1) continue;
                if (std::find(result.begin(), result.end(), entry) == result.end())
                    result.push_back(entry);
            }
        }
        return result;
    }();
    return entries;
}

}  // namespace reliability
