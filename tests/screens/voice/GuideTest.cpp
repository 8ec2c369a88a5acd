// The spoken guide through a level: the first character when the level opens, each key
// and the next, a wrong key, the results, the controls the focus comes to, F1; spoken
// only with "Sesli rehber" on, and given to screen readers either way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "tests/support/AppFixture.h"

namespace {

class Guide : public AppFixture {
  protected:
    std::vector<std::string> said() {
        std::vector<std::string> texts;
        for (const auto& announcement : app->announcements()) texts.push_back(announcement.text);
        return texts;
    }
    std::string last() {
        return app->announcements().empty() ? "" : app->announcements().back().text;
    }
    bool lastSpoken() {
        return !app->announcements().empty() && app->announcements().back().spoken;
    }
};

TEST_F(Guide, ALevelIsToldKeyByKeyAndItsResultsAtTheEnd) {
    prefs.setString(storedKeys::speech, storedKeys::speechOn);
    start();
    play("orta", 0);  // "KKK AAA ...", typed without Shift: said as small letters
    // K sits where a Q keyboard has J: the right index finger's.
    EXPECT_EQ(last(), "ke, sağ işaret parmağı");
    EXPECT_TRUE(lastSpoken());
    judge("K");
    EXPECT_EQ(last(), "ke, sağ işaret parmağı");
    judge("J");
    EXPECT_EQ(last(), "yanlış: K yerine J. ke, sağ işaret parmağı");
    app->speakAgain();
    app->frame();
    EXPECT_EQ(last(), "ke. K AAA MMM EEE LLL İİİ YYY UUU ŞŞŞ ÜÜÜ TTT");
    judge(shownText().substr(2));
    ASSERT_TRUE(results().shown());
    EXPECT_EQ(last(), "Seviye tamamlandı. 42 doğru, 43 toplam, yüzde 98.");
}

// Broke: every home-row letter was said as a capital ("büyük ke"), so a student who
// cannot see the line held Shift; and a capital never said which finger holds Shift.
TEST_F(Guide, ACapitalOfTheLessonsOfCaseIsSaidWithTheFingerOnShift) {
    play("buyukKucuk", 0);  // "Aaa Ttt ..."
    EXPECT_EQ(last(), "büyük a, sol işaret parmağı, Shift için sağ serçe parmağı");
    judge("A");
    EXPECT_EQ(last(), "a, sol işaret parmağı");
}

TEST_F(Guide, ScreenReadersGetEveryTextButNothingIsSpokenWithTheGuideOff) {
    play("orta", 0);
    judge("J");
    ASSERT_FALSE(app->announcements().empty());
    EXPECT_EQ(last(), "yanlış: K yerine J. ke, sağ işaret parmağı");
    for (const auto& announcement : app->announcements()) EXPECT_FALSE(announcement.spoken);
}

TEST_F(Guide, TheFocusRingNamesEachControlItComesTo) {
    app->navigate(engine::NavigationKey::Next);
    app->frame();
    EXPECT_EQ(last(), "Orta Sıra");
    app->navigate(engine::NavigationKey::Right);
    app->frame();
    EXPECT_EQ(last(), "Üst Sıra");
    const size_t count = app->announcements().size();
    app->frame();  // a frame without a move says nothing again
    EXPECT_EQ(app->announcements().size(), count);
}

}  // namespace
