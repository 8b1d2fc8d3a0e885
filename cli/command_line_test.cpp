// run(): which command lines are offered to a program that holds the
// settings, and what the run answers when one takes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/ctl_error.h"
#include "tests/support/temp_dir.h"

namespace vantor::ctl {
namespace {

// Plays the hand-off for the tests: it records each command line and command offered and answers
// with `answer`. That answer stays empty unless a test sets it, as if no program held the folder.
struct Offers {
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> commands;
    std::optional<HostedReply> answer;

    // The returned function captures this object, so the Offers must outlive every run() it is
    // given to.
    HandOff handOff() {
        return [this](const GlobalOptions& options, const std::vector<std::string>& arguments) {
            lines.push_back(arguments);
            commands.push_back(options.command);
            return answer;
        };
    }
};

TEST(CommandLine, AHeldFolderAnswersForTheRunAndNothingIsWrittenBesideIt) {
    test::TempDir dir;
    Offers offers;
    offers.answer = HostedReply{kExitPartial, "from the program\n", "vantorctl: its error\n"};
    const std::vector<std::string> line = {
        "--config-dir", dir.path().string(), "polling", "500", ";", "show"};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // With an answer, run() prints the reply's output and error and returns its code instead of
    // running the chain itself.
    const int code = run(line, offers.handOff());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, kExitPartial);
    EXPECT_EQ(out, "from the program\n");
    EXPECT_EQ(err, "vantorctl: its error\n");
    // The whole chain goes over once, as typed.
    ASSERT_EQ(offers.lines.size(), 1u);
    // The arguments go over as given, options and ";" included, not split per command;
    // `options.command` still names only the first command.
    EXPECT_EQ(offers.lines[0], line);
    EXPECT_EQ(offers.commands[0], "polling");
    // Nothing was loaded or saved by the run itself, so the settings folder stays empty.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(CommandLine, WhatNeedsNoSettingsIsNeverOffered) {
    test::TempDir dir;
    Offers offers;
    offers.answer = HostedReply{kExitFailure, "must not be printed\n", {}};
    const std::vector<std::vector<std::string>> lines = {
        {"--version"},
        {"--help"},
        {"help", "dpi"},
        {"show", "--help"},
        {"keys"},
        {"keys", ";", "keys"},
        {"--config-dir", dir.path().string(), "nosuchcommand"},
    };
    // Each line must end before any hand-off: --version and help return early, an unknown command
    // fails while parsing, and the keys chains must count as list-only.
    for (const auto& line : lines) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        run(line, offers.handOff());
        EXPECT_EQ(testing::internal::GetCapturedStdout().find("must not be printed"),
                  std::string::npos)
            << line[0];
        testing::internal::GetCapturedStderr();
    }
    EXPECT_TRUE(offers.lines.empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(CommandLine, AFolderNobodyHoldsIsTheRunsOwn) {
    test::TempDir dir;
    Offers offers;  // answers nothing: no program holds the folder
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // With no answer the run loads the folder and saves it itself, which is why config.ini
    // appears.
    const int code = run({"--config-dir", dir.path().string(), "show"}, offers.handOff());
    testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(code, kExitOk) << err;
    EXPECT_EQ(offers.lines.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "config.ini"));
}

}  // namespace
}  // namespace vantor::ctl
