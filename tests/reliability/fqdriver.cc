// fqdriver: the app's scene on the headless backend with a real preference file, for
// the tests that kill it or take its store away. It changes the own words and the
// keyboard settings through the app's own operations and reports on stdout, one line
// each, flushed at once:
//   state <TAB> key <TAB> present (0 or 1) <TAB> value   what the app holds at start
//   begin <TAB> key <TAB> value                          a change is about to be made
//   done <TAB> key <TAB> value                           it is committed to the file
//   unsaved <TAB> key <TAB> value                        it is held in memory only
// Notices for the user go to stderr as "notice: ...", as the app writes them.
//
//   fqdriver --prefs PATH [--seed N] [--changes N]   random changes (until killed)
//   ... [--migrate N]   opens the file with schema steps 2 .. N + 1 (see testMigrations)
//   ... [--shared]      other copies change the file at the same time: a change may take
//                       in theirs, and done then reports the value stored, not the one
//                       told by begin
//   fqdriver --prefs PATH --script                   changes read from stdin:
//       add WORD | delete INDEX | layout F|Q | otg | physical | state | frame | words | quit
//   where words reports what the app shows of its own words (not what the file holds):
//   words <TAB> the list as it would be stored <TAB> the level list's cells

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "content/Categories.h"
#include "content/StoredKeys.h"
#include "content/StoredWordList.h"
#include "engine/Runtime.h"
#include "engine/SqlitePrefs.h"
#include "exercise/GameLoop.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "tests/reliability/ReliabilityApp.h"

namespace {

const std::string kWordsKey = std::string(categories::kelimeleriSenBelirle) + "keep";
const std::vector<std::string> kKeys = {kWordsKey, storedKeys::keyboardSelect,
                                        storedKeys::keyboardSecondSelect,
                                        storedKeys::keyboardSelectOTG};

void report(const std::string& line) {
    const std::string text = line + "\n";
    // Straight to the descriptor: a line is either wholly in the pipe or not at all.
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) std::exit(3);
}

class Driver {
  public:
    Driver(engine::SqlitePrefs& prefs, bool shared)
        : prefs_(prefs), app_(prefs, true, true), shared_(shared) {
        app_.choose(categories::kelimeleriSenBelirle);
        for (const std::string& key : kKeys) {
            report("state\t" + key + "\t" + (prefs_.hasKey(key) ? "1" : "0") + "\t" +
                   prefs_.getString(key));
        }
    }

    StringList& words() {
        return GameLoop::Instance->levelDictionary.at(categories::kelimeleriSenBelirle);
    }

    // Each change starts with a frame, in which the app takes in what another copy of it
    // changed, so that the value it will store can be told beforehand.
    bool add(const std::string& word) {
        frame();
        StringList after = words();
        after.push_back(word);
        return change(kWordsKey, joinStoredWords(after), [&] { app_.saveWord(word); });
    }
    bool remove(int index) {
        frame();
        if (index < 0 || index >= static_cast<int>(words().size())) return true;
        StringList after = words();
        after.erase(after.begin() + index);
        return change(kWordsKey, joinStoredWords(after),
                      [&] { LevelMenu::Instance->deleteWord(index); });
    }
    bool layout(const std::string& chosen) {
        return change(storedKeys::keyboardSelect, chosen,
                      [&] { GameMenu::Instance->OnClickKeyboardSelect(chosen); });
    }
    bool otg() {
        const std::string next =
            prefs_.getString(storedKeys::keyboardSelectOTG) == "OTG" ? "" : "OTG";
        return change(storedKeys::keyboardSelectOTG, next,
                      [] { GameMenu::Instance->OnClickOTG(); });
    }
    bool physical() {
        const std::string next =
            prefs_.getString(storedKeys::keyboardSecondSelect) == "F" ? "Q" : "F";
        return change(storedKeys::keyboardSecondSelect, next,
                      [] { GameMenu::Instance->OnClickKeyboardSecondSelect(""); });
    }
    void shown() {
        report("words\t" + joinStoredWords(words()) + "\t" +
               std::to_string(LevelMenu::Instance->cells().size()));
    }
    void state() {
        for (const std::string& key : kKeys)
            report("state\t" + key + "\t1\t" + prefs_.getString(key));
    }
    void frame() { app_.step(1.0f / 60); }

