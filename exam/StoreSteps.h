#pragma once

// The schema steps of the preference file beyond its own table, from every model that
// keeps tables in it, in ascending order of version.

#include <vector>

#include "engine/SqlitePrefs.h"

namespace exam {

std::vector<engine::Migration> storeSteps();

}  // namespace exam
