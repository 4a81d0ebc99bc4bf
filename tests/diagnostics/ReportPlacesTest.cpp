// What an exception report says of where it happened, in whatever form this
// binary was built or installed: file:line of our code where line tables are
// present (in the binary or in its installed debug file), else a plain note
// that there are none. tests/diagnostics/split-debug.sh runs this test again
// on a stripped copy with and without its separate debug file.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "diagnostics/ExceptionReportText.h"
#include "engine/core/StackTrace.h"

namespace {

constexpr int kThrowLine = __LINE__ + 2;
[[gnu::noinline]] void SaveBoard() {
    throw std::runtime_error("disk full");
}

std::string ReportedFrames() {
    try {
        SaveBoard();
    } catch (const std::exception&) {
        return ExceptionReportText::FormatFrames(
            engine::StackTrace::OfException(std::current_exception()));
    }
    return {};
}

TEST(ReportPlacesTest, AReportNamesFileAndLineOrSaysThereAreNoLineTables) {
    const std::string frames = ReportedFrames();
    // The script that runs this test on stripped copies reads what it says.
    std::printf("report frames:\n%s", frames.c_str());
    ASSERT_NE(frames.find("SaveBoard ()"), std::string::npos) << frames;
    const std::string place = "ReportPlacesTest.cpp:" + std::to_string(kThrowLine) + ")";
    const bool placed = frames.find(place) != std::string::npos;
    const bool noted = frames.find(engine::StackTrace::kNoLineTablesNote) != std::string::npos;
    EXPECT_EQ(placed, engine::StackTrace::HasLineTables()) << frames;
    EXPECT_NE(placed, noted) << frames;
}

}  // namespace
