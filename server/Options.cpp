/*
 * Turns command-line arguments into an Options value, starting from the defaults in the struct. A
 * table maps each option that takes a value to a small function that stores it, and one loop walks
 * the arguments and calls them.
 */
#include "server/Options.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace server {

namespace {

// Reads a whole number within least..most, both included. std::stoi stops at the first character
// that is not a digit, so used is compared with the length: 80a reads as 80 with used 2 of 3, and
// is refused.
int number(const std::string& text, int least, int most) {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size() || value < least || value > most)
        throw std::invalid_argument("out of range: " + text);
    return value;
}

}  // namespace

Options parsedOptions(int argc, char** argv, int first) {
    Options options;
    // The functions write into the local options by reference, so this table must not outlive the
    // call.
    const std::map<std::string, std::function<void(const std::string&)>> valued = {
        {"--database", [&](const std::string& v) { options.database = v; }},
        {"--host", [&](const std::string& v) { options.host = v; }},
        {"--port", [&](const std::string& v) { options.port = number(v, 0, 65535); }},
        {"--dashboard", [&](const std::string& v) { options.dashboard = v; }},
        {"--migrations", [&](const std::string& v) { options.migrations = v; }},
        {"--origin", [&](const std::string& v) { options.origin = v; }},
        {"--certificate", [&](const std::string& v) { options.certificate = v; }},
        {"--key", [&](const std::string& v) { options.key = v; }},
        {"--time-zone", [&](const std::string& v) { options.timeZone = v; }},
        {"--sign-ins-per-address",
         [&](const std::string& v) { options.signInsPerAddress = number(v, 1, 1'000'000); }},
        {"--sign-ins-per-account",
         [&](const std::string& v) { options.signInsPerAccount = number(v, 1, 1'000'000); }},
        {"--joins-per-address",
         [&](const std::string& v) { options.joinsPerAddress = number(v, 1, 1'000'000); }},
        {"--joins-per-class",
         [&](const std::string& v) { options.joinsPerClass = number(v, 1, 1'000'000); }},
        {"--session-hours",
         [&](const std::string& v) { options.sessionHours = number(v, 1, 24 * 365); }},
        {"--threads", [&](const std::string& v) { options.threads = number(v, 1, 1024); }},
    };
    for (int i = first; i < argc; ++i) {
        const std::string name = argv[i];
        // The one option without a value; it is handled before the table, which would take the
        // next argument.
        if (name == "--trust-proxy") {
            options.trustProxy = true;
            continue;
        }
        const auto found = valued.find(name);
        if (found == valued.end()) throw std::invalid_argument("unknown option " + name);
        if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
        // Steps over the value as well, whatever it looks like. An option given twice keeps its
        // last value.
        found->second(argv[++i]);
    }
    // Differs only when exactly one of the two is set; both or neither passes.
    if (options.certificate.empty() != options.key.empty())
        throw std::invalid_argument("--certificate and --key go together");
    return options;
}

}  // namespace server
