/*
 * Turns the command line into an Options value or an error message, and works out the renderer and
 * the help and version texts. Each argument is split at its equals sign, then matched first
 * against the flags and then against the options that take a value. The first problem ends the
 * parse, and the rules that tie several options together are checked after the loop, so the order
 * of the arguments does not matter to them.
 */
#include "app/Options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace app {
namespace {

constexpr int minimumSide = 100;
constexpr int maximumSide = 16384;
constexpr std::array rendererNames{"auto",     "software",   "opengl",     "opengles2", "opengles",
                                   "direct3d", "direct3d11", "direct3d12", "metal"};

// At most five characters are taken, as many as the largest side has. The number must use up the
// whole text: "720p" stops at the p and is refused, and "-500" parses but falls below the minimum.
bool parseSide(std::string_view text, int& side) {
    if (text.empty() || text.size() > 5) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
    return error == std::errc() && end == text.data() + text.size() && side >= minimumSide &&
           side <= maximumSide;
}

std::string knownRenderers() {
    std::string names;
    for (const char* name : rendererNames) names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

}  // namespace

bool parseSize(std::string_view text, int& width, int& height) {
    // The split is at the first x, so "1280x720x2" leaves "720x2" for the height, which is
    // refused.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!parseSide(text.substr(0, x), w) || !parseSide(text.substr(x + 1), h)) return false;
    // Written only once both sides have passed, so a bad size leaves the caller's width and height
    // as they were.
    width = w;
    height = h;
    return true;
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& options = parsed.options;
    // Returns a copy of the result so far: options read before the error stay set beside the
    // message.
    const auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string name = argument;
        std::optional<std::string> inlineValue;
        // Only arguments with two dashes are split, and only at the first equals sign:
        // "--profile=a=b" gives the name "--profile" and the value "a=b", while "-h=1" stays whole
        // and ends as an unknown option.
        if (const size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string::npos) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }
        // Flags take no value.
        bool* flag = nullptr;
        if (name == "--dev") flag = &options.development;
        if (name == "--no-ads") flag = &options.noAds;
        if (name == "--verbose") flag = &options.verbose;
        if (name == "--help" || name == "-h") flag = &options.help;
        if (name == "--version") flag = &options.version;
        if (flag != nullptr) {
            // The optional is set even when nothing follows the equals sign, so "--dev=" is
            // refused just like "--dev=1".
            if (inlineValue) return fail(name + " takes no value");
            *flag = true;
            // Parsing goes on after --help and --version too, so a bad argument further on still
            // gives an error.
            continue;
        }
        std::string* text = nullptr;
        if (name == "--prefs") text = &options.prefsPath;
        if (name == "--font") text = &options.fontPath;
        if (name == "--dump-scene") text = &options.dumpScenePath;
        if (name == "--profile") text = &options.profile;
        if (name == "--server") text = &options.classServer;
        if (name == "--join") text = &options.classCode;
        if (name == "--name") text = &options.studentName;
        // The size and the renderer have no string to point at here, because their values are
        // checked before they are stored. A new option of that kind has to be named in this
        // condition as well, or it is reported as unknown.
        const bool valued = text != nullptr || name == "--size" || name == "--renderer";
        if (!valued) {
            if (argument.starts_with("-")) return fail("unknown option " + name);
            return fail("unexpected argument \"" + argument + "\"");
        }
        std::string value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // Steps past the value so that the loop does not read it as an option. The next
            // argument is taken whatever it looks like: "--name --dev" sets the name to "--dev"
            // and leaves development mode off.
            value = arguments[++i];
        } else {
            return fail(name + " needs a value");
        }
        // Catches both "--font=" and an empty argument after "--font". A text option that was
        // given is therefore never empty, which the class check after the loop relies on.
        if (value.empty()) return fail(name + " needs a value");
        if (text != nullptr) {
            *text = value;
        } else if (name == "--size") {
            options.sizeGiven = true;
            if (!parseSize(value, options.width, options.height)) {
                return fail("bad --size \"" + value + "\": expected WIDTHxHEIGHT, each from " +
                            std::to_string(minimumSide) + " to " + std::to_string(maximumSide) +
                            ", as in 1280x720");
            }
        } else {
            // The match is exact and case-sensitive, so "OpenGL" is refused.
            if (std::find(rendererNames.begin(), rendererNames.end(), value) ==
                rendererNames.end()) {
                return fail("unknown renderer \"" + value + "\": expected one of " +
                            knownRenderers());
            }
            options.renderer = value;
        }
    }
    // Each comparison counts as 0 or 1, so the sum is the number of class options given. A server
    // and a code without a name make 2, which is an error; 0 and 3 pass.
    const int classParts =
        !options.classServer.empty() + !options.classCode.empty() + !options.studentName.empty();
    if (classParts != 0 && classParts != 3)
        return fail("--server, --join and --name are given together");
    // Reached with a server only when all three options are present. The test is case-sensitive
    // and looks at nothing beyond the scheme.
    if (!options.classServer.empty() && !options.classServer.starts_with("http://") &&
        !options.classServer.starts_with("https://"))
        return fail("bad --server \"" + options.classServer + "\": expected http:// or https://");
    return parsed;
}

// The option names, the default size and the renderer list are written out by hand here, so a
// change to the parser or to rendererNames has to be repeated in this text.
std::string usageText() {
    return "usage: fqtype [OPTIONS]\n"
           "Touch-typing trainer for the Turkish F and Q keyboards.\n"
           "\n"
           "  --prefs PATH        preference file (default: prefs.sqlite in the user's\n"
           "                      preference folder)\n"
           "  --profile NAME      start in the profile of that name, made if there is none\n"
           "                      (the list of profiles is not offered)\n"
           "  --server URL --join CODE --name NAME\n"
           "                      join the class of CODE on the server at URL as NAME, unless\n"
           "                      the profile is in that class already\n"
           "  --font PATH         font file for the proportional text (default: DejaVu Sans)\n"
           "  --dev               development mode (the short wait)\n"
           "  --dump-scene PATH   rewrite PATH with a JSON list of the scene's objects after\n"
           "                      every frame that changed them\n"
           "  --size WxH          window size in pixels, for this run (default: the size of\n"
           "                      the last run, else 1280x720)\n"
           "  --no-ads            show no adverts\n"
           "  --verbose           write the log to the terminal too (it is always kept in\n"
           "                      $XDG_STATE_HOME/fqtype/fqtype.log, by default\n"
           "                      ~/.local/state/fqtype/fqtype.log)\n"
           "  --renderer NAME     SDL renderer: auto, software, opengl, opengles2, opengles,\n"
           "                      direct3d, direct3d11, direct3d12, metal\n"
           "                      (default: $SDL_RENDER_DRIVER, else software)\n"
           "  --help              show this help\n"
           "  --version           show the version and the renderer\n";
}

std::string versionText(const std::string& renderer) {
    return std::string("fqtype ") + FQTYPE_VERSION + "\nrenderer: " + renderer + "\n";
}

// The command line wins over the environment, and the environment over the software default. A
// variable that is set but empty counts as unset. The environment's value is passed on as it is,
// without the check against rendererNames that --renderer goes through.
std::string effectiveRenderer(const Options& options, const char* environmentValue) {
    if (!options.renderer.empty()) return options.renderer;
    if (environmentValue != nullptr && *environmentValue != '\0') return environmentValue;
    return "software";
}

}  // namespace app
