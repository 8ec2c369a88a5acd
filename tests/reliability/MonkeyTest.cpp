// The monkey: a seeded generator drives the whole headless app with random events and
// checks after each one what must always hold. A failure names its seed and event, and
// the same seed replays it:
//   FQ_MONKEY_SEED=<seed> FQ_MONKEY_EVENTS=<event + 1> FQ_MONKEY_TRACE=1
//   fqtests --gtest_filter='Monkey/MonkeyTest.KeepsEveryInvariant/0'
// FQ_MONKEY_EVENTS sets the events of each of the four runs (25,000 by default).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/Categories.h"
#include "engine/Ui.h"
#include "engine/Utf8.h"
#include "exercise/GameLoop.h"
#include "keyboard/buttonCell.h"
#include "screens/EndGameMenu.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/ScreenProtocol.h"
#include "screens/WaitMenu.h"
#include "tests/reliability/ReliabilityApp.h"

namespace {

using reliability::HeadlessApp;

// An unset or empty variable gives the fallback. Text that does not begin with a number gives 0,
// as strtol reads it, so a mistyped FQ_MONKEY_EVENTS runs no events.
long environmentNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0' ? fallback : std::strtol(value, nullptr, 10);
}

// Typed units that are not keys of the tables: controls, signs, letters of other
// alphabets, code points beyond the Basic Multilingual Plane and broken UTF-8.
const std::vector<std::string> kStrangeUnits = {"\r",
                                                "\n",
                                                "\b",
                                                "\t",
                                                "\x1b",
                                                "\x7f",
                                                std::string(1, '\0'),
                                                "-",
                                                "?",
                                                "|",
                                                "'",
                                                "\"",
                                                "é",
                                                "ß",
                                                "€",
                                                "ÿ",
                                                "Ω",
                                                "ж",
                                                "中",
                                                "\xEF\xBF\xBD",
                                                "😀",
                                                "𝔸",
                                                "\xff",
                                                "\xc3",
                                                "\xe2\x82",
                                                "\xed\xa0\x80",
                                                "\xc0\xaf",
                                                "\xf4\x90\x80\x80"};

// Scene paths of the controls that setting() presses. Having an event kind of their own, they come
// up far more often than a plain draw among all targets would bring them.
const std::vector<std::string> kSettingControls = {
    "TopMenu/GameMenu/keyboardSelectF", "TopMenu/GameMenu/keyboardSelectQ",
    "TopMenu/GameMenu/otgToggle", "TopMenu/GameMenu/keyboardSecondSelectToggle"};

// Owns the app under test and plays random events on it. An event goes in as a user's input would,
// a frame runs, and the checks follow; the first breach comes back as text. Every random choice
// comes from one generator, so the order and number of draws are part of what a seed means: an
// added, removed or moved draw changes the events that follow it, and older seeds no longer replay
// the same run.
class Monkey {
  public:
    // The preferences are only referenced, so they must outlive the monkey. restart() also builds
    // the first app.
    Monkey(unsigned seed, engine::MemoryPrefs& prefs) : random_(seed), prefs_(prefs) { restart(); }

