#pragma once

// The stars each level has earned, kept as a running table (levelStars: the most stars of
// any play of a category's level) so that the level list and the main menu read a row a
// level however long the history grows. A played level's stars are worked out in SQL by
// the rule of goals::starsFor, from the columns of its playedLevel row, both when a level
// is recorded and when the table is first filled from the levels already played.

#include <string>

struct sqlite3;

namespace progress {

// The stars of the playedLevel row in view, an SQL expression over its columns.
const std::string& starsExpression();
// The schema step that makes levelStars; fillLevelStars then fills it from the stored
// levels in one read of them.
const std::string& levelStarsStep();
bool fillLevelStars(sqlite3* db);
// The same rows as fillLevelStars, by one SQL statement: how a file whose levels are not
// all named by text and a whole number is filled.
const std::string& levelStarsFillSql();
// Adds the level with the given id to levelStars (its first argument, ?1).
const char* addLevelStarsSql();

}  // namespace progress
