// The options answered before anything starts: --help, --version, unknown options.
#include <gtest/gtest.h>

#include <sstream>

#include "app/command_line.h"

namespace {

struct Answer {
    std::optional<int> code;
    std::string out, err;
};

// Runs the option check on captured streams and returns the exit code, if any, with both outputs.
Answer AnswerFor(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const std::optional<int> code = AnswerStandardOptions(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(CommandLine, HelpAndVersionPrintOnStandardOutputAndEndWithZero) {
    // --help or -h is answered wherever it appears, after other options, a value or a path.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--headless", "--help"}, {"scene.gvl", "--help"}, {"--seed", "3", "--help"}}) {
        const Answer a = AnswerFor(args);
        EXPECT_EQ(a.code, 0);
        EXPECT_EQ(a.out, UsageText());
        EXPECT_EQ(a.err, "");
    }
    const Answer v = AnswerFor({"--version"});
    EXPECT_EQ(v.code, 0);
    // The version line is the program name, the build's version and a newline.
    EXPECT_EQ(v.out, std::string("Gravilune ") + GRAVILUNE_VERSION + "\n");
    // What a teacher needs to find in the usage.
    for (const char* part : {"SCÈNE.gvl", "--headless", "--script", "--size", "--clock", "--seed", "Gravilune/Scenes"})
        EXPECT_NE(UsageText().find(part), std::string::npos) << part;
}

TEST(CommandLine, AnUnknownOptionIsAShortErrorWithExitTwo) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"-x"}, {"scene.gvl", "--verbose"}, {"--headless", "--sise", "10x10"}}) {
        const Answer a = AnswerFor(args);
        EXPECT_EQ(a.code, kExitUsage) << args.back();
        EXPECT_EQ(a.out, "");
        EXPECT_NE(a.err.find("option inconnue"), std::string::npos) << a.err;
    }
}

TEST(CommandLine, PathsAndOptionValuesGoOnToTheProgram) {
    // Plain paths, "-", and paths starting with '-' inside them are passed on; a value after
    // --script is taken as the script's name even when it reads --help.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {},
             {"scene.gvl"},
             {"-"},
             {"--seed", "7", "/tmp/-drôle.gvl"},
             {"--headless", "--script", "-", "--size", "320x240", "--clock", "09:30"},
             {"--headless", "--script", "--help"}}) {  // a script that happens to be named --help
        const Answer a = AnswerFor(args);
        // No code means the program goes on to start, printing nothing.
        EXPECT_FALSE(a.code.has_value()) << (args.empty() ? "" : args.back());
        EXPECT_EQ(a.out + a.err, "");
    }
}

}  // namespace
