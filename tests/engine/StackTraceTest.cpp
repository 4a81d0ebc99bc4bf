/*
 * Checks the call stacks captured for thrown exceptions, the splitting of demangled names and the
 * description of exception objects. Small functions throw in known ways, and Catch turns the throw
 * into an exception_ptr from which type, message and frames are read afterwards. Expected frames
 * depend on real source lines and on functions keeping their own stack frames, so moving or
 * inlining the helpers can break tests. The name parser and the formatter are tested on fixed
 * input and need no throw.
 */
#include "engine/core/StackTrace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DemangledName.h"
#include "engine/core/ExceptionObject.h"
#include "engine/core/ThrowRecorder.h"

namespace stack_test {

struct BoardError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Must equal the line of the throw in Fill, four lines below this one. Adding or removing a line
// in between means changing the 4.
constexpr int kThrowLine = __LINE__ + 4;
class Board {
public:
    // Inlining would merge this frame into its caller's. The unnamed float is not used by the
    // body; it gives the trace a second parameter type to show.
    [[gnu::noinline]] static void Fill(int row, float) {
        throw BoardError("row " + std::to_string(row));
    }
};

// Kept out of line so that it shows up as a frame of its own. Returns null if run does not throw;
// otherwise the returned pointer keeps the exception object alive after the catch block is left.
[[gnu::noinline]] std::exception_ptr Catch(void (*run)()) {
    try {
        run();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void FillRow() {
    Board::Fill(3, 0.5f);
}

// The vector has indices 0 to 8, so at(9) is one past the end and throws from library code.
void OutOfRange() {
    std::vector<int> cells(9);
    (void)cells.at(9);
}

// Joins type and method as "Board.Fill", and leaves out the dot for a frame without a type.
std::vector<std::string> Methods(const std::vector<engine::StackFrame>& frames) {
    std::vector<std::string> out;
    for (const auto& f : frames)
        out.push_back(f.type.empty() ? f.method : f.type + "." + f.method);
    return out;
}

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::Not;

TEST(StackTraceTest, ExceptionFramesStartWhereItWasThrownWithFileAndLine) {
    const std::exception_ptr error = Catch(&FillRow);
    const auto frames = engine::StackTrace::OfException(error);
    // The innermost frame comes first: Fill, then FillRow, then Catch.
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0].type, "Board");
    EXPECT_EQ(frames[0].method, "Fill");
    EXPECT_THAT(frames[0].parameters, ElementsAre("int", "float"));
    EXPECT_THAT(frames[0].file, EndsWith("tests/engine/StackTraceTest.cpp"));
    EXPECT_EQ(frames[0].line, kThrowLine);
    EXPECT_EQ(frames[1].method, "FillRow");
    EXPECT_EQ(frames[2].method, "Catch");
}

TEST(StackTraceTest, FramesTheCatcherSharesWithTheThrowAreLeftOut) {
    const auto frames = engine::StackTrace::OfException(Catch(&FillRow));
    const auto methods = Methods(frames);
    EXPECT_THAT(
        methods,
        Contains("StackTraceTest_FramesTheCatcherSharesWithTheThrowAreLeftOut_Test.TestBody"))
        << "the frame that called the catcher differs from here";
    // The frames above the test body are the same for the throw and for the code asking, so they
    // are cut off as noise.
    EXPECT_THAT(methods, Not(Contains("main")));
    EXPECT_THAT(methods, Not(Contains("UnitTest.Run")));
}

TEST(StackTraceTest, ThrowsInsideTheStandardLibraryAreSeen) {
    const std::exception_ptr error = Catch(&OutOfRange);
    EXPECT_EQ(engine::ExceptionObject::TypeName(error), "std::out_of_range");
    // vector::at itself shows only where it is not inlined.
    const auto methods = Methods(engine::StackTrace::OfException(error));
    EXPECT_THAT(methods, Contains("stack_test.OutOfRange"));
}

TEST(StackTraceTest, AnExceptionFromAnotherThreadKeepsItsFrames) {
    std::exception_ptr error;
    std::thread worker([&] { error = Catch(&FillRow); });
    worker.join();
    // The frames were recorded at the throw, so they can be read here although the worker's stack
    // is gone.
    const auto methods = Methods(engine::StackTrace::OfException(error));
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.front(), "Board.Fill");
}

