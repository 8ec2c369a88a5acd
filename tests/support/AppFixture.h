#pragma once

// The whole app on the headless backend: the real scene, the real screens, a clock the
// test moves, and the preference store and the history in memory (kept across a restart).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Scene.h"
#include "engine/Runtime.h"
#include "engine/Utf8.h"
#include "exercise/GameLoop.h"
#include "keyboard/buttonCell.h"
#include "platform/headless/HeadlessPlatform.h"
#include "progress/History.h"
#include "screens/EndGameMenu.h"
#include "screens/GameMenu.h"
#include "screens/LevelMenu.h"
#include "screens/MainMenu.h"
#include "screens/WaitMenu.h"
#include "screens/levelCell.h"

class AppFixture : public ::testing::Test {
  protected:
    engine::MemoryPrefs prefs;
    progress::History history;
    std::unique_ptr<headless::HeadlessPlatform> app;

    void SetUp() override { start(); }
    void TearDown() override {
        app.reset();
        progress::History::Instance = nullptr;
    }

    void start(bool development = false) {
        app.reset();
        app = std::make_unique<headless::HeadlessPlatform>(&prefs);
        progress::History::Instance = &history;
        app->runtime().development = development;
        buildScene(app->scene());
        app->start();
    }

    engine::Runtime& rt() { return app->runtime(); }
    GameLoop& loop() { return *GameLoop::Instance; }
    GameMenu& game() { return *GameMenu::Instance; }
    LevelMenu& list() { return *LevelMenu::Instance; }
    EndGameMenu& results() { return *EndGameMenu::Instance; }
    std::string shownText() { return game().mainText->text(); }

    // Chooses a category on the main menu and waits until the level list is in view.
    void choose(const std::string& category) {
        app->tap("TopMenu/MainMenu/" + category);
        app->advance(2.0f);
    }

    // Chooses a category and opens the level at index (the cell numbered index + 1).
    void play(const std::string& category, int index) {
        choose(category);
        if (category != "alistirma") {
            ASSERT_LT(index, static_cast<int>(list().cells().size()));
            tapObject(list().cells()[static_cast<size_t>(index)]->object());
        }
        app->advance(0.5f);
    }

    void tapObject(engine::Object& object, int pointer = 0) {
        pointerDown(object, pointer);
        pointerUp(object, pointer);
    }
    void pointerDown(engine::Object& object, int pointer = 0) {
        app->scene().arrange();
        const engine::Rect box = app->scene().windowRect(object);
        app->scene().pointerDown(pointer, {box.x + box.w / 2, box.y + box.h / 2});
    }
    void pointerUp(engine::Object& object, int pointer = 0) {
        app->scene().arrange();
        const engine::Rect box = app->scene().windowRect(object);
        app->scene().pointerUp(pointer, {box.x + box.w / 2, box.y + box.h / 2});
    }

    // The visible key cell that now sends key, or null.
    buttonCell* keyCell(const std::string& key) {
        for (buttonCell* cell : game().buttonCellList) {
            if (cell->key == key && cell->object().activeInScene()) return cell;
        }
        return nullptr;
    }
    // Presses and releases the on-screen key for each unit of text.
    void typeOnScreen(const std::string& text) {
        for (const std::string& unit : engine::utf8::units(text)) pressKey(unit);
    }
    void pressKey(const std::string& key) {
        buttonCell* cell = keyCell(key);
        ASSERT_NE(cell, nullptr) << "no visible key for '" << key << "'";
        tapObject(cell->object());
    }
    // Judges text directly, as keys from any source would arrive.
    void judge(const std::string& text) {
        for (const std::string& unit : engine::utf8::units(text)) loop().keyDownParent(unit);
    }
    // The characters the level in progress judged, as given (after any mapping).
    std::string judgedGiven() {
        std::string given;
        for (const auto& key : loop().measuredLevel().keys) given += key.given;
        return given;
    }
    int logCount(const std::string& line) {
        int count = 0;
        for (const auto& entry : rt().logLines()) count += entry.text == line ? 1 : 0;
        return count;
    }
};
