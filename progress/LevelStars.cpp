#include "progress/LevelStars.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <utility>

#include "content/Categories.h"
#include "content/CategoryTable.h"
#include "content/LevelGoals.h"
#include "engine/StoreSchema.h"
#include "progress/SqlQuery.h"

namespace progress {

namespace {

// A level too short to time has no speed, stored as a net speed of 0; it is judged by
// its right keys alone, as goals::starsFor does. One with a speed and no right key fails
// every goal on its right keys, so 0 says "no speed" without doubt where it matters.
std::string goalMet(const goals::Goal& goal) {
    return "rightKeys * 100 >= " + std::to_string(goal.percent) +
           " * totalKeys AND (netCpm <= 0 OR netCpm >= " + std::to_string(goal.perMinute) + ")";
}

std::string quotedText(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

std::string expression() {
    std::string sql = "(CASE WHEN totalKeys <= 0 THEN 0";
    for (const categories::Category& category : categories::table()) {
        const auto* goals = goals::goalsOf(category.key);
        if (goals == nullptr) continue;
        sql += " WHEN category = " + quotedText(category.key) + " THEN (CASE";
        for (int stars = goals::mostStars; stars >= 1; --stars) {
            sql += " WHEN " + goalMet((*goals)[static_cast<size_t>(stars - 1)]) + " THEN " +
                   std::to_string(stars);
        }
        sql += " ELSE 0 END)";
    }
    return sql + " ELSE 0 END)";
}

}  // namespace

const std::string& starsExpression() {
    static const std::string sql = expression();
    return sql;
}

const std::string& levelStarsStep() {
    // Taken as it is when the table is there already (a file whose version went back):
    // the fill then adds to it.
    static const std::string sql =
        "CREATE TABLE IF NOT EXISTS levelStars (\n"
        "    category TEXT NOT NULL,\n"
        "    levelI INTEGER NOT NULL,\n"
        "    stars INTEGER NOT NULL,\n"
        "    PRIMARY KEY (category, levelI)\n"
        ") WITHOUT ROWID;\n";
    return sql;
}

const std::string& levelStarsFillSql() {
    static const std::string sql =
        "INSERT INTO levelStars (category, levelI, stars)\n"
        "SELECT category, levelI, max(" +
        starsExpression() + ") FROM playedLevel WHERE true GROUP BY category, levelI HAVING max(" +
        starsExpression() + ") > 0 ON CONFLICT DO UPDATE SET stars = max(stars, excluded.stars);\n";
    return sql;
}

bool fillLevelStars(sqlite3* db) {
    // A level's number that is not a whole number, or a category that is not text (both
    // only in a file changed outside the app), is grouped as SQL compares such values.
    Query odd(db,
              "SELECT 1 FROM playedLevel WHERE typeof(category) <> 'text' OR "
              "typeof(levelI) <> 'integer' LIMIT 1");
    if (!odd.ok()) return false;
    if (odd.row()) return engine::store::exec(db, levelStarsFillSql());
    // The stars of every level in one read of the table, the best of each kept here:
    // grouping in SQL would sort every level first.
    static const std::string playsSql =
        "SELECT category, levelI, " + starsExpression() + " FROM playedLevel";
    Query plays(db, playsSql.c_str());
    std::map<std::pair<std::string, int64_t>, int64_t> best;
    std::pair<std::string, int64_t> key;
    while (plays.row()) {
        key.first = plays.text(0);
        key.second = plays.integer(1);
        const int64_t stars = plays.integer(2);
        const auto [found, made] = best.try_emplace(key, stars);
        if (!made) found->second = std::max(found->second, stars);
    }
    if (plays.failed()) return false;
    Query add(db,
              "INSERT INTO levelStars (category, levelI, stars) VALUES (?, ?, ?) "
              "ON CONFLICT DO UPDATE SET stars = max(stars, excluded.stars)");
    for (const auto& [level, stars] : best) {
        if (stars <= 0) continue;
        add.bind(1, level.first).bind(2, level.second).bind(3, stars);
        if (!add.run()) return false;
    }
    return true;
}

const char* addLevelStarsSql() {
    static const std::string sql =
        "INSERT INTO levelStars (category, levelI, stars) SELECT category, levelI, " +
        starsExpression() + " FROM playedLevel WHERE id = ?1 AND " + starsExpression() +
        " > 0 ON CONFLICT DO UPDATE SET stars = max(stars, excluded.stars)";
    return sql.c_str();
}

}  // namespace progress
