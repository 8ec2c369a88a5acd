#pragma once

// The whole app as the program runs it with profiles: the list of profiles beside a
// preference file in a folder of the test's own, each profile's real store and history,
// and the start that offers the list, or opens the profile named as --profile does.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/ProfileStores.h"
#include "engine/SqlitePrefs.h"
#include "exam/StoreSteps.h"
#include "profiles/Profiles.h"
#include "screens/ProfileMenu.h"
#include "tests/support/AppFixture.h"
#include "tests/support/QuickStoreWaits.h"
#include "tests/support/TempFolder.h"

class ProfilesFixture : public AppFixture {
  protected:
    TempFolder folder{"fqprofiles"};
    std::unique_ptr<app::ProfileStores> stores;
    std::optional<profiles::Profiles> service;

    void SetUp() override { startProfiles(); }
    void TearDown() override {
        stopProfiles();
        AppFixture::TearDown();
    }

    std::string firstFile() const { return (folder / "prefs.sqlite").string(); }

    static std::unique_ptr<engine::Prefs> openStore(const std::string& path) {
        return std::make_unique<engine::SqlitePrefs>(
            path, exam::storeSteps(), engine::SqlitePrefs::Access::Write,
            engine::SqlitePrefs::NewFile::MakeWhenAsked, kQuickStoreWaits);
    }

    // A start as the program's: named, as --profile NAME, or offering the list.
    void startProfiles(const std::string& named = "") {
        stopProfiles();
        profiles::ProfileList list = profiles::ProfileList::load(firstFile());
        if (!named.empty()) {
            ASSERT_EQ(list.useNamed(named), profiles::NameProblem::none);
        }
        std::unique_ptr<engine::Prefs> store = openStore(list.pathOf(list.current()));
        app = std::make_unique<headless::HeadlessPlatform>(store.get());
        stores = std::make_unique<app::ProfileStores>(app->runtime(), &openStore);
        stores->use(std::move(store));
        service.emplace(std::move(list), [this](const std::string& path) { stores->change(path); });
        service->askAtStart = named.empty();
        profiles::Profiles::Instance = &*service;
        buildScene(app->scene());
        app->start();
        app->advance(0.5f);
    }

    // The window closes: the last save, then the scene and the stores go.
    void stopProfiles() {
        if (stores) stores->saveBeforeExit();
        profiles::Profiles::Instance = nullptr;
        service.reset();
        stores.reset();
        app.reset();
    }

    ProfileMenu& profileMenu() { return *ProfileMenu::Instance; }
    std::string shownName(size_t cell) {
        return profileMenu()
            .cells()
            .at(cell)
            ->findChild("profileName")
            ->get<engine::Label>()
            ->text();
    }
    // Adds a profile through the list, typing its name on the physical keyboard.
    void addProfile(const std::string& name) {
        if (!profileMenu().shown()) {
            app->tap("TopMenu/MainMenu/profileButton");
            app->advance(0.5f);
        }
        app->tap("TopMenu/ProfileMenu/addProfileButton");
        app->advance(0.1f);
        app->type(name + "\r");
        app->advance(0.5f);
    }
};