TEST(StackTraceTest, ExceptionsNotThrownOrNotStandardHaveNoFrames) {
    EXPECT_THAT(engine::StackTrace::OfException(nullptr), IsEmpty());
    // An exception_ptr made without a throw has no place it was thrown from, so there is nothing
    // to report.
    EXPECT_THAT(engine::StackTrace::OfException(std::make_exception_ptr(BoardError("made"))),
                IsEmpty());
    EXPECT_THAT(engine::StackTrace::OfException(Catch([] { throw 42; })), IsEmpty());
}

TEST(StackTraceTest, AnOldThrowMakesRoomForNewerOnes) {
    const std::exception_ptr old = Catch(&FillRow);
    std::vector<std::exception_ptr> newer;  // kept alive: each has its own object
    // kSlots newer throws are just enough to push out the record of the old one. Its exception
    // object still exists, but its frames are gone.
    for (std::size_t i = 0; i < engine::ThrowRecorder::kSlots; ++i)
        newer.push_back(Catch(&FillRow));
    EXPECT_THAT(engine::StackTrace::OfException(old), IsEmpty());
    EXPECT_THAT(engine::StackTrace::OfException(newer.back()), Not(IsEmpty()));
}

TEST(StackTraceTest, CurrentStartsAtTheCaller) {
    const auto frames = engine::StackTrace::Current();
    ASSERT_FALSE(frames.empty());
    // The capturing call leaves itself out, so callers need not skip a frame.
    EXPECT_EQ(frames[0].method, "TestBody");
    EXPECT_THAT(frames[0].file, EndsWith("StackTraceTest.cpp"));
}

TEST(StackTraceTest, FormatWritesOneLineAFrame) {
    // The three frames cover a full entry, one without type or file, and one with a type but no
    // file. An empty type drops the dot, an empty file drops the "(at ...)" part, and no newline
    // follows the last line.
    std::vector<engine::StackFrame> frames(3);
    frames[0] = {"Board", "Fill", {"int", "float"}, "/src/Board.cpp", 12};
    frames[1] = {"", "main", {}, "", 0};
    frames[2] = {"Lifecycle", "Call", {"engine::Component const&"}, "", 0};
    EXPECT_EQ(engine::StackTrace::Format(frames),
              "Board.Fill (int, float) (at /src/Board.cpp:12)\n"
              "main ()\n"
              "Lifecycle.Call (engine::Component const&)");
}

