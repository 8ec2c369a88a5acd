// fqtwocopies: two copies of the app (two fqdriver processes) on one preference file, as
// two windows are. Words added and deleted and settings changed in either, in turns and
// at the same time, must all be in the file, each copy's list must follow the other's
// changes, and a third start must show what a person would expect.
//
//   fqtwocopies --driver PATH

#include <signal.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "content/StoredWordList.h"
#include "tests/reliability/DriverProcess.h"

namespace fs = std::filesystem;
using reliability::DriverProcess;

namespace {

void expect(bool condition, const std::string& what) {
    reliability::expect(condition, "fqtwocopies: " + what);
}

void expectDone(const std::string& answer, const std::string& stored, const std::string& what) {
    expect(answer == "done\t" + stored, what + ": expected done\t" + stored + ", got " + answer);
}

const std::string kWords = storedKeys::ownWords;

void inTurns(const std::string& driver, const fs::path& folder) {
    const std::string prefs = (folder / "turns" / "prefs.sqlite").string();
    {
        DriverProcess first(driver, prefs, folder / "first.err");
        first.send("add elma");
    }
    // Both windows show the list with "elma".
    DriverProcess a(driver, prefs, folder / "a.err");
    DriverProcess b(driver, prefs, folder / "b.err");
    expect(b.startState()[0] == "state\t" + kWords + "\t1\telma", "b starts with elma");

    expectDone(a.send("add kalem"), kWords + "\telma|kalem", "a adds kalem");
    expectDone(b.send("add su"), kWords + "\telma|kalem|su", "b adds su and keeps kalem");
    expectDone(a.send("delete 0"), kWords + "\tkalem|su", "a deletes elma and keeps su");
    expectDone(b.send("layout Q"), "KeyboardSelect\tQ", "b chooses the Q layout");
    expectDone(a.send("physical"), "KeyboardSecondSelect\tF", "a flips the physical layout");
    expectDone(b.send("add ev"), kWords + "\tkalem|su|ev", "b adds ev");
    expectDone(a.send("otg"), "KeyboardSelectOTG\tOTG", "a turns physical-keyboard mode on");
    expectDone(b.send("delete 1"), kWords + "\tkalem|ev", "b deletes su");
    // A's list shows b's changes without a change of a's own.
    a.tell("frame");
    a.tell("words");
    expect(a.line() == "words\tkalem|ev\t2", "a's list follows b's words");
    b.tell("frame");
    b.tell("state");
    std::vector<std::string> state;
    for (int i = 0; i < 4; ++i) state.push_back(b.line());
    expect(state[3] == "state\tKeyboardSelectOTG\t1\tOTG", "b reads a's setting: " + state[3]);
    for (DriverProcess* copy : {&a, &b}) {
        const std::string errors = copy->finish();
        expect(errors.find("notice:") == std::string::npos, "no notice, got " + errors);
    }

    DriverProcess third(driver, prefs, folder / "third.err");
    const std::vector<std::string> expected = {
        "state\t" + kWords + "\t1\tkalem|ev",
        "state\tKeyboardSelect\t1\tQ",
        "state\tKeyboardSecondSelect\t1\tF",
        "state\tKeyboardSelectOTG\t1\tOTG",
    };
    for (size_t i = 0; i < expected.size(); ++i)
        expect(third.startState()[i] == expected[i],
               "a third start shows " + expected[i] + ", shows " + third.startState()[i]);
}

void atOnce(const std::string& driver, const fs::path& folder) {
    const std::string prefs = (folder / "together" / "prefs.sqlite").string();
    const std::vector<std::string> shared = {"--shared"};
    DriverProcess a(driver, prefs, folder / "a2.err", {}, shared);
    DriverProcess b(driver, prefs, folder / "b2.err", {}, shared);
    // Every command is sent at once, so the two write whenever they get to it.
    constexpr int kEach = 40;
    for (int i = 0; i < kEach; ++i) {
        a.tell("add a" + std::to_string(i));
        b.tell("add b" + std::to_string(i));
    }
    a.tell("delete 0");
    b.tell("delete 0");
    for (DriverProcess* copy : {&a, &b}) {
        for (int i = 0; i < 2 * (kEach + 1); ++i) {
            const std::string line = copy->line();
            expect(line.rfind("begin", 0) == 0 || line.rfind("done", 0) == 0,
                   "every change is saved, got " + line);
        }
        copy->finish();
    }
    DriverProcess third(driver, prefs, folder / "third2.err");
    const std::string& words = third.startState()[0];
    const StringList stored = splitStoredWords(words.substr(words.rfind('\t') + 1));
    const std::set<std::string> distinct(stored.begin(), stored.end());
    expect(stored.size() == 2 * kEach - 2 && distinct.size() == stored.size(),
           "all words but the two deleted are stored once each: " + words);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string driver = reliability::driverProgram(argc, argv, "fqtwocopies");
    ::signal(SIGPIPE, SIG_IGN);
    const fs::path folder =
        fs::temp_directory_path() / ("fqtwocopies-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    inTurns(driver, folder);
    atOnce(driver, folder);
    fs::remove_all(folder);
    std::cout << "fqtwocopies: " << reliability::failures << " checks failed\n";
    return reliability::failures == 0 ? 0 : 1;
}
