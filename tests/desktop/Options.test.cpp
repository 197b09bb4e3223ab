/*
 * Checks how a command line becomes an Options value: the outcome that parse returns, the fields
 * it fills and the text that error() gives back. The tests hand bare arguments to a helper that
 * adds the program name, and each parse starts from a fresh Options, so nothing carries over from
 * one to the next. Refusals are matched by a fragment of the message, so its wording may change as
 * long as that fragment stays.
 */
#include "desktop/Options.h"

#include <gtest/gtest.h>

#include <vector>

using desktop::Options;

namespace {

Options::Outcome parse(Options& options, std::vector<const char*> args)
{
    // The list stands in for argv, so entry 0 is the program name and {} still gives a count of 1.
    // args is a copy, which leaves the caller's own first entry in place for a failure message. No
    // null pointer closes the array, so parse has to go by the count.
    args.insert(args.begin(), "dressup");
    return options.parse(static_cast<int>(args.size()), args.data());
}

} // namespace

TEST(Options, DefaultsAreAWindowOf960x640WithTheHost)
{
    Options options;
    ASSERT_EQ(parse(options, {}), Options::Outcome::Run) << options.error();
    EXPECT_EQ(options.width, 960);
    EXPECT_EQ(options.height, 640);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.noHost);
    EXPECT_FALSE(options.data.has_value());
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.assets.empty());
}

TEST(Options, EveryOptionTakesItsValueInBothForms)
{
    Options options;
    // A value may start with a dash, as "-" and "-Xcheck:jni" do here. --draw-frames needs
    // company: alone it is refused, as the table of bad options shows.
    ASSERT_EQ(parse(options, {"--headless", "--size", "1280x720", "--data=d", "--album", "a", "--outbox=o",
                              "--script", "-", "--trace", "t.jsonl", "--draw-frames", "--no-host", "--jvm-option",
                              "-Xcheck:jni", "--jvm-option=-Xint", "--seed", "42", "--log-input", "--assets", "."}),
              Options::Outcome::Run)
        << options.error();
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.data, "d");
    EXPECT_EQ(options.album, "a");
    EXPECT_EQ(options.outbox, "o");
    EXPECT_EQ(options.script, "-");
    EXPECT_EQ(options.trace, "t.jsonl");
    EXPECT_TRUE(options.drawFrames);
    EXPECT_TRUE(options.noHost);
    EXPECT_TRUE(options.logInput);
    EXPECT_EQ(options.seed, 42);
    EXPECT_EQ(options.assets, ".");
    // A repeated --jvm-option adds to the list in the order given instead of replacing the earlier
    // value.
    EXPECT_EQ(options.jvmOptions, (std::vector<std::string>{"-Xcheck:jni", "-Xint"}));
}

TEST(Options, HelpWinsOverEverythingAfterIt)
{
    Options options;
    // Parsing ends at --help, so the unknown option behind it is not reported as an error.
    EXPECT_EQ(parse(options, {"--help", "--bogus"}), Options::Outcome::Help);
    EXPECT_NE(Options::usage().find("--script"), std::string::npos);
}

TEST(Options, BadOptionsNameTheOption)
{
    // Unknown options are expected in quotes, known ones by name. "--script --trace t" must not
    // take --trace as the script's name, although a lone "-" is accepted there.
    struct Case {
        std::vector<const char*> args;
        const char* named;
    } cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"-x"}, "'-x'"},
        {{"--size"}, "--size"},
        {{"--size", "960"}, "--size"},
        {{"--size", "0x640"}, "--size"},
        {{"--size", "960x-1"}, "--size"},
        {{"--size", "960x640x2"}, "--size"},
        {{"--size", "99999x10"}, "--size"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--data="}, "--data"},
        {{"--headless=1"}, "--headless"},
        {{"--assets", "no-such-folder-here"}, "--assets"},
        {{"--script", "s.txt"}, "--script"},
        {{"--draw-frames"}, "--draw-frames"},
        {{"--draw-changes"}, "--draw-changes"},
        {{"--headless", "--draw-frames", "--draw-changes"}, "--draw-changes"},
        {{"--headless", "--jvm-option"}, "--jvm-option"},
        {{"--headless", "--script", "--trace", "t"}, "--script wants a value"},
        {{"--music", "loud"}, "--music wants on or off"},
        {{"--mail=yes"}, "--mail"},
        {{"--scan", "0"}, "--scan"},
        {{"--scan", "2s"}, "--scan"},
        {{"--lang", "d3"}, "--lang"},
        {{"--kiosk=on"}, "--kiosk takes no value"},
    };
    for (const Case& c : cases) {
        Options options;
        EXPECT_EQ(parse(options, c.args), Options::Outcome::Error) << c.args[0];
        EXPECT_NE(options.error().find(c.named), std::string::npos) << c.args[0] << " -> " << options.error();
    }
}
