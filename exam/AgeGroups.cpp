/*
 * Keeps the age groups in one constant table that is scanned by group; a value without a row gets
 * the first row, the one for no group.
 */
#include "exam/AgeGroups.h"

#include <array>

namespace exam {
namespace {

constexpr std::array kAgeGroups{
    AgeGroupRow{AgeGroup::none, "", "Seçilmedi", 0},
    AgeGroupRow{AgeGroup::upTo12, "12", "12 yaş ve altı", 100},
    AgeGroupRow{AgeGroup::from13To16, "16", "13-16 yaş", 120},
    AgeGroupRow{AgeGroup::from17To20, "20", "17-20 yaş", 150},
};

}  // namespace

std::span<const AgeGroupRow> ageGroups() {
    return kAgeGroups;
}

const AgeGroupRow& ageGroupOf(AgeGroup group) {
    for (const AgeGroupRow& row : kAgeGroups) {
        if (row.group == group) return row;
    }
    return kAgeGroups.front();
}

}  // namespace exam
