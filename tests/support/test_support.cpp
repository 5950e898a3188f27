/*
 * Gives the tests the library folders fixed at build time, captures standard output through the
 * test framework, starts the headless backend and runs shell commands. A LogCapture captures from
 * construction until Messages first reads the text; later calls parse the kept text, and the
 * destructor discards output only if Messages never came.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <sstream>

#include <vonk-ui.h>

namespace vonktest {

std::string LibDir() { return VONK_LIB_DIR; }
std::string HeadlessPath() { return LibDir() + "/libvonk-headless.so"; }
std::string DataDir() { return VONK_TEST_DATA; }

LogCapture::LogCapture() : m_capturing(true) { testing::internal::CaptureStdout(); }

LogCapture::~LogCapture()
{
    if (m_capturing)
        testing::internal::GetCapturedStdout();
}

std::vector<std::string> LogCapture::Messages()
{
    if (m_capturing) {
        m_text = testing::internal::GetCapturedStdout();
        m_capturing = false;
    }
    std::vector<std::string> messages;
    std::istringstream lines(m_text);
    const std::string marker = "Quarnel: ";
    for (std::string line; std::getline(lines, line);) {
        // Only text after the marker's first occurrence is kept; lines without the marker are
        // dropped.
        const size_t at = line.find(marker);
        if (at != std::string::npos)
            messages.push_back(line.substr(at + marker.size()));
    }
    return messages;
}

// ASSERT_TRUE returns from this helper alone, so a caller keeps running after a failed start.
void StartHeadless() { ASSERT_TRUE(CUIPlatfrom::Init(HeadlessPath().c_str())); }

CommandRun RunCommand(const std::string& command)
{
    FILE* run = popen(command.c_str(), "r");
    if (run == nullptr)
        return {-1, ""};
    CommandRun result{0, ""};
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, run)) > 0;)
        result.printed.append(buffer, read);
    // pclose gives the wait status, not the exit code; a command that could not start reports -1.
    result.status = pclose(run);
    return result;
}

}  // namespace vonktest
