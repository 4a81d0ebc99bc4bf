// Outside data inside log lines: nothing can end a line or forge one, and a
// huge value costs one short line.
#include <gtest/gtest.h>

#include <string>

#include "diagnostics/LogText.h"

namespace {

TEST(LogTextTest, ControlCharactersAndBrokenBytesBecomeEscapesAndLongValuesAreCut) {
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
    };
    // The explicit length of 10 keeps the text after the NUL, where a plain literal would end. The
    // C1 literal is split because a following b would be read as another hex digit.
    const Case cases[] = {
        {"plain text stays", "vip2024 账号", "vip2024 账号"},
        {"a forged line", "x\r\n2027-01-01 INFO  forged", "x\\r\\n2027-01-01 INFO  forged"},
        {"NUL, ESC and DEL", std::string("a\0b\x1b[31mc\x7f", 10), "a\\x00b\\x1b[31mc\\x7f"},
        {"a backslash is doubled, so escapes are unambiguous", "a\\nb", "a\\\\nb"},
        {"bytes that are no UTF-8", "ok\xff\xc3", "ok\\xff\\xc3"},
        {"C1 controls and the line separator",
         "a\xc2\x85"
         "b\xe2\x80\xa8",
         "a\\xc2\\x85b\\xe2\\x80\\xa8"},
        {"a replacement character written as such stays", "\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LogText::Escape(c.text), c.logged);
    }
    const std::string huge(1 << 20, 'n');
    // The suffix gives the size before the cut: 1 << 20 is 1048576.
    EXPECT_EQ(LogText::Escape(huge), std::string(LogText::kMaxBytes, 'n') + "…(1048576 bytes)");
    const std::string chinese = "名字名字";  // 12 bytes
    // Each character takes 3 bytes, so a limit of 7 holds two of them (6 bytes); the seventh byte
    // would split the third, and is dropped.
    EXPECT_EQ(LogText::Escape(chinese, 7), "名字…(12 bytes)") << "cut between characters";
}

}  // namespace
