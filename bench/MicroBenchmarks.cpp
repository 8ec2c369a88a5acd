// fqbench: the app's own operations timed in process, on the headless backend with the
// real fonts (SDL2_ttf) so that every layout has the real metrics, and the real
// preference store (SQLite, in a temporary folder). Only addWord uses the store in
// memory: its save is a committed transaction whose time is the disk's.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/ProfileStores.h"
#include "app/Scene.h"
#include "bench/seed/SeededHistory.h"
#include "content/Categories.h"
#include "content/ExamPassages.h"
#include "content/StoredKeys.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SqlitePrefs.h"
#include "engine/StoreSchema.h"
#include "engine/Utf8.h"
#include "exam/ExamHistory.h"
#include "exam/ExamScore.h"
#include "exam/ExamSheet.h"
#include "exam/StoreSteps.h"
#include "exercise/GameLoop.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/DrawListPainter.h"
#include "platform/sdl/SdlFonts.h"
#include "progress/History.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/ProgressMenu.h"
#include "screens/exam/ExamScreen.h"

namespace {

// SDL_ttf for the life of the program, and the fonts that every app below shares.
sdl::SdlFonts& fonts() {
    static const bool started = TTF_Init() == 0;
    (void)started;
    static sdl::SdlFonts faces;
    return faces;
}

enum class Store { File, Memory };

// A fresh preference file in a temporary folder.
std::string freshPrefsPath() {
    static int count = 0;
    char folder[] = "/tmp/fqbench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return "";
    return std::string(folder) + "/prefs" + std::to_string(++count) + ".sqlite";
}

// The whole app on the headless backend at 1280x720, on the main menu.
class App {
  public:
    explicit App(Store store = Store::File, const std::string& existingPath = "") {
        if (store == Store::File) {
            path_ = existingPath.empty() ? freshPrefsPath() : "";
            filePrefs_ = std::make_unique<engine::SqlitePrefs>(
                existingPath.empty() ? path_ : existingPath, exam::storeSteps());
            history_ = std::make_unique<progress::History>(*filePrefs_);
            exams_ = std::make_unique<exam::ExamHistory>(*filePrefs_);
        } else {
            history_ = std::make_unique<progress::History>();
            exams_ = std::make_unique<exam::ExamHistory>();
        }
        platform_ = std::make_unique<headless::HeadlessPlatform>(filePrefs_.get());
        progress::History::Instance = history_.get();
        exam::ExamHistory::Instance = exams_.get();
        platform_->runtime().fonts = &fonts();
        buildScene(platform_->scene());
        platform_->start();
        platform_->advance(1.0f);
    }
    headless::HeadlessPlatform& platform() { return *platform_; }
    engine::Scene& scene() { return platform_->scene(); }
    GameLoop& loop() { return *GameLoop::Instance; }

    // The typing screen of a category's level, as a tap on its cell opens it.
    void openLevel(const std::string& category, int level, const std::string& layout = "F") {
        platform_->runtime().prefs->setString(storedKeys::keyboardSelect, layout);
        MainMenu::Instance->selectLevel = category;
        loop().levelI = level;
        GameMenu::Instance->OnOpen(0);
        platform_->advance(0.5f);
    }
    // Runs frames, which frees what was destroyed.
    void settle() { platform_->advance(0.05f); }

    ~App() {
        progress::History::Instance = nullptr;
        exam::ExamHistory::Instance = nullptr;
        platform_.reset();
        exams_.reset();
        history_.reset();
        filePrefs_.reset();
        if (!path_.empty()) std::filesystem::remove_all(std::filesystem::path(path_).parent_path());
    }

