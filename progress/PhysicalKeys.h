#pragma once

// Names a physical key by its F-layout upper-case entry, the name that key cells and
// heat maps use in either layout.

#include <string>

namespace progress {

// The key that types shown in layout ('F' or 'Q'): "ş" and "Ş" in F give "Ş"; "s" in Q
// gives "Ş" too, the same key. A character outside the tables names itself.
std::string physicalKeyOf(const std::string& shown, char layout);

// The upper-case entry that the key named fKey types in layout: "Ş" gives "Ş" in F and
// "İ" in Q. The inverse of physicalKeyOf for upper-case entries.
std::string entryOn(const std::string& fKey, char layout);

}  // namespace progress
