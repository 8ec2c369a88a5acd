#include "progress/LevelStars.h"

#include "content/Categories.h"
#include "content/CategoryTable.h"
#include "content/LevelGoals.h"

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
        ") WITHOUT ROWID;\n"
        "INSERT INTO levelStars (category, levelI, stars)\n"
        "SELECT category, levelI, max(" +
        starsExpression() + ") FROM playedLevel WHERE true GROUP BY category, levelI HAVING max(" +
        starsExpression() + ") > 0 ON CONFLICT DO UPDATE SET stars = max(stars, excluded.stars);\n";
    return sql;
}

const char* addLevelStarsSql() {
    static const std::string sql =
        "INSERT INTO levelStars (category, levelI, stars) SELECT category, levelI, " +
        starsExpression() + " FROM playedLevel WHERE id = ?1 AND " + starsExpression() +
        " > 0 ON CONFLICT DO UPDATE SET stars = max(stars, excluded.stars)";
    return sql.c_str();
}

}  // namespace progress
