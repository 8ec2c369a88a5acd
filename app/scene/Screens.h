#pragma once

// The builders of the scene's screens, each under TopMenu; buildScene calls them in the
// order of the screens in the tree.

#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/Ui.h"

class NoticeToast;

namespace sceneParts {

void buildMainMenu(engine::Object& top, engine::UiScaler& scaler);
void buildLevelMenu(engine::Object& top);
void buildGameMenu(engine::Object& top);
void buildEndGameMenu(engine::Object& top);
void buildWaitMenu(engine::Object& top);
// The progress screen, with the chart's categories as (key, title).
engine::Object& buildProgressMenu(
    engine::Object& top, const std::vector<std::pair<std::string, std::string>>& categories);
// The settings screen, a row for each setting.
void buildSettingsMenu(engine::Object& top);
// The class panel on the settings screen and the button in its bar that opens it.
void buildClassPanel(engine::Object& settingsScreen);
// The list of profiles; it wires the main menu's profile button.
void buildProfileMenu(engine::Object& top);
// The exams: the menu, the test screen and the results.
void buildExamMenu(engine::Object& top);
void buildExamScreen(engine::Object& top);
void buildExamResults(engine::Object& top);
// The exams' button and panel on the progress screen.
void buildProgressExams(engine::Object& progressScreen);
// The notice along the bottom edge, over every screen.
void buildNoticeToast(engine::Object& top, NoticeToast& notices);

}  // namespace sceneParts
