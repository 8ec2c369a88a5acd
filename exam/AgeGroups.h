#pragma once

// The contests' age groups, one row each: how the choice is stored, its name on screen,
// and the net strokes a minute that qualify it (with at most kMostErrorShare percent of
// errors); the first row is no group.

#include <span>

#include "exam/ExamScore.h"

namespace exam {

struct AgeGroupRow {
    AgeGroup group;
    const char* stored;  // the group's oldest age, "" for none
    const char* name;
    int qualifyingSpeed;  // 0 for none
};

std::span<const AgeGroupRow> ageGroups();
const AgeGroupRow& ageGroupOf(AgeGroup group);

}  // namespace exam
