// fqseed: fills a preference file with a history of played levels, for the benchmarks of
// a long history and for pictures of the progress screen.
//
//   fqseed --prefs PATH --levels N [--days D]
//
// The levels are played over D days (default 30) up to today (see SeededHistory.h).

#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/seed/SeededHistory.h"

int main(int argc, char** argv) {
    std::string path;
    long levels = 0;
    long days = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--prefs")
            path = argv[i + 1];
        else if (option == "--levels")
            levels = std::strtol(argv[i + 1], nullptr, 10);
        else if (option == "--days")
            days = std::strtol(argv[i + 1], nullptr, 10);
    }
    if (path.empty() || levels <= 0 || days <= 0) {
        std::cerr << "usage: fqseed --prefs PATH --levels N [--days D]\n";
        return 2;
    }

    return seed::seedHistory(path, levels, days) ? 0 : 1;
}
