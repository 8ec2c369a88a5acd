#pragma once

// The command line of fqprobe: "--name value" options, then "--" and a program.

#include <map>
#include <string>
#include <vector>

namespace probe {

struct Arguments {
    std::map<std::string, std::string> options;
    std::vector<std::string> program;
    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string get(const std::string& name, const std::string& otherwise = "") const {
        auto found = options.find(name);
        return found == options.end() ? otherwise : found->second;
    }
};

// Prints the benchmark table (Table.cpp).
int table(const Arguments& arguments);

}  // namespace probe
