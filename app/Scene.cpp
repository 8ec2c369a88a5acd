#include "app/Scene.h"

#include <string>
#include <utility>
#include <vector>

#include "ads/InterstitialAds.h"
#include "ads/VideoAds.h"
#include "app/NoticeToast.h"
#include "app/scene/Elements.h"
#include "app/scene/KeyboardScene.h"
#include "app/scene/Screens.h"
#include "content/CategoryTable.h"
#include "engine/KeyboardFocus.h"
#include "engine/Scene.h"
#include "exercise/GameLoop.h"
#include "screens/GameMenu.h"
#include "screens/ProfileMenu.h"
#include "screens/Theme.h"
#include "screens/TopMenu.h"
#include "screens/settings/ClassPanel.h"
#include "screens/voice/Guide.h"

using engine::Object;
using engine::UiRect;

void buildScene(engine::Scene& scene) {
    using namespace sceneParts;
    scene.background = theme::background;
    // Letters smaller than this are hard to read on a phone held at arm's length.
    scene.minimumTextSize = theme::minimumTextSize;
    Object& root = scene.root();
    auto& scaler = root.add<engine::UiScaler>();
    scaler.designResolution = {theme::designWidth, theme::designHeight};
    scaler.tallDesignResolution = {theme::tallDesignWidth, theme::tallDesignHeight};

    Object& top = addBox(root, "TopMenu", UiRect().stretch());
    auto& topMenu = top.add<TopMenu>();
    auto& notices = top.add<NoticeToast>();
    // The keys that drive the screens leave alone what the physical keyboard types for
    // the exercise, the results and the word entry.
    auto& focus = top.add<engine::KeyboardFocus>();
    focus.appTakes = [](const std::string& unit) {
        return GameLoop::Instance->takesTyped(unit) || ProfileMenu::Instance->takesTyped(unit) ||
               (ClassPanel::Instance != nullptr && ClassPanel::Instance->takesTyped(unit));
    };
    // The spoken guide names each control the ring comes to.
    focus.onFocusMoved = [](engine::Object& control) { voice::sayControl(control); };
    scene.focusRing = {theme::accent, 4, 6};
    addImage(top, "background", UiRect().stretch(), theme::background, 0).raycastTarget = false;

    buildMainMenu(top, scaler);
    buildLevelMenu(top);
    buildGameMenu(top);
    buildEndGameMenu(top);
    buildWaitMenu(top);
    // The progress chart steps through every category by its name.
    std::vector<std::pair<std::string, std::string>> chartCategories;
    for (const categories::Category& row : categories::table()) {
        chartCategories.emplace_back(row.key, row.card.title);
    }
    buildProgressExams(buildProgressMenu(top, chartCategories));
    buildSettingsMenu(top);
    buildProfileMenu(top);
    buildExamMenu(top);
    buildExamScreen(top);
    buildExamResults(top);

    // Every screen but the main menu starts switched off; TopMenu switches them on when
    // it is created, so that each registers its Instance, and each hides itself again on
    // its first frame.
    for (const char* name :
         {"LevelMenu", "GameMenu", "EndGameMenu", "WaitMenu", "ProgressMenu", "SettingsMenu",
          "ProfileMenu", "ExamMenu", "ExamScreen", "ExamResults"}) {
        Object* screen = top.findChild(name);
        screen->setActive(false);
        topMenu.menuList.push_back(screen);
    }

    addBox(top, "GameLoop", UiRect()).add<GameLoop>();
    sceneParts::buildFingerFollower(top, *top.findChild("GameMenu")->get<GameMenu>());
    addBox(top, "InterstitialAds", UiRect()).add<InterstitialAds>();
    addBox(top, "VideoAds", UiRect()).add<VideoAds>();

    buildNoticeToast(top, notices);
}