    // Runs one event and the frame after it; "" while every check holds.
    std::string event(long index) {
        // Set before anything else, since note() and checks() both read it.
        index_ = index;
        // Restarts now and then keep the app clock young and prove the words survive.
        if (index > 0 && index % 20000 == 0) return restartChecked();
        // The position of a weight is its case number below, and the last one, 12, falls to
        // default. The weights add up to 98, so a click comes in 30 of 98 events (about 31%) and
        // typing in 20 of 98 (about 20%).
        const int kind = pick({30, 6, 6, 3, 2, 20, 3, 2, 2, 2, 6, 8, 8});
        std::string broken;
        switch (kind) {
            case 0:
                broken = click();
                break;
            case 1:
                broken = press();
                break;
            case 2:
                broken = release();
                break;
            case 3:
                move();
                break;
            case 4:
                wheel();
                break;
            case 5:
                broken = type();
                break;
            case 6:
                note("back tapped");
                app_->platform().tapBack();
                // Holds until the end of the next frame, where step() clears it.
                backTapped_ = true;
                break;
            case 7:
                note("back held");
                app_->platform().holdBack(true);
                // Unlike a tap, this outlasts the frame: it holds until event 8 or a restart.
                backHeld_ = true;
                break;
            case 8:
                note("back released");
                app_->platform().holdBack(false);
                backHeld_ = false;
                break;
            case 9:
                resize();
                break;
            // A jump of up to 5 s in a single frame, so that timers and fades can run out at once.
            // It runs its own frame and returns here, leaving the quit and stranded tests to other
            // events.
            case 10: {
                const float dt = uniform(0, 5);
                note("clock +" + std::to_string(dt) + " s");
                app_->step(dt);
                backTapped_ = false;
                return checks();
            }
            case 11:
                broken = setting();
                break;
            default:
                focusKey();
                break;
        }
        // A breach found by the event itself is reported before another frame can change the state
        // it describes.
        if (!broken.empty()) return broken;
        // type() has already run its frame, because it compares the routing on both sides of it.
        if (kind != 5) step();
        broken = checks();
        // The back key on the main menu quits; the user starts the app again.
        if (broken.empty() && app_->platform().quitRequested()) {
            ++quits;
            return restartChecked();
        }
        // Asked only when the app has not quit; stranded() also keeps time, so it has to be called
        // regularly to notice when the last screen went.
        if (broken.empty() && stranded()) {
            ++deadEnds;
            return restartChecked();
        }
        return broken;
    }

    // Quits answered with a restart. They are counted for the closing line of the test and do not
    // fail it.
    long quits = 0;

    // Times the app was left with no screen shown, and so restarted, as a user would.
    long deadEnds = 0;

    // The latest notes, oldest first, for the failure report.
    const std::deque<std::string>& recent() const { return recent_; }
    // Tracing takes no random numbers, so a traced run makes the same draws as an untraced one.
    bool trace = false;

