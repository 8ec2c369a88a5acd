// The class panel: joinClassButton on the settings screen opens it, the three fields are
// typed from the keyboard (Enter moves on and joins from the last), the class's name and
// the last send are shown, and "Sınıftan ayrıl" leaves.

#include <gtest/gtest.h>

#include "classroom/ClassSync.h"
#include "content/StoredKeys.h"
#include "engine/Scene.h"
#include "screens/settings/ClassPanel.h"
#include "screens/settings/SettingsMenu.h"
#include "tests/support/AppFixture.h"
#include "tests/support/ScriptedClassLink.h"

namespace {

// Runs the real app with a class sync whose server is scripted: a test types into the panel, reads
// the request kept in link, queues a reply, then advances the app so that the reply reaches the
// sync and the panel shows the outcome.
class ClassPanelTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The base SetUp has to come first, since rt() dereferences the app that it creates.
        sync = std::make_unique<classroom::ClassSync>(rt(), link);
        classroom::ClassSync::Instance = sync.get();
        sync->serve(history);
        app->tap("TopMenu/MainMenu/settingsButton");
        app->advance(0.5f);
    }
    void TearDown() override {
        // The sync was built on the app's runtime, so it goes before the base TearDown destroys
        // the app.
        sync.reset();
        AppFixture::TearDown();
    }
    ClassPanel& panel() { return *ClassPanel::Instance; }

    testing_support::ScriptedClassLink link;
    std::unique_ptr<classroom::ClassSync> sync;
};

TEST_F(ClassPanelTest, TheFieldsAreTypedAndEnterJoinsThenTheClassIsShownAndLeft) {
    app->tap("TopMenu/SettingsMenu/joinClassButton");
    app->advance(0.1f);
    ASSERT_TRUE(panel().open());
    app->type("127.0.0.1:8780\rABCD2345\rAyşe Yılmaz\b\r");
    app->advance(0.1f);
    ASSERT_EQ(link.requests.size(), 1u);
    EXPECT_EQ(link.requests[0].url, "http://127.0.0.1:8780/api/join");
    EXPECT_EQ(link.requests[0].body, R"({"code":"ABCD2345","name":"Ayşe Yılma"})");

    // Only queues the reply; the link hands it over at its next poll, hence the advance before the
    // checks.
    link.answer({200, R"({"token":"t","className":"9-B"})"});
    app->advance(0.3f);
    EXPECT_EQ(prefs.getString(storedKeys::classToken), "t");
    EXPECT_EQ(panel().status->text(), "Sınıf: 9-B\nHenüz gönderim yok");
    EXPECT_EQ(panel().buttonCaption->text(), "Sınıf: 9-B");
    EXPECT_TRUE(panel().leaveButton->activeSelf());
    EXPECT_FALSE(panel().fieldsBox->activeSelf());

    app->tap("TopMenu/SettingsMenu/classPanel/card/classLeaveButton");
    app->advance(0.1f);
    EXPECT_EQ(prefs.getString(storedKeys::classToken), "");
    EXPECT_EQ(panel().buttonCaption->text(), "Sınıfa katıl");
    EXPECT_TRUE(panel().fieldsBox->activeSelf());
}

TEST_F(ClassPanelTest, AnEmptyFieldOrARefusedCodeIsSaidOnThePanel) {
    app->tap("TopMenu/SettingsMenu/joinClassButton");
    app->advance(0.1f);
    // Two Enters pass the empty fields and the third tries to join, which stops at the missing
    // address before any request is made.
    app->type("\r\r\r");
    app->advance(0.1f);
    EXPECT_TRUE(link.requests.empty());
    EXPECT_EQ(panel().problem->text(), "Sunucunun adresi (http://…) gerekli.");

    // Typing starts with the address again, so the failed attempt must have brought the keyboard
    // back to the first field.
    app->type("okul.example\rYANLIS\rAli\r");
    app->advance(0.1f);
    link.answer({404, R"({"error":"Bu kodla bir sınıf yok."})"});
    app->advance(0.3f);
    EXPECT_EQ(panel().problem->text(), "Bu kodla bir sınıf yok.");
    EXPECT_FALSE(sync->joined());
}

}  // namespace
