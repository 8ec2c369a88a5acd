/*
 * Drives the class sync with a scripted link and a clock moved by hand. A test records levels in
 * the history, moves time with advance, looks at the requests the link has gathered and answers
 * the latest, then advances again before checking the effect. Levels stay in the outbox until the
 * server accepts their ids, and a failed send decides how long the next one waits.
 */
#include "classroom/ClassSync.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "content/StoredKeys.h"
#include "progress/History.h"
#include "tests/support/ClassSyncFixture.h"
#include "tests/support/ScriptedClassLink.h"

namespace {

using classroom::ClassSync;
using classroom::Reply;
using nlohmann::json;

// levelI also shifts the finish time, so level(3) ends at 1700000003 and levels of different index
// never share one. The two keys fit the score of 1 right out of 2: "a" matches, "s" for "ş" does
// not.
progress::PlayedLevel level(int levelI) {
    progress::PlayedLevel played;
    played.category = "orta";
    played.levelI = levelI;
    played.finishedAt = 1700000000 + levelI;
    played.seconds = 2;
    played.right = 1;
    played.total = 2;
    played.keys = {{"a", "a", 0}, {"ş", "s", 0.5f}};
    return played;
}

// The ids of a request's results.
std::vector<std::string> idsOf(const classroom::Request& request) {
    std::vector<std::string> ids;
    const json body = json::parse(request.body);
    for (const json& result : body["results"]) ids.push_back(result["id"].get<std::string>());
    return ids;
}

Reply accepting(const std::vector<std::string>& ids) {
    return {200, json{{"accepted", ids}}.dump()};
}

class ClassSyncTest : public ClassSyncFixture {
  protected:
    ClassSyncTest() : ClassSyncFixture(std::make_unique<testing_support::ScriptedClassLink>()) {}

