/*
 * Checks how a command line becomes an Options value, how a refused one is reported, and how the
 * renderer name is settled. The parsing cases hand parseOptions a list of strings without a
 * program name and read the options or the error text from the ParsedOptions that comes back. The
 * renderer case leaves the parser out and gives effectiveRenderer an Options value filled in by
 * hand. The cases share no state, so their order does not matter.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Values in the next argument and values after "=" are mixed in one call, so an option that takes
// one argument too many or too few also upsets the ones behind it.
TEST(Options, ParsesEveryOptionInBothForms) {
    const app::ParsedOptions parsed = app::parseOptions(
        {"--prefs", "/tmp/p.sqlite", "--font=/f.ttf", "--dev", "--dump-scene", "s.json", "--size",
         "800x600", "--no-ads", "--renderer=opengl", "--verbose", "--profile", "Ayşe Nur",
         "--server", "http://okul:8780", "--join=ABCD2345", "--name", "Ayşe Nur"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const app::Options& o = parsed.options;
    EXPECT_EQ(o.prefsPath, "/tmp/p.sqlite");
    EXPECT_EQ(o.fontPath, "/f.ttf");
    EXPECT_EQ(o.profile, "Ayşe Nur");
    EXPECT_EQ(o.dumpScenePath, "s.json");
    EXPECT_EQ(o.renderer, "opengl");
    EXPECT_EQ(o.classServer, "http://okul:8780");
    EXPECT_EQ(o.classCode, "ABCD2345");
    EXPECT_EQ(o.studentName, "Ayşe Nur");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.development);
    EXPECT_TRUE(o.noAds);
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_FALSE(o.help || o.version);

    // An empty list is valid and gives the defaults. sizeGiven tells a default 1280x720 from the
    // same size asked for by the user.
    const app::Options defaults = app::parseOptions({}).options;
    EXPECT_EQ(defaults.width, 1280);
    EXPECT_EQ(defaults.height, 720);
    EXPECT_FALSE(defaults.development);
    EXPECT_FALSE(defaults.sizeGiven);
    EXPECT_FALSE(defaults.verbose);
    EXPECT_TRUE(app::parseOptions({"--version"}).options.version);
    EXPECT_TRUE(app::parseOptions({"-h"}).options.help);
    // The value of a path option is taken as given, even when it looks like an option.
    EXPECT_EQ(app::parseOptions({"--prefs", "--dev"}).options.prefsPath, "--dev");
}

TEST(Options, RejectsUnknownOptionsAndBadValuesWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> arguments;
        // Only a part of the message: the loop searches for it, so the wording around it may
        // change.
        std::string inMessage;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--prefs"}, "--prefs needs a value"},
        {{"--font="}, "--font needs a value"},
        {{"--dev=yes"}, "--dev takes no value"},
        {{"--verbose=1"}, "--verbose takes no value"},
        {{"--size", "800"}, "bad --size \"800\""},
        {{"--size", "800x"}, "bad --size"},
        {{"--size", "x600"}, "bad --size"},
        {{"--size", "-800x600"}, "bad --size"},
        {{"--size", "800x600x2"}, "bad --size"},
        {{"--size", "99x600"}, "bad --size"},
        {{"--size", "800x16385"}, "bad --size"},
        {{"--size", "99999999999x600"}, "bad --size"},
        {{"--size", "800X600"}, "bad --size"},
        {{"--renderer", "vulkan"}, "unknown renderer \"vulkan\""},
        {{"--join", "ABCD2345", "--name", "Ali"}, "given together"},
        {{"--server", "okul:8780", "--join", "ABCD2345", "--name", "Ali"}, "bad --server"},
    };
    // Uses EXPECT and prints the arguments, so one failing row neither hides the rows after it nor
    // leaves its own input unclear.
    for (const Case& c : cases) {
        const app::ParsedOptions parsed = app::parseOptions(c.arguments);
        EXPECT_FALSE(parsed.ok()) << testing::PrintToString(c.arguments);
        EXPECT_NE(parsed.error.find(c.inMessage), std::string::npos)
            << testing::PrintToString(c.arguments) << " gave: " << parsed.error;
    }
    // Both limits are inclusive: 100 and 16384 pass here, while 99 and 16385 fail in the table
    // above.
    EXPECT_TRUE(app::parseOptions({"--size", "100x16384"}).ok());
}

// A renderer set in the options wins even when it is "auto", which is returned as it stands. A
// null or an empty environment value counts as not set.
TEST(Options, RendererComesFromTheOptionThenTheEnvironmentThenIsSoftware) {
    app::Options options;
    EXPECT_EQ(app::effectiveRenderer(options, nullptr), "software");
    EXPECT_EQ(app::effectiveRenderer(options, ""), "software");
    EXPECT_EQ(app::effectiveRenderer(options, "opengl"), "opengl");
    options.renderer = "auto";
    EXPECT_EQ(app::effectiveRenderer(options, "opengl"), "auto");
    EXPECT_EQ(app::versionText("software"), "fqtype 1.0.0\nrenderer: software\n");
}

}  // namespace