  private:
    template <typename Operation>
    bool change(const std::string& key, const std::string& value, Operation operation) {
        report("begin\t" + key + "\t" + value);
        operation();
        frame();
        const std::string held =
            key == kWordsKey ? joinStoredWords(words()) : prefs_.getString(key);
        if (held != value && !shared_) {
            report("error\t" + key + "\tthe app holds " + held);
            std::exit(4);
        }
        report((prefs_.unsavedCount() == 0 ? "done\t" : "unsaved\t") + key + "\t" + held);
        return prefs_.unsavedCount() == 0;
    }

    engine::SqlitePrefs& prefs_;
    reliability::HeadlessApp app_;
    bool shared_ = false;
};

// Schema steps for the kill test: step v drops step v - 1's table and fills its own with
// enough rows that a kill often lands inside it. After a kill the file must hold exactly
// the table of its user_version, whole.
std::vector<engine::Migration> testMigrations(int count) {
    std::vector<engine::Migration> steps;
    for (int version = 2; version < count + 2; ++version) {
        const std::string table = "step" + std::to_string(version);
        steps.push_back({version, "DROP TABLE IF EXISTS step" + std::to_string(version - 1) +
                                      "; CREATE TABLE " + table +
                                      " (n INTEGER PRIMARY KEY, text TEXT NOT NULL);"
                                      "WITH RECURSIVE counter(i) AS (SELECT 1 UNION ALL SELECT "
                                      "i + 1 FROM counter WHERE i < 20000) INSERT INTO " +
                                      table + " SELECT i, hex(randomblob(24)) FROM counter"});
    }
    return steps;
}

std::string randomWord(std::mt19937& random) {
    static const std::string letters = "abcdefghijklmnoprstuvyzABCDEFGHIJKLMNOPRSTUVYZ0123456789 ";
    std::string word;
    const int length = std::uniform_int_distribution<int>(1, 24)(random);
    for (int i = 0; i < length; ++i) {
        word += letters[std::uniform_int_distribution<size_t>(0, letters.size() - 1)(random)];
    }
    // Turkish letters too, as two-byte units in the stored value.
    if (length % 3 == 0) word += "ğüşİıöç";
    // The list saves no word of spaces only.
    if (word.find_first_not_of(' ') == std::string::npos) word += "x";
    return word;
}

void randomChanges(Driver& driver, unsigned seed, long changes) {
    std::mt19937 random(seed);
    for (long i = 0; changes < 0 || i < changes; ++i) {
        const int count = static_cast<int>(driver.words().size());
        const int roll = std::uniform_int_distribution<int>(0, 99)(random);
        if (roll < (count > 150 ? 40 : 65)) {
            driver.add(randomWord(random));
        } else if (roll < 80) {
            driver.remove(std::uniform_int_distribution<int>(0, std::max(0, count - 1))(random));
        } else if (roll < 88) {
            driver.layout(roll % 2 == 0 ? "F" : "Q");
        } else if (roll < 94) {
            driver.otg();
        } else {
            driver.physical();
        }
    }
}

void script(Driver& driver) {
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::string command = line.substr(0, line.find(' '));
        const std::string argument =
            line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
        if (command == "add") driver.add(argument);
        if (command == "delete") driver.remove(std::atoi(argument.c_str()));
        if (command == "layout") driver.layout(argument);
        if (command == "otg") driver.otg();
        if (command == "physical") driver.physical();
        if (command == "state") driver.state();
        if (command == "words") driver.shown();
        if (command == "frame") driver.frame();
        if (command == "quit") return;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    unsigned seed = 1;
    long changes = -1;
    bool scripted = false;
    int migrations = 0;
    bool shared = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--prefs" && i + 1 < argc) path = argv[++i];
        if (argument == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        if (argument == "--changes" && i + 1 < argc) changes = std::strtol(argv[++i], nullptr, 10);
        if (argument == "--script") scripted = true;
        if (argument == "--shared") shared = true;
        if (argument == "--migrate" && i + 1 < argc) migrations = std::atoi(argv[++i]);
    }
    if (path.empty()) {
        std::cerr << "usage: fqdriver --prefs PATH [--seed N] [--changes N] [--script]\n";
        return 2;
    }
    // Notices of the opening come before the app's runtime exists, as in main().
    engine::Runtime opening;
    engine::Runtime::Current current(opening);
    opening.noticeSink = [](const std::string& message) {
        std::cerr << "notice: " << message << '\n';
    };
    engine::SqlitePrefs prefs(path, testMigrations(migrations));
    Driver driver(prefs, shared);
    if (scripted) {
        script(driver);
    } else {
        randomChanges(driver, seed, changes);
    }
    return 0;
}