TEST(DemangledNameTest, FunctionNamesSplitIntoTypeMethodAndParameters) {
    struct Case {
        const char* name;
        const char* type;
        const char* method;
        std::vector<std::string> parameters;
    };
    // The type is the innermost scope, without its template arguments; for a free function that is
    // its namespace, as with "game" for game::Count. Return types, a trailing const and clone
    // suffixes are dropped, and (void) counts as no parameters. Commas and colons inside <>, () or
    // {} do not split. A coroutine's own frame parameter is left out. A name that cannot be parsed
    // comes back whole as the method.
    const Case cases[] = {
        {"game::Board::at(std::vector<int, std::allocator<int> >&, int)",
         "Board",
         "at",
         {"std::vector<int, std::allocator<int> >&", "int"}},
        {"main", "", "main", {}},
        {"std::vector<int, std::allocator<int> >::_M_range_check(unsigned long) const",
         "vector",
         "_M_range_check",
         {"unsigned long"}},
        {"a::(anonymous namespace)::Thrower::Update()", "Thrower", "Update", {}},
        {"a::(anonymous namespace)::Helper(int)", "(anonymous namespace)", "Helper", {"int"}},
        {"engine::Lifecycle::RunUpdates()::{lambda()#1}::operator()() const",
         "{lambda()#1}",
         "operator()",
         {}},
        {"void engine::Lifecycle::Call<engine::Lifecycle::RunUpdates()::{lambda()#1}>("
         "engine::Component const&, engine::Lifecycle::RunUpdates()::{lambda()#1}&&)",
         "Lifecycle",
         "Call",
         {"engine::Component const&", "engine::Lifecycle::RunUpdates()::{lambda()#1}&&"}},
        {"unsigned long game::Count<int>(int)", "game", "Count", {"int"}},
        {"game::Cell::operator<(game::Cell const&) const",
         "Cell",
         "operator<",
         {"game::Cell const&"}},
        {"std::ostream& game::operator<<(std::ostream&, game::Cell const&)",
         "game",
         "operator<<",
         {"std::ostream&", "game::Cell const&"}},
        {"operator new(unsigned long)", "", "operator new", {"unsigned long"}},
        {"game::Board::~Board()", "Board", "~Board", {}},
        {"game::Save(void)", "game", "Save", {}},
        {"game::Load() [clone .cold] [clone .isra.0]", "game", "Load", {}},
        {"game::Runner::Failing(game::Runner::Failing()::_ZN4game6Runner7FailingEv.Frame*)",
         "Runner",
         "Failing",
         {}},
        {"std::_Function_handler<void (), game::Go()::{lambda()#1}>::_M_invoke(std::_Any_data "
         "const&)",
         "_Function_handler",
         "_M_invoke",
         {"std::_Any_data const&"}},
        {"game::Apply(void (*)(int), int)", "game", "Apply", {"void (*)(int)", "int"}},
        {"", "", "", {}},
        {"broken<(name", "", "broken<(name", {}},
    };
    for (const Case& c : cases) {
        // Puts the name being parsed into a failure message, since all cases share the checks
        // below.
        SCOPED_TRACE(c.name);
        const auto parts = engine::DemangledName::ParseFunction(c.name);
        EXPECT_EQ(parts.type, c.type);
        EXPECT_EQ(parts.method, c.method);
        EXPECT_EQ(parts.parameters, c.parameters);
    }
}

TEST(DemangledNameTest, ShortTypeNamesKeepTheirTemplateArguments) {
    EXPECT_EQ(engine::DemangledName::ShortTypeName("std::out_of_range"), "out_of_range");
    // Just the scope in front of the outermost name is cut; the std:: inside the template
    // arguments stays.
    EXPECT_EQ(engine::DemangledName::ShortTypeName("a::Err<std::map<int, int> >"),
              "Err<std::map<int, int> >");
    EXPECT_EQ(engine::DemangledName::ShortTypeName("(anonymous namespace)::Oops"), "Oops");
    EXPECT_EQ(engine::DemangledName::ShortTypeName("int"), "int");
    EXPECT_EQ(engine::DemangledName::ShortTypeName("char const*"), "char const*");
    EXPECT_EQ(engine::DemangledName::Demangle("_ZN4game5Board4FillEif"),
              "game::Board::Fill(int, float)");
    // Text that is not a mangled name comes back unchanged.
    EXPECT_EQ(engine::DemangledName::Demangle("main"), "main");
}

TEST(ExceptionObjectTest, TellsTypeMessageAndDescription) {
    const std::exception_ptr board = Catch(&FillRow);
    EXPECT_EQ(engine::ExceptionObject::TypeName(board), "stack_test::BoardError");
    EXPECT_EQ(engine::ExceptionObject::Message(board), "row 3");
    EXPECT_EQ(engine::ExceptionObject::Describe(board), "stack_test::BoardError: row 3");
    // Type returns a pointer to the type_info, null for a null exception, so it is dereferenced to
    // compare types and not addresses.
    EXPECT_TRUE(*engine::ExceptionObject::Type(board) == typeid(BoardError));

    const std::exception_ptr number = Catch([] { throw 42; });
    EXPECT_EQ(engine::ExceptionObject::TypeName(number), "int");
    // A thrown int has no what(), so the message is empty, and Describe puts a fixed note in its
    // place.
    EXPECT_EQ(engine::ExceptionObject::Message(number), "");
    EXPECT_EQ(engine::ExceptionObject::Describe(number), "int: (not a std::exception)");

    EXPECT_EQ(engine::ExceptionObject::Type(nullptr), nullptr);
    EXPECT_EQ(engine::ExceptionObject::Describe(nullptr), "unknown exception");
}

}  // namespace stack_test