  private:
    std::string path_;
    std::unique_ptr<engine::SqlitePrefs> filePrefs_;
    std::unique_ptr<headless::HeadlessPlatform> platform_;
    std::unique_ptr<progress::History> history_;
    std::unique_ptr<exam::ExamHistory> exams_;
};

std::string layoutName(int64_t index) {
    return index == 0 ? "F" : "Q";
}

// Every key is judged and measured for the history; the level's last key, which records
// it, is timed apart (BM_recordLevel).
void keyDown(benchmark::State& state, bool right) {
    App app;
    app.openLevel(categories::orta, 0);
    GameLoop& loop = app.loop();
    const std::string wrong = "§";
    for (auto _ : state) {
        // The last key of a level opens the results; reload before it.
        if (loop.judgedCount() + 1 >= static_cast<int>(loop.shownLetters().size())) {
            state.PauseTiming();
            loop.levelLoad();
            app.settle();
            state.ResumeTiming();
        }
        loop.keyDown(right ? loop.shownLetters()[static_cast<size_t>(loop.judgedCount())] : wrong);
    }
}
void BM_keyDownRight(benchmark::State& state) {
    keyDown(state, true);
}
void BM_keyDownWrong(benchmark::State& state) {
    keyDown(state, false);
}
BENCHMARK(BM_keyDownRight);
BENCHMARK(BM_keyDownWrong);

// levelLoad of a middle level of each category, in the F and the Q layout.
void BM_levelLoad(benchmark::State& state) {
    const std::string& category = categories::all[static_cast<size_t>(state.range(0))];
    state.SetLabel(category + " " + layoutName(state.range(1)));
    App app;
    GameLoop& loop = app.loop();
    if (category == categories::kelimeleriSenBelirle) {
        loop.levelDictionary.set(category, {"İnsanlık", "kalem", "Çiçek açan dallar"});
    }
    const StringList* levels = loop.levelDictionary.find(category);
    const int level = levels == nullptr ? 0 : static_cast<int>(levels->size() / 2);
    app.openLevel(category, level, layoutName(state.range(1)));
    int loads = 0;
    for (auto _ : state) {
        loop.levelI = level;
        loop.levelLoad();
        // Free the boxes of the loads before, as the frames between two loads do.
        if (++loads % 64 == 0) {
            state.PauseTiming();
            app.settle();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_levelLoad)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}});

void BM_getTextPos(benchmark::State& state) {
    App app;
    app.openLevel(categories::orta, 0);
    const int count = static_cast<int>(app.loop().shownLetters().size());
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GameMenu::Instance->getTextPos(index + 1));
        index = (index + 1) % count;
    }
}
BENCHMARK(BM_getTextPos);

// The user's own word list with range(0) words.
void storeWords(App& app, int64_t count) {
    StringList words;
    for (int64_t i = 0; i < count; ++i) words.push_back("kelime" + std::to_string(i));
    app.loop().levelDictionary.set(categories::kelimeleriSenBelirle, std::move(words));
    MainMenu::Instance->selectLevel = categories::kelimeleriSenBelirle;
}

