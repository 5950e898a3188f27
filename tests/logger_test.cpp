// The log records: their exact text, the level set-up and SPDLOG_LEVEL, long and broken messages.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include <utility/logger>

#include "test_support.h"

using vonktest::LogCapture;

namespace {

std::string CaptureOne(void (*emit)())
{
    LogCapture capture;
    emit();
    const auto messages = capture.Messages();
    return messages.size() == 1 ? messages[0] : "<" + std::to_string(messages.size()) + " records>";
}

}  // namespace

TEST(Logger, RecordHasTheDefaultPatternAndThePrefix)
{
    testing::internal::CaptureStdout();
    _trace("[%s,%d] value %d {} {0} %s ", "file.cpp", 7, 42, "x");
    const std::string out = testing::internal::GetCapturedStdout();
    // spdlog's default pattern ("[2026-12-10 09:50:00.123] [debug] "), a debug record,
    // and the message with its braces untouched.
    const std::string tail = "] [debug] Quarnel: [file.cpp,7] value 42 {} {0} x \n";
    ASSERT_EQ(out.size(), 24 + tail.size()) << out;
    EXPECT_EQ(out.substr(24), tail);
    const std::string stamp = out.substr(0, 24);
    for (size_t i = 0; i < stamp.size(); ++i) {
        const char expected = "[0000-00-00 00:00:00.000"[i];
        EXPECT_TRUE(expected == '0' ? std::isdigit(static_cast<unsigned char>(stamp[i])) : stamp[i] == expected)
            << out;
    }
}

TEST(Logger, FirstCallSetsDebugLevelAndFlushing)
{
    unsetenv("SPDLOG_LEVEL");
    spdlog::set_level(spdlog::level::err);
    EXPECT_EQ(CaptureOne([] { _trace("%s", ""); }), "");
    EXPECT_EQ(spdlog::get_level(), spdlog::level::debug);
    EXPECT_EQ(spdlog::default_logger()->flush_level(), spdlog::level::debug);
}

TEST(Logger, EnvironmentAtInfoSilencesEveryRecord)
{
    setenv("SPDLOG_LEVEL", "info", 1);
    LogCapture capture;
    _trace("first ");
    _trace("second ");
    EXPECT_TRUE(capture.Messages().empty());
}

TEST(Logger, EnvironmentAtTraceKeepsEveryRecord)
{
    setenv("SPDLOG_LEVEL", "trace", 1);
    LogCapture capture;
    _trace("first ");
    _trace("second %d ", 2);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"first ", "second 2 "}));
}

TEST(Logger, MessagesUpToTheBufferAreWholeAndLongerOnesAreCut)
{
    const std::string fits(16383, 'a');
    const std::string tooLong(20000, 'b');
    LogCapture capture;
    _trace("%s", fits.c_str());
    _trace("%s", tooLong.c_str());
    const auto messages = capture.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], fits);
    EXPECT_EQ(messages[1], tooLong.substr(0, 16383));
}

// In the "C" locale, the one that a process keeps where the system lacks the environment's
// locale, %S cannot convert a wide character beyond ASCII: such a message is written in
// UTF-8. One that no encoding can write (half of a UTF-16 surrogate pair) is dropped.
TEST(Logger, AWideTextThatTheLocaleCannotConvertIsWrittenInUtf8)
{
    const wchar_t halfPair[] = {L'a', static_cast<wchar_t>(0xD800), L'\0'};
    LogCapture capture;
    _trace("%S ", L"caf\u00e9");
    _trace("%S ", halfPair);
    _trace("after ");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"caf\xC3\xA9 ", "after "}));
}

// A message whose own text starts with kUnwrittenLine is left out; one whose value holds
// those bytes further on is written.
TEST(Logger, OnlyAMessageThatStartsWithTheUnwrittenMarkIsLeftOut)
{
    LogCapture capture;
    UI_ERROR("%sthe first ", kUnwrittenLine);
    UI_TRACE("%sthe second ", kUnwrittenLine);
    UI_ERROR("plugin %s cannot be loaded ", "caf\xFF\xFE.so");
    _trace("%s%s ", kUnwrittenLine, "neither");
    const auto messages = capture.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].substr(messages[0].find("ERROR: ")), "ERROR: plugin caf\xFF\xFE.so cannot be loaded ");
}