  private:
    // Answers an index into weights, drawn in proportion to them: pick({80, 10, 10}) gives 0 in
    // about 80% of calls.
    int pick(std::initializer_list<int> weights) {
        std::discrete_distribution<int> choose(weights.begin(), weights.end());
        return choose(random_);
    }
    // A number from 0 to count - 1. A count of 0 or less gives 0 without a draw, so a caller that
    // uses the result as an index must rule out an empty list first.
    int below(int count) {
        return count <= 0 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(random_);
    }
    float uniform(float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random_);
    }
    // Mostly a 60 Hz frame; one in ten has no length at all and one in ten is a stutter of 0.05 to
    // 0.3 s. Only the stutter takes a second draw.
    float frameStep() {
        const int which = pick({80, 10, 10});
        return which == 0 ? 1.0f / 60 : which == 1 ? 0.0f : uniform(0.05f, 0.3f);
    }

    // Runs one frame. The tap is forgotten after it, not before, because this is the frame in
    // which the back key acts.
    void step() {
        app_->step(frameStep());
        backTapped_ = false;
    }

    // Callers note an event before they carry it out, so if the app crashes during a traced run,
    // the last line on stderr names the event that did it.
    void note(const std::string& what) {
        const std::string line = std::to_string(index_) + ": " + what;
        if (trace) std::cerr << line << '\n';
        recent_.push_back(line);
        if (recent_.size() > 25) recent_.pop_front();
    }

    // Starts a new app on the same preferences and drops what was remembered about the old one:
    // pointers the new app never saw pressed, times from the old clock, and the state of the
    // invariants. The counters, the notes and the generator carry on.
    void restart() {
        held_.clear();
        strandedSince_ = -1;
        invariants_ = {};
        backHeld_ = backTapped_ = false;
        // The old app goes first. Assigning the new one directly would build it while the old one
        // still lived, with both on the same preferences and the same Instance pointers.
        app_.reset();
        app_ = std::make_unique<HeadlessApp>(prefs_);
    }

    // Restarts and compares the user's own words on both sides of it, then runs the usual checks
    // on the new app before its first frame.
    std::string restartChecked() {
        note("restart");
        // A copy, not a reference: restart() destroys the app these words come from.
        const StringList before =
            GameLoop::Instance->levelDictionary.at(categories::kelimeleriSenBelirle);
        restart();
        const StringList& after =
            GameLoop::Instance->levelDictionary.at(categories::kelimeleriSenBelirle);
        // The lists are compared by content but the message gives only their sizes, so "3 instead
        // of 3" means that the words themselves differ.
        if (after != before) {
            return "after a restart the own words are " + std::to_string(after.size()) +
                   " instead of " + std::to_string(before.size());
        }
        return checks();
    }

    // Every object on screen that takes pointers: buttons, key cells, level cells.
    std::vector<engine::Object*> targets() {
        // An object enters once, however many of its components take pointers: the return below
        // ends the visit at the first of them. The pointers are for use within the current event
        // only.
        std::vector<engine::Object*> found;
        app_->scene().forEachObject([&](engine::Object& object, int) {
            if (!object.activeInScene()) return;
            for (const auto& component : object.components()) {
                if (component->handlesPointer()) {
                    found.push_back(&object);
                    return;
                }
            }
        });
        return found;
    }

    engine::Vec2 pointIn(engine::Object& object) {
        // Laid out first, so that the rectangle fits the present window and contents, for instance
        // after a resize.
        app_->scene().arrange();
        const engine::Rect box = app_->scene().windowRect(object);
        // Stays a tenth of the size away from each edge: a box at x 100 and 50 wide gives x from
        // 105 to 145. The braces fix the order of the two draws, x before y, which a replay
        // depends on.
        return {box.x + uniform(0.1f, 0.9f) * box.w, box.y + uniform(0.1f, 0.9f) * box.h};
    }
    // Pointer events go to a point, not to an object, so something lying over the chosen target
    // may receive them. The trace names what is really hit.
    std::string hitName(engine::Vec2 at) const {
        if (!trace) return "";
        const engine::Object* hit = app_->scene().hitTest(at);
        return hit == nullptr ? ", hits nothing" : ", hits " + hit->path();
    }
    engine::Vec2 anywhere() {
        const engine::Vec2 size = app_->scene().windowSize();
        return {uniform(0, size.x), uniform(0, size.y)};
    }

    // What the key routing may change, taken before a key and compared after it.
    struct Routing {
        bool typing = false;
        bool list = false;
        bool ownWords = false;
        bool entering = false;
        int32_t judged = 0;
        std::string field;
    };
    Routing routing() const {
        Routing now;
        // A closing screen takes no keys, so what counts is whether each takes input.
        now.typing = screens::takesInput(*GameMenu::Instance);
        now.list = screens::takesInput(*LevelMenu::Instance);
        // Tells only which category is selected, not that its list is open; type() therefore tests
        // it together with list.
        now.ownWords = MainMenu::Instance->selectLevel == categories::kelimeleriSenBelirle;
        now.entering = LevelMenu::Instance->entersWord();
        now.judged = GameLoop::Instance->judgedCount();
        now.field = LevelMenu::Instance->wordInput->text();
        return now;
    }
    // A key judged while the typing screen was not shown, or an edit of the word field
    // while it was (or while neither was), went where the routing rules send no key.
    static std::string misrouted(const Routing& before, const Routing& after, bool physical) {
        // Only a rise counts, so a count that starts again from 0 is no breach. The screens are
        // judged by their state before the key, since the key itself may close one: the last key
        // of an exercise is still rightly judged when the typing screen is gone afterwards.
        const bool judgedMore = after.judged > before.judged;
        const bool fieldChanged = after.field != before.field;
        if (judgedMore && !before.typing)
            return "a key was judged while the typing screen was not shown";
        if (fieldChanged && before.typing)
            return "a key edited the word field while the typing screen was shown";
        if (fieldChanged && !before.list)
            return "a key edited the word field while the level list was not shown";
        // On-screen keys pass physical as false and skip this rule.
        if (fieldChanged && physical && !before.ownWords) {
            return "a physical key edited the word field outside the own-words list";
        }
        return "";
    }

    // Presses at a point and remembers the pointer as held. Only key cells have their routing
    // compared, because another control may change the word field or the screens as part of its
    // work.
    std::string pointerDownOn(engine::Object& object, int pointer, engine::Vec2 at) {
        const bool key = object.get<buttonCell>() != nullptr;
        const Routing before = routing();
        app_->scene().pointerDown(pointer, at);
        held_[pointer] = at;
        return key ? misrouted(before, routing(), false) : "";
    }

    // The lowest free id of 0 to 4, or -1 when all five are held; click() and press() then do
    // nothing, and the event is just a frame.
    int freePointer() {
        for (int id = 0; id < 5; ++id) {
            if (held_.count(id) == 0) return id;
        }
        return -1;
    }

    // Press and release within one event, with no frame between them. The release is sent even
    // after a breach, and the answer covers the press alone.
    std::string click() {
        const std::vector<engine::Object*> all = targets();
        const int pointer = freePointer();
        if (all.empty() || pointer < 0) return "";
        engine::Object& target = *all[static_cast<size_t>(below(static_cast<int>(all.size())))];
        const engine::Vec2 at = pointIn(target);
        note("click " + target.path() + " with pointer " + std::to_string(pointer) + hitName(at));
        std::string broken = pointerDownOn(target, pointer, at);
        held_.erase(pointer);
        app_->scene().pointerUp(pointer, at);
        return broken;
    }

    // Leaves the pointer down, so later frames see a held key and other events overlap with it,
    // until release() or a restart.
    std::string press() {
        const std::vector<engine::Object*> all = targets();
        const int pointer = freePointer();
        if (all.empty() || pointer < 0) return "";
        engine::Object& target = *all[static_cast<size_t>(below(static_cast<int>(all.size())))];
        const engine::Vec2 at = pointIn(target);
        note("hold " + target.path() + " with pointer " + std::to_string(pointer) + hitName(at));
        return pointerDownOn(target, pointer, at);
    }

    // With nothing held this becomes a click. One release in three happens anywhere in the window,
    // the others where the pointer last was.
    std::string release() {
        if (held_.empty()) return click();
        auto it = held_.begin();
        std::advance(it, below(static_cast<int>(held_.size())));
        const int pointer = it->first;
        const engine::Vec2 at = below(3) == 0 ? anywhere() : it->second;
        held_.erase(it);
        note("release pointer " + std::to_string(pointer));
        app_->scene().pointerUp(pointer, at);
        return "";
    }

    // Drags a held pointer up or down only. The new position is stored, so moves add up and may
    // lead out of the window.
    void move() {
        if (held_.empty()) return;
        auto it = held_.begin();
        std::advance(it, below(static_cast<int>(held_.size())));
        it->second.y += uniform(-200, 200);
        note("move pointer " + std::to_string(it->first));
        app_->scene().pointerMove(it->first, it->second);
    }

    void wheel() {
        note("wheel");
        app_->scene().wheel(anywhere(), uniform(-5, 5));
    }

    void resize() {
        // Whole sizes from 1x1 to 2400x1600; the + 1 keeps either side from being 0.
        const engine::Vec2 size{static_cast<float>(below(2400) + 1),
                                static_cast<float>(below(1600) + 1)};
        note("resize to " + std::to_string(static_cast<int>(size.x)) + "x" +
             std::to_string(static_cast<int>(size.y)));
        app_->scene().setWindowSize(size);
    }

    // A key that moves or presses the keyboard focus, Enter and the space bar typing too.
    void focusKey() {
        // Casts 0 to 6, so a key with a higher value in the enumeration would not be drawn until
        // this number grows.
        const auto key = static_cast<engine::NavigationKey>(below(7));
        std::string typed;
        // Only Activate carries typed text; the other keys send an empty string.
        if (key == engine::NavigationKey::Activate) typed = below(2) == 0 ? "\r" : " ";
        note("focus key " + std::to_string(static_cast<int>(key)) +
             (typed == "\r"  ? " (Enter)"
              : typed == " " ? " (space)"
                             : ""));
        app_->platform().navigate(key, typed);
    }

    // Sends one to four units as a single text, about two in three of them from the typeable
    // entries and the rest from the strange ones, then runs the frame and tests where they went.
    std::string type() {
        std::string typed;
        const int count = below(4) + 1;
        for (int i = 0; i < count; ++i) {
            const auto& letters = reliability::typeableEntries();
            typed += below(3) != 0
                         ? letters[static_cast<size_t>(below(static_cast<int>(letters.size())))]
                         : kStrangeUnits[static_cast<size_t>(
                               below(static_cast<int>(kStrangeUnits.size())))];
        }
        std::ostringstream shown;
        // Read as unsigned, so that the bytes of a UTF-8 letter are not negative: "ş" is noted as
        // \xc5\x9f.
        for (unsigned char c : typed) {
            if (c >= 0x20 && c < 0x7f) {
                shown << c;
            } else {
                shown << "\\x" << std::hex << static_cast<int>(c) << std::dec;
            }
        }
        note("type " + shown.str());
        // The routing, the keyboard mode and the back key are read before the text is sent,
        // because the text may switch the mode and the frame may change the screen.
        const Routing before = routing();
        const bool physical = GameMenu::Instance->isOTG;
        const bool backActs = backHeld_ || backTapped_;
        app_->platform().type(typed);
        step();
        // The back key may have changed the screens in the same frame, so a difference could not
        // be blamed on the text. The general checks in event() still run.
        if (backActs) return "";
        Routing after = routing();
        // Enter on the own-words list saves the word even while the typing screen is
        // shown too: the reader tests for the list first.
        const bool enter = typed.find_first_of("\r\n") != std::string::npos;
        // Without physical-keyboard mode an open word entry still reads the keyboard.
        const bool wordEntry = before.list && before.ownWords && before.entering;
        // Saving may change the word field, so the field is put back to its earlier value and does
        // not count as an edit. The judged count is still compared.
        if ((physical || wordEntry) && enter && before.list && before.ownWords)
            after.field = before.field;
        // With the on-screen keys on and no word entry open, only a character for the
        // level is read, and it switches to the physical keyboard.
        if (!physical && !wordEntry && after.field != before.field)
            return "the word field took typed characters with the on-screen keys on";
        // isOTG is read afresh here, after the frame; physical holds the mode from before the
        // text.
        if (!physical && !wordEntry && after.judged > before.judged && !GameMenu::Instance->isOTG)
            return "a typed character was judged without switching to the physical keyboard";
        return misrouted(before, after, true);
    }

    // Presses one of the keyboard settings. While that control is not active the event turns into
    // an ordinary click, so it is not wasted.
    std::string setting() {
        const std::string& path =
            kSettingControls[static_cast<size_t>(below(static_cast<int>(kSettingControls.size())))];
        engine::Object& control = app_->platform().object(path);
        const int pointer = freePointer();
        if (!control.activeInScene() || pointer < 0) return click();
        note("setting " + path);
        const engine::Vec2 at = pointIn(control);
        // Pressed and released at once, so the pointer need not enter held_.
        app_->scene().pointerDown(pointer, at);
        app_->scene().pointerUp(pointer, at);
        return "";
    }

    // A screen opened while its own close still fades out is hidden when that fade ends,
    // as fades are never cancelled; when the screen that opened it has closed meanwhile,
    // nothing is left in view and no key or pointer can bring a screen back.
    bool stranded() {
        const bool anyShown = MainMenu::Instance->shown() || LevelMenu::Instance->shown() ||
                              GameMenu::Instance->shown() || EndGameMenu::Instance->shown() ||
                              WaitMenu::Instance->shown();
        if (anyShown) {
            strandedSince_ = -1;
            return false;
        }
        const float now = app_->runtime().now;
        // A negative time means that a screen was in view at the last look. The first look without
        // one only starts the count.
        if (strandedSince_ < 0) strandedSince_ = now;
        // Measured on the app's clock, with 2 s allowed for passing gaps between screens: first
        // missed at 10.0, it is not yet stranded at 12.0 but is at 12.1.
        return now - strandedSince_ > 2;
    }

    std::string checks() {
        // Printed before the checks, so the trace also shows the state in which one of them
        // failed.
        if (trace) {
            std::cerr << "    t=" << app_->runtime().now
                      << (MainMenu::Instance->shown() ? " main" : "")
                      << (WaitMenu::Instance->shown() ? " wait" : "")
                      << (LevelMenu::Instance->shown()
                              ? " list(" + std::to_string(LevelMenu::Instance->group->opacity) +
                                    ", " + std::to_string(LevelMenu::Instance->cells().size()) +
                                    " cells)"
                              : "")
                      << (GameMenu::Instance->shown() ? " typing" : "")
                      << (EndGameMenu::Instance->shown() ? " results" : "") << '\n';
        }
        std::string broken = invariants_.check(app_->runtime());
        // The text on screen is looked at only on event numbers divisible by 97, and only when the
        // invariants hold.
        if (broken.empty() && index_ % 97 == 0) broken = reliability::checkShownText(app_->scene());
        return broken;
    }

    std::mt19937 random_;
    // Owned by the test and kept across restarts, which is how saved words reach the next app.
    engine::MemoryPrefs& prefs_;
    std::unique_ptr<HeadlessApp> app_;
    // Held pointers by id, with their last position. The map's fixed order makes a drawn position
    // pick the same pointer on a replay.
    std::map<int, engine::Vec2> held_;
    reliability::Invariants invariants_;
    std::deque<std::string> recent_;
    long index_ = 0;
    float strandedSince_ = -1;
    // The back key acts in the frame after a key too; what it does is not the key's.
    bool backHeld_ = false;
    bool backTapped_ = false;
};

