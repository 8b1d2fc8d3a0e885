#include "cli/command_channel.h"

#include <gtest/gtest.h>

namespace vantor::ctl {
namespace {

// Arguments travel with their bytes as they are: empty ones, newlines,
// digits that look like lengths; a message is only complete once every byte
// has arrived, and anything else is refused rather than guessed at.
TEST(CommandChannel, RequestsAndRepliesArriveWholeOrNotAtAll) {
    const HostedRequest sent{
        "/home/a b",
        {"--json", "", "profile", "rename", "1", "two\nlines", "12\n", std::string("nul\0in", 6)},
        123456789012};
    const std::string request = encodeRequest(sent);
    HostedRequest decoded;
    for (std::size_t n = 0; n < request.size(); ++n)
        EXPECT_EQ(decodeRequest(request.substr(0, n), decoded), Decoded::Incomplete) << n;
    ASSERT_EQ(decodeRequest(request, decoded), Decoded::Complete);
    EXPECT_EQ(decoded, sent);
    EXPECT_EQ(decodeRequest(request + "x", decoded), Decoded::Malformed);
    EXPECT_EQ(decodeRequest("show\n", decoded), Decoded::Malformed);
    EXPECT_EQ(decodeRequest("vantorctl 2 x\n", decoded), Decoded::Malformed);
    EXPECT_EQ(decodeRequest("vantorctl 2 1\n5\n1\n/\n3\nabcd", decoded), Decoded::Malformed);
    EXPECT_EQ(decodeRequest("vantorctl 2 1\n5\n99999999999\n", decoded), Decoded::Malformed);
    EXPECT_EQ(decodeRequest("vantorctl 1 1\n1\n/\n1\na\n", decoded), Decoded::Malformed)
        << "a request without its time is from an older vantorctl";

    const HostedReply reply{2, "changed: dpi\n", "vantorctl: refused\n"};
    const std::string encoded = encodeReply(reply);
    HostedReply back;
    for (std::size_t n = 0; n < encoded.size(); ++n)
        EXPECT_EQ(decodeReply(encoded.substr(0, n), back), Decoded::Incomplete) << n;
    ASSERT_EQ(decodeReply(encoded, back), Decoded::Complete);
    EXPECT_EQ(back, reply);
    EXPECT_EQ(decodeReply("300\n0\n0\n", back), Decoded::Malformed);

    // The word that the change is saved follows the reply.
    const std::string both = encoded + encodeSaved("cannot write /x");
    std::size_t used = 0;
    ASSERT_EQ(decodeReply(both, back, &used), Decoded::Complete);
    EXPECT_EQ(used, encoded.size());
    std::string problem;
    EXPECT_EQ(decodeSaved(std::string_view(both).substr(used, 5), problem), Decoded::Incomplete);
    ASSERT_EQ(decodeSaved(std::string_view(both).substr(used), problem), Decoded::Complete);
    EXPECT_EQ(problem, "cannot write /x");
    EXPECT_EQ(decodeSaved("0\n", problem), Decoded::Complete);
    EXPECT_EQ(problem, "");
}

// One socket for each settings folder, however the folder is spelled.
TEST(CommandChannel, EachSettingsFolderHasItsOwnSocket) {
    const auto a = commandSocketPath("/tmp/vantor-a");
    EXPECT_EQ(commandSocketPath("/tmp/./vantor-a/"), a);
    EXPECT_NE(commandSocketPath("/tmp/vantor-b"), a);
    EXPECT_LT(a.string().size(), 100u);
    EXPECT_EQ(a.filename().string().rfind("vantor-cmd-", 0), 0u);
}

}  // namespace
}  // namespace vantor::ctl