// Opening the list: its cells made, then the frame that shows them, drawn.
void BM_levelListOpen(benchmark::State& state) {
    App app;
    storeWords(app, state.range(0));
    LevelMenu& list = *LevelMenu::Instance;
    for (auto _ : state) {
        list.OnOpen(0);
        app.platform().frame();
        benchmark::DoNotOptimize(app.scene().draw());
        state.PauseTiming();
        list.OnClose(0);
        app.settle();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_levelListOpen)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Scrolling the open list by one row (down, or back up at either end), then the frame
// that builds the row come into view and frees the one gone out of it, drawn.
void BM_levelListScroll(benchmark::State& state) {
    App app;
    storeWords(app, state.range(0));
    LevelMenu& list = *LevelMenu::Instance;
    list.OnOpen(0);
    app.settle();
    auto& scroll = *list.contentRect->parent()->get<engine::ScrollRect>();
    const auto& grid = *list.contentRect->get<engine::GridLayout>();
    const float row = grid.cellSize.y + grid.spacing.y;
    float direction = 1;
    for (auto _ : state) {
        const float before = scroll.offset;
        scroll.scrollBy(direction * row);
        if (scroll.offset == before) {
            direction = -direction;
            scroll.scrollBy(direction * row);
        }
        app.platform().frame();
        benchmark::DoNotOptimize(app.scene().draw());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_levelListScroll)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// One word added to an open list of range(0) words, with its cell and the save. The
// list is made again after every tenth of range(0) words added, so that it stays near
// its size.
void BM_addWord(benchmark::State& state) {
    App app(Store::Memory);
    LevelMenu& list = *LevelMenu::Instance;
    const int64_t size = state.range(0);
    const auto makeList = [&] {
        list.OnClose(0);
        app.settle();
        storeWords(app, size);
        list.OnOpen(0);
        app.settle();
    };
    makeList();
    int64_t added = 0;
    for (auto _ : state) {
        list.addWord("kalem");
        if (++added % std::max<int64_t>(1, size / 10) == 0) {
            state.PauseTiming();
            makeList();
            state.ResumeTiming();
        }
    }
    state.SetComplexityN(size);
}
BENCHMARK(BM_addWord)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();

// A played level of 50 keys, one in ten of them wrong, typed in layout.
progress::PlayedLevel playedLevel(int number, char layout) {
    static const std::string letters[] = {"A", "K", "Ş", "E", "M", "L", "İ", "Y", "U", "T"};
    progress::PlayedLevel level;
    level.category = categories::all[static_cast<size_t>(number) % 7];
    level.levelI = number % 12;
    level.layout = layout;
    level.finishedAt = 1'800'000'000 + number * 600;
    for (int i = 0; i < 50; ++i) {
        const std::string& expected = letters[(i * 7 + number) % 10];
        const bool wrong = (i + number) % 10 == 0;
        level.keys.push_back({expected, wrong ? letters[(i + 1) % 10] : expected, 0.3f});
        level.right += wrong ? 0 : 1;
    }
    level.total = 50;
    level.seconds = 0.3f * 49;
    return level;
}

// A history of range(0) levels (50 keys each) in memory.
void fillHistory(progress::History& history, int64_t levels) {
    std::vector<progress::PlayedLevel> batch;
    for (int64_t i = 0; i < levels; ++i) {
        batch.push_back(playedLevel(static_cast<int>(i), i % 3 == 0 ? 'Q' : 'F'));
        if (batch.size() == 1000 || i + 1 == levels) {
            history.recordAll(batch);
            batch.clear();
        }
    }
}

// A preference file holding a history of levels as fqseed writes it (30 days of the
// catalogue's levels), written once for the run and kept for every benchmark that reads it.
const std::string& historyFile(int64_t levels) {
    static struct Files {
        std::map<int64_t, std::string> paths;
        ~Files() {
            for (const auto& [levels, path] : paths)
                std::filesystem::remove_all(std::filesystem::path(path).parent_path());
        }
    } files;
    std::string& path = files.paths[levels];
    if (path.empty()) {
        path = freshPrefsPath();
        seed::seedHistory(path, static_cast<long>(levels), 30);
    }
    return path;
}

// Recording one finished level of 50 keys in a history of range(1) levels: the level, its
// keys and the running sums per key and per confusion, in one transaction; in memory
// (range(0) 0), or in the preference file with its committed write (range(0) 1).
void BM_recordLevel(benchmark::State& state) {
    std::unique_ptr<engine::SqlitePrefs> prefs;
    std::string path;
    if (state.range(0) == 1) {
        path = freshPrefsPath();
        prefs = std::make_unique<engine::SqlitePrefs>(path, exam::storeSteps());
    }
    {
        auto history = prefs ? std::make_unique<progress::History>(*prefs)
                             : std::make_unique<progress::History>();
        state.SetLabel(prefs ? "file" : "memory");
        fillHistory(*history, state.range(1));
        int number = 0;
        for (auto _ : state) history->record(playedLevel(++number, 'F'));
    }
    prefs.reset();
    if (!path.empty()) std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_recordLevel)->ArgsProduct({{0, 1}, {0, 10000}})->Unit(benchmark::kMicrosecond);

// Recording one finished level of 50 keys, commit included, into a file of range(0)
// levels made by fqseed.
void BM_recordLevelSeeded(benchmark::State& state) {
    engine::SqlitePrefs prefs(historyFile(state.range(0)), exam::storeSteps());
    progress::History history(prefs);
    int number = 0;
    for (auto _ : state) history.record(playedLevel(++number, 'F'));
}
BENCHMARK(BM_recordLevelSeeded)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// The first start of the version that adds the history's schema step range(1) (5: the
// chart's sums, 6: the stars) over a file of range(0) levels made by fqseed: the step's
// tables made and filled in its transaction. Each round takes the step back first.
void BM_historyFill(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open(historyFile(state.range(0)).c_str(), &db);
    const int version = static_cast<int>(state.range(1));
    engine::Migration step{0, ""};
    for (const engine::Migration& migration : progress::History::migrations())
        if (migration.version == version) step = migration;
    const char* back =
        version == 5 ? "DROP TABLE levelQuarter; DROP TABLE levelRun" : "DROP TABLE levelStars";
    for (auto _ : state) {
        state.PauseTiming();
        engine::store::exec(db, "BEGIN IMMEDIATE");
        engine::store::exec(db, back);
        state.ResumeTiming();
        if (!engine::store::exec(db, step.sql) || !step.fill(db))
            state.SkipWithError("the step failed");
        state.PauseTiming();
        engine::store::exec(db, "ROLLBACK");
        state.ResumeTiming();
    }
    sqlite3_close(db);
}
BENCHMARK(BM_historyFill)->ArgsProduct({{100000, 1000000}, {5, 6}})->Unit(benchmark::kMillisecond);

// Opening the progress screen over a history of range(0) levels: its chart, heat map,
// confusions and totals read and made, then the frame that shows them, drawn.
void BM_progressOpen(benchmark::State& state) {
    App app;
    fillHistory(*progress::History::Instance, state.range(0));
    ProgressMenu& menu = *ProgressMenu::Instance;
    for (auto _ : state) {
        menu.OnOpen(0);
        app.platform().frame();
        benchmark::DoNotOptimize(app.scene().draw());
        state.PauseTiming();
        menu.OnClose(0);
        app.platform().advance(0.3f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_progressOpen)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// Opening the progress screen, from the press to its frame drawn, over a file of range(0)
// levels made by fqseed; then the chart by level, the other reading, also from its press.
void progressOpenSeeded(benchmark::State& state, progress::ChartBy by) {
    App app(Store::File, historyFile(state.range(0)));
    ProgressMenu& menu = *ProgressMenu::Instance;
    menu.OnClickChartBy(by);
    for (auto _ : state) {
        menu.OnClickOpen();
        app.platform().frame();
        benchmark::DoNotOptimize(app.scene().draw());
        state.PauseTiming();
        menu.OnClickClose();
        app.platform().advance(0.3f);
        state.ResumeTiming();
    }
}
void BM_progressOpenSeeded(benchmark::State& state) {
    progressOpenSeeded(state, progress::ChartBy::Day);
}
void BM_progressByLevelSeeded(benchmark::State& state) {
    progressOpenSeeded(state, progress::ChartBy::Level);
}
BENCHMARK(BM_progressOpenSeeded)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_progressByLevelSeeded)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// Every figure the history gives a screen, from a history of range(0) levels in the file:
// the per-key figures and the confusions (read from their running sums), the totals and
// both charts (read from the levels).
void BM_historyFigures(benchmark::State& state) {
    const std::string path = freshPrefsPath();
    {
        engine::SqlitePrefs prefs(path, exam::storeSteps());
        progress::History history(prefs);
        fillHistory(history, state.range(0));
        for (auto _ : state) {
            benchmark::DoNotOptimize(history.keyStats('F'));
            benchmark::DoNotOptimize(history.confusions('F', 10));
            benchmark::DoNotOptimize(history.totals());
            benchmark::DoNotOptimize(history.chart(progress::ChartBy::Day, ""));
            benchmark::DoNotOptimize(history.chart(progress::ChartBy::Level, ""));
        }
    }
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_historyFigures)->Arg(10000)->Unit(benchmark::kMillisecond);

// The key figures as the main menu's weak-key card reads them at start, both layouts, by a
// history new to the run over a file of range(0) levels: its first read.
void BM_firstKeyFigures(benchmark::State& state) {
    engine::SqlitePrefs prefs(historyFile(state.range(0)), exam::storeSteps());
    for (auto _ : state) {
        progress::History history(prefs);
        benchmark::DoNotOptimize(history.keyStats('F'));
        benchmark::DoNotOptimize(history.keyStats('Q'));
    }
}
BENCHMARK(BM_firstKeyFigures)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A change of profile on the main menu: the store and the history in use given up (their
// last save), the other profile's file opened with its history, the screens brought to
// it, and the frame that shows them drawn; each profile's file holds range(0) levels.
void BM_profileSwitch(benchmark::State& state) {
    const std::string first = historyFile(state.range(0));
    const std::string second =
        (std::filesystem::path(first).parent_path() / "second.sqlite").string();
    std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
    const auto open = [](const std::string& path) -> std::unique_ptr<engine::Prefs> {
        return std::make_unique<engine::SqlitePrefs>(path, exam::storeSteps());
    };
    std::unique_ptr<engine::Prefs> store = open(first);
    headless::HeadlessPlatform platform(store.get());
    platform.runtime().fonts = &fonts();
    {
        app::ProfileStores stores(platform.runtime(), open);
        stores.use(std::move(store));
        buildScene(platform.scene());
        platform.start();
        platform.advance(1.0f);
        bool toSecond = true;
        for (auto _ : state) {
            stores.change(toSecond ? second : first);
            platform.frame();
            benchmark::DoNotOptimize(platform.scene().draw());
            toSecond = !toSecond;
        }
    }
    std::filesystem::remove(second);
}
BENCHMARK(BM_profileSwitch)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

// One frame of the typing screen as the SDL backend makes it: the scene's frame, its
// draw list, and the list painted with SDL's software renderer into a 1280x720 surface.
void BM_frame(benchmark::State& state) {
    App app;
    app.openLevel(categories::orta, 0);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        sdl::DrawListPainter painter(*renderer, fonts());
        for (auto _ : state) {
            app.platform().frame();
            const engine::DrawList list = app.scene().draw();
            painter.paint(list);
            SDL_RenderFlush(renderer);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_frame)->Unit(benchmark::kMicrosecond);

// The exam's result sheet made and handed over (to the headless backend, which keeps it in
// memory): a 10-minute contest exam with forty wrong words, the fonts embedded.
void BM_resultSheet(benchmark::State& state) {
    headless::HeadlessPlatform platform;
    exam::FinishedExam finished;
    finished.finishedAt = 1798817400;
    finished.passageTitle = "Kış tatilinde köyümüz";
    finished.rules = {10, 50, exam::AgeGroup::from17To20};
    finished.secondsTaken = 600;
    finished.score = {2650, 40, 10, 65, 13, 1.5, exam::Verdict::tooSlow, {}};
    for (int wordI = 0; wordI < 40; ++wordI) {
        finished.score.wrongWords.push_back({"çiçeklerı" + std::to_string(wordI), "çiçekleri"});
    }
    for (auto _ : state) {
        const exam::SheetWritten written = exam::writeSheet(finished, "Gülşen Işık Çağlar");
        if (!written.ok) {
            state.SkipWithError(written.error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_resultSheet)->Unit(benchmark::kMillisecond);

// A key on the exam screen, as the typing screen's keyDown is timed: the character judged,
// the passage's view and the typed text's last lines laid out and marked.
void BM_examKeyDown(benchmark::State& state) {
    App app;
    ExamScreen& screen = *ExamScreen::Instance;
    const auto open = [&] {
        screen.begin({10, 50, exam::AgeGroup::none}, 0);
        screen.OnOpen(0);
        app.settle();
    };
    open();
    std::vector<std::string> units = engine::utf8::units(screen.run().text);
    size_t next = 0;
    for (auto _ : state) {
        // The last character ends the test; open it again before it.
        if (next + 1 >= units.size()) {
            state.PauseTiming();
            open();
            next = 0;
            state.ResumeTiming();
        }
        screen.keyDown(units[next++]);
    }
}
BENCHMARK(BM_examKeyDown)->Unit(benchmark::kMicrosecond);

// Scoring a 10-minute test of 3,000 characters with a wrong letter every 60 characters,
// against a run of passages long enough for the fastest typist.
void BM_scoreExam(benchmark::State& state) {
    std::string passage;
    while (passage.size() < 10'000) {
        for (const content::ExamPassage& text : content::examPassages()) {
            if (!passage.empty()) passage += ' ';
            passage += text.text;
        }
    }
    std::vector<std::string> units = engine::utf8::units(passage);
    std::string typed;
    for (size_t i = 0; i < 3000 && i < units.size(); ++i) {
        typed += i % 60 == 30 && units[i] != " " ? "x" : units[i];
    }
    const exam::ExamRules rules{10, 50, exam::AgeGroup::none};
    for (auto _ : state) {
        benchmark::DoNotOptimize(exam::scoreExam(passage, typed, rules, 600, false));
    }
}
BENCHMARK(BM_scoreExam)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