// The parameter is added to the base seed, which gives each run its own sequence.
class MonkeyTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyTest, KeepsEveryInvariant) {
    // Seeds 1 to 4 by default; FQ_MONKEY_SEED=9 gives 9 to 12. Run /0 adds nothing, which is why
    // the replay line can name the failing seed itself.
    const unsigned seed =
        static_cast<unsigned>(environmentNumber("FQ_MONKEY_SEED", 1) + GetParam());
    const long events = environmentNumber("FQ_MONKEY_EVENTS", 25000);
    // Declared before the monkey, so it is destroyed after it.
    engine::MemoryPrefs prefs;
    Monkey monkey(seed, prefs);
    monkey.trace = environmentNumber("FQ_MONKEY_TRACE", 0) != 0;
    for (long i = 0; i < events; ++i) {
        const std::string broken = monkey.event(i);
        if (broken.empty()) continue;
        std::ostringstream report;
        report << "seed " << seed << ", event " << i << ": " << broken << "\nlast events:\n";
        for (const std::string& line : monkey.recent()) report << "  " << line << '\n';
        // Event i needs i + 1 events, as they count from 0. A smaller limit only ends the run
        // sooner and leaves the events before it unchanged.
        report << "replay: FQ_MONKEY_SEED=" << seed << " FQ_MONKEY_EVENTS=" << i + 1
               << " FQ_MONKEY_TRACE=1 fqtests "
                  "--gtest_filter='Monkey/MonkeyTest.KeepsEveryInvariant/0'";
        // Ends this run at its first breach.
        FAIL() << report.str();
    }
    std::cout << "monkey: seed " << seed << ", " << events << " events, " << monkey.quits
              << " quits, " << monkey.deadEnds << " restarts after no screen was left in view\n";
}

// The end is left out, so the parameters are 0 to 3. The prefix and the parameter's position form
// the name used in the replay filter.
INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyTest, ::testing::Range(0, 4));

}  // namespace