    // Leaves one request, the join, in the link's list; the request counts in the tests include
    // it.
    void joinClass() {
        sync.join("http://school.example:8780/", "ABCD2345", "Ayşe", [](const std::string&) {});
        link().answer({200, R"({"token":"secret","className":"9-B"})"});
        advance(0.2f);
    }
    testing_support::ScriptedClassLink& link() {
        // The base member shares this method's name and needs the qualifier. The cast holds
        // because the constructor above hands the fixture a ScriptedClassLink.
        return static_cast<testing_support::ScriptedClassLink&>(*ClassSyncFixture::link);
    }
};

TEST_F(ClassSyncTest, OutOfAClassNothingWaitsAndNothingIsAsked) {
    history.record(level(1));
    advance(2);
    EXPECT_EQ(history.outboxCount(), 0u);
    EXPECT_TRUE(link().requests.empty());
}

TEST_F(ClassSyncTest, JoiningKeepsTheTokenAndLevelsGoOutInBatchesUntilAccepted) {
    joinClass();
    ASSERT_EQ(link().requests.size(), 1u);
    EXPECT_EQ(link().requests[0].url, "http://school.example:8780/api/join");
    EXPECT_EQ(json::parse(link().requests[0].body), (json{{"code", "ABCD2345"}, {"name", "Ayşe"}}));
    EXPECT_EQ(prefs.getString(storedKeys::classToken), "secret");
    EXPECT_EQ(sync.className(), "9-B");

    std::vector<progress::PlayedLevel> levels;
    for (int i = 0; i < 120; ++i) levels.push_back(level(i));
    history.recordAll(levels);
    EXPECT_EQ(history.outboxCount(), 120u);
    advance(0.1f);
    ASSERT_EQ(link().requests.size(), 2u);
    const classroom::Request& first = link().requests[1];
    EXPECT_EQ(first.url, "http://school.example:8780/api/results");
    EXPECT_EQ(first.token, "secret");
    const json firstResult = json::parse(first.body)["results"][0];
    EXPECT_EQ(firstResult["kind"], "level");
    EXPECT_EQ(firstResult["levelI"], 0);
    EXPECT_EQ(firstResult["keys"][1]["expected"], "ş");
    EXPECT_EQ(firstResult["id"].get<std::string>().size(), 32u);

    // Only the ids the server names leave the outbox.
    std::vector<std::string> ids = idsOf(first);
    ASSERT_EQ(ids.size(), ClassSync::batchSize);
    link().answer(accepting({ids.begin(), ids.begin() + 10}));
    advance(0.2f);
    EXPECT_EQ(history.outboxCount(), 110u);
    EXPECT_GT(sync.lastSent(), 0);
    // Whole batches are accepted from here, and the remaining 110 levels take three more requests.
    // With the join and the first batch that makes the five counted below.
    while (link().waiting()) {
        link().answer(accepting(idsOf(link().requests.back())));
        advance(0.2f);
    }
    EXPECT_EQ(history.outboxCount(), 0u);
    EXPECT_EQ(link().requests.size(), 2u + 3u);
}

TEST_F(ClassSyncTest, AnUnreachableServerIsTriedAgainAfterDoublingWaits) {
    joinClass();
    history.record(level(1));
    advance(0.1f);
    // Doubling would go from 256 to 512, but the wait is capped at 300, and the repeated 300 shows
    // that it stays there.
    const std::vector<float> waits = {1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300};
    for (float wait : waits) {
        const size_t asked = link().requests.size();
        link().answer({0, ""});
        advance(0.15f);
        EXPECT_FLOAT_EQ(sync.currentWait(), wait);
        // For a wait of 1 s the clock now stands 0.65 s after the answer, too early to ask again,
        // and 1.15 s after it once the next 0.5 s has passed.
        advance(wait - 0.5f);
        EXPECT_EQ(link().requests.size(), asked) << "asked again before " << wait << " s";
        advance(0.5f);
        EXPECT_EQ(link().requests.size(), asked + 1) << "not asked again after " << wait << " s";
    }
    // A new level waits for the back-off too, and an answer ends it.
    history.record(level(2));
    // A 503 keeps the levels just as silence does. The retry within the next 300 s carries both of
    // them, since one answer to it empties the outbox.
    link().answer({503, ""});
    advance(0.15f);
    EXPECT_EQ(history.outboxCount(), 2u);
    advance(300);
    link().answer(accepting(idsOf(link().requests.back())));
    advance(0.2f);
    EXPECT_EQ(history.outboxCount(), 0u);
    EXPECT_EQ(sync.currentWait(), 0);
    EXPECT_TRUE(notices.empty());
}

TEST_F(ClassSyncTest, ARefusedBatchIsToldOnceAndKeptWithoutHurrying) {
    joinClass();
    history.record(level(1));
    advance(0.1f);
    // A refusal goes straight to the longest wait, with no doubling on the way, and the same
    // refusal three times over yields a single notice.
    for (int refusal = 0; refusal < 3; ++refusal) {
        link().answer({400, R"({"error":"levelI out of range"})"});
        advance(0.15f);
        EXPECT_FLOAT_EQ(sync.currentWait(), ClassSync::longestWait);
        advance(ClassSync::longestWait);
    }
    // The join, three refused sends, and one more try after the last wait.
    EXPECT_EQ(link().requests.size(), 1u + 3u + 1u);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("levelI out of range"), std::string::npos);
    EXPECT_EQ(history.outboxCount(), 1u);
}

TEST_F(ClassSyncTest, AFailedJoinSaysWhyAndLeavingStopsTheSending) {
    std::string problem;
    sync.join("http://school.example", "WRONG", "Ali",
              [&](const std::string& why) { problem = why; });
    link().answer({404, R"({"error":"Bu kodla bir sınıf yok."})"});
    advance(0.2f);
    EXPECT_EQ(problem, "Bu kodla bir sınıf yok.");
    EXPECT_FALSE(sync.joined());

    joinClass();
    sync.leave();
    EXPECT_FALSE(sync.joined());
    history.record(level(1));
    advance(2);
    // The two requests are the failed join and the one that worked. The level recorded after
    // leaving adds none and does not enter the outbox.
    EXPECT_EQ(link().requests.size(), 2u);
    EXPECT_EQ(history.outboxCount(), 0u);
}

}  // namespace
