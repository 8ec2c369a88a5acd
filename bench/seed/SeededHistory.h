#pragma once

// A long history of played levels written into a preference file: the catalogue's own
// levels in the F layout, played over some days up to today, getting quicker and surer
// from the first day to the last. Some keys are mistyped and slowed more than others, as a
// learner's weak keys are. The same arguments always give the same history.

#include <string>

namespace seed {

// Writes levels into the preference file at path (made when missing), in large
// transactions; false, with a message on standard error, when it cannot.
bool seedHistory(const std::string& path, long levels, long days);

}  // namespace seed
