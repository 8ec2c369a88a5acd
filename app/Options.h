#pragma once

// The command line of the fqtype executable.

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Options {
    std::string prefsPath;      // "" for the default file in the user's pref folder
    std::string profile;        // "" for the profile used last
    std::string fontPath;       // "" for DejaVu Sans
    std::string dumpScenePath;  // "" for no scene dump
    std::string renderer;       // "" for the default (see effectiveRenderer)
    // --server, --join and --name, given together: the class to join at start.
    std::string classServer;
    std::string classCode;
    std::string studentName;
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --size was given: it wins over the size kept in the store
    bool development = false;
    bool noAds = false;
    bool verbose = false;  // the log goes to stderr too, not only to the log file
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // what was wrong, for the user; empty when the line was good
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Options take their value as the next
// argument or after "=" (--size=800x600).
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

// "WIDTHxHEIGHT" with each side from 100 to 16384; width and height are left as they
// are when the text is not such a size.
bool parseSize(std::string_view text, int& width, int& height);

std::string usageText();
// "fqtype 1.0.0" and, on a second line, the renderer that would be used.
std::string versionText(const std::string& renderer);

// The renderer to use: --renderer, else SDL's own SDL_RENDER_DRIVER variable (passed in
// as environmentValue, may be null), else the software renderer, which starts fastest and
// takes least memory on a machine without a GPU.
std::string effectiveRenderer(const Options& options, const char* environmentValue);

}  // namespace app
