// The engine's Java bridge against the real JVM: lookups, calls of every
// kind, fields, objects and arrays, Java exceptions handed to the caller,
// text in both directions, other threads, and messages from Java into the
// engine's queue.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/platform/java/JavaArray.h"
#include "engine/platform/java/JavaClass.h"
#include "engine/platform/java/JavaException.h"
#include "engine/platform/java/JavaObject.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::java::JavaArray;
using engine::java::JavaClass;
using engine::java::JavaException;
using engine::java::JavaObject;
using Text = std::optional<std::string>;

// Descriptor of a method that takes one string and returns a string. The tests that call echo
// share it.
constexpr const char* kEcho = "(Ljava/lang/String;)Ljava/lang/String;";

// The class is looked up anew on each call instead of being kept in a static, so the thread tests
// also run the lookup itself on their own threads.
JavaClass Probe() {
    return JavaClass::Find("shudu.test.BridgeProbe");
}

// A constructor's descriptor ends in V even though New hands back the object. Any other result
// type is refused, as the last of the misfits below shows.
JavaObject NewProbe(const char* label) {
    return Probe().New("(Ljava/lang/String;)V", label);
}

// The Java exception `call` raises; fails the test when it raises none.
JavaException Raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const JavaException& e) {
        return e;
    }
    ADD_FAILURE() << "no Java exception";
    return JavaException("none", std::nullopt, JavaObject());
}

TEST(JavaBridgeTest, FindsClassesByEitherSpellingAndReportsAMissingOne) {
    const JavaClass dotted = Probe();
    const JavaClass slashed = JavaClass::Find("shudu/test/BridgeProbe");
    EXPECT_EQ(dotted.Name(), "shudu.test.BridgeProbe");
    // Two lookups may give two different references, so identity is asked of the bridge and not
    // judged by comparing the wrappers.
    EXPECT_TRUE(dotted.IsSameObject(slashed));

    const JavaException missing = Raised([] { JavaClass::Find("shudu.test.NoSuchThing"); });
    EXPECT_EQ(missing.ClassName(), "java.lang.NoClassDefFoundError");
    // The name went in with dots and comes back with slashes: the lookup had turned it into the
    // JVM's own spelling before it failed.
    EXPECT_EQ(missing.Message(), "shudu/test/NoSuchThing");
}

TEST(JavaBridgeTest, StaticMethodsAnswerEveryResultKind) {
    const JavaClass probe = Probe();
    EXPECT_EQ(probe.CallStatic<std::int32_t>("add", "(II)I", 2, -5), -3);
    // 2^40 needs more than 32 bits. Cut to an int, the argument or the result would become 0, so
    // this call shows that the full 64 bits pass both ways.
    EXPECT_EQ(probe.CallStatic<std::int64_t>("twice", "(J)J", std::int64_t{1} << 40),
              std::int64_t{1} << 41);
    EXPECT_FALSE(probe.CallStatic<bool>("not", "(Z)Z", true));
    EXPECT_EQ(probe.CallStatic<Text>("echo", kEcho, "text"), "text");
    // A null string comes back as nullopt, which keeps it apart from the empty string that the
    // text test sends.
    EXPECT_EQ(probe.CallStatic<Text>("echo", kEcho, nullptr), std::nullopt);
    EXPECT_EQ(probe.CallStatic<Text>("nothing", "()Ljava/lang/String;"), std::nullopt);
}

TEST(JavaBridgeTest, MakesObjectsReadsTheirFieldsAndCallsTheirMethods) {
    const JavaObject probe = NewProbe("first");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe.ClassName(), "shudu.test.BridgeProbe");
    EXPECT_EQ(probe.Call<Text>("describe", "()Ljava/lang/String;"), "first#41");
    EXPECT_EQ(probe.GetField<std::int32_t>("number", "I"), 41);
    EXPECT_TRUE(probe.GetField<bool>("flag", "Z"));
    EXPECT_EQ(probe.GetField<Text>("label", "Ljava/lang/String;"), "first");
    EXPECT_GT(probe.GetField<std::int64_t>("id", "J"), 1000);
    // TryGetField turns a missing field into nullopt, while GetField raises NoSuchFieldError for
    // the same name, as the exception cases below show.
    EXPECT_EQ(probe.TryGetField<std::int32_t>("absent", "I"), std::nullopt);
    EXPECT_EQ(probe.TryGetField<std::int32_t>("number", "I"), 41);
    // Only a lower bound is checked, because a static field lives as long as its class in the one
    // JVM that all tests share.
    EXPECT_GE(Probe().GetStaticField<std::int32_t>("created", "I"), 1);

    const JavaObject copy = probe;
    EXPECT_TRUE(copy.IsSameObject(probe)) << "a copy refers to the same Java object";
    EXPECT_FALSE(NewProbe("other").IsSameObject(probe));
}

TEST(JavaBridgeTest, BuildsAndReadsObjectArrays) {
    const JavaClass probe = Probe();
    // An empty JavaObject becomes a null element and keeps its place, so the labels read a, null,
    // b and not just a, b.
    const JavaObject array =
        JavaArray::OfObjects(probe, {NewProbe("a"), JavaObject(), NewProbe("b")});
    EXPECT_EQ(
        probe.CallStatic<Text>("labels", "([Lshudu/test/BridgeProbe;)Ljava/lang/String;", array),
        "a;null;b;");

    const auto pair = probe.CallStatic<JavaObject>(
        "pair", "(Ljava/lang/String;Ljava/lang/String;)[Lshudu/test/BridgeProbe;", "x", "y");
    // The length is asserted before index 1 is read, so an array that is too short ends the test
    // here.
    ASSERT_EQ(JavaArray::Length(pair), 2);
    EXPECT_EQ(JavaArray::ObjectAt(pair, 1).GetField<Text>("label", "Ljava/lang/String;"), "y");
}

// Whatever Java raises reaches the caller as it was raised, and the JVM
// holds no pending exception afterwards: the next call works.
TEST(JavaBridgeTest, JavaExceptionsReachTheCallerAndTheNextCallWorks) {
    const JavaClass probe = Probe();
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* className;
        const char* message;  // what the message holds (the JVM words it)
    };
    // In the wrong signature case the C++ type and the descriptor agree (int64 and J), so the call
    // passes the bridge's own check and the JVM's method lookup is what fails. The lambdas hold
    // probe by reference and must not outlive this test.
    const std::vector<Case> cases = {
        {"unchecked", [&] { probe.CallStatic("fail", "(Ljava/lang/String;)V", "boom"); },
         "java.lang.IllegalStateException", "boom"},
        {"checked", [&] { probe.CallStatic("failChecked", "()V"); }, "java.io.IOException",
         "disk gone"},
        {"wrong name", [&] { probe.CallStatic<std::int32_t>("plus", "(II)I", 1, 2); },
         "java.lang.NoSuchMethodError", "plus"},
        {"wrong signature", [&] { probe.CallStatic<std::int64_t>("add", "(II)J", 1, 2); },
         "java.lang.NoSuchMethodError", "add"},
        {"static called as instance method",
         [&] { NewProbe("p").Call<std::int32_t>("add", "(II)I", 1, 2); },
         "java.lang.NoSuchMethodError", "add"},
        {"missing field", [&] { NewProbe("p").GetField<std::int32_t>("absent", "I"); },
         "java.lang.NoSuchFieldError", "absent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JavaException e = Raised(c.call);
        EXPECT_EQ(e.ClassName(), c.className);
        // Message() is optional and is dereferenced below. The assertion leaves the whole test, so
        // later cases do not run once one exception comes without a message.
        ASSERT_TRUE(e.Message());
        EXPECT_NE(e.Message()->find(c.message), std::string::npos) << *e.Message();
        // what() joins the class name and the message: with the message boom it reads
        // "java.lang.IllegalStateException: boom".
        EXPECT_EQ(e.what(), std::string(c.className) + ": " + *e.Message());
        ASSERT_TRUE(e.Throwable());
        EXPECT_EQ(e.Throwable().ClassName(), c.className);
        // JNI forbids most calls while an exception is pending, so a plain 1 + 1 after each case
        // proves that the bridge cleared it.
        EXPECT_EQ(probe.CallStatic<std::int32_t>("add", "(II)I", 1, 1), 2);
    }
}

TEST(JavaBridgeTest, CallsThatDoNotFitTheirSignatureAreRefusedBeforeTheJvm) {
    const JavaClass probe = Probe();
    // In order: too few arguments, text for an int, a 64-bit value for an int, a bool result for
    // I, an array result read as text, an unclosed parameter list, an unknown type letter, and a
    // constructor that does not return V. JNI itself does not check arguments against the
    // descriptor, so the bridge has to.
    const std::vector<std::function<void()>> misfits = {
        [&] { probe.CallStatic<std::int32_t>("add", "(II)I", 1); },
        [&] { probe.CallStatic<std::int32_t>("add", "(II)I", 1, "2"); },
        [&] { probe.CallStatic<std::int32_t>("add", "(II)I", 1, std::int64_t{2}); },
        [&] { probe.CallStatic<bool>("add", "(II)I", 1, 2); },
        [&] {
            probe.CallStatic<Text>("pair", "(Ljava/lang/String;Ljava/lang/String;)[Lx;", "a", "b");
        },
        [&] { probe.CallStatic("add", "(II", 1, 2); },
        [&] { probe.CallStatic("add", "(Q)V", 1); },
        [&] { probe.New("(Ljava/lang/String;)I", "x"); },
    };
    for (std::size_t i = 0; i < misfits.size(); ++i) {
        // The trace shows the index counted from 0, so a failure marked 3 is the bool result.
        SCOPED_TRACE(i);
        EXPECT_THROW(misfits[i](), std::invalid_argument);
    }
    EXPECT_THROW(JavaObject().Call("describe", "()V"), std::logic_error);
}

TEST(JavaBridgeTest, TextCrossesUnchangedBothWays) {
    const JavaClass probe = Probe();
    // The explicit length 10 (3 + 1 + 6) keeps the text after the NUL; built from the bare
    // literal, the string would end at "nul". NUL and characters beyond the BMP are the ones JNI's
    // modified UTF-8 encodes differently from standard UTF-8.
    const std::vector<std::string> texts = {
        "", "plain", "激励广告加载失败", "表情 😀 完", std::string("nul\0inside", 10),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(probe.CallStatic<Text>("echo", kEcho, text), text);
    }
    EXPECT_EQ(probe.CallStatic<std::int32_t>("codeUnits", "(Ljava/lang/String;)I", "😀"), 2)
        << "one character beyond the BMP is a surrogate pair in Java";
    // Outside text that is no UTF-8 must not reach the JVM as such (it
    // aborts under JNI checking): each bad byte becomes U+FFFD.
    EXPECT_EQ(probe.CallStatic<Text>("echo", kEcho,
                                     "a\xff\xc3"
                                     "b"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
}

TEST(JavaBridgeTest, OtherThreadsAreAttachedOnFirstUse) {
    const JavaObject shared = NewProbe("shared");
    std::string name;
    // The join comes before name is read, so the plain string needs no lock.
    std::thread([&] {
        name = Probe().CallStatic<Text>("threadName", "()Ljava/lang/String;").value_or("");
    }).join();
    EXPECT_EQ(name, "shudu-native");

    // Worker threads only count their successes, in an atomic, and the main thread checks the sum
    // once at the end.
    std::atomic<int> right{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            // Each worker makes and drops an object of its own while all six call the shared one,
            // so references are used both within one thread and across threads.
            const JavaObject mine = NewProbe("mine");
            for (int i = 0; i < 50; ++i) {
                if (Probe().CallStatic<std::int32_t>("add", "(II)I", t, i) == t + i &&
                    shared.Call<Text>("describe", "()Ljava/lang/String;") == "shared#41")
                    ++right;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(right.load(), 6 * 50);
}

// A receiver object of the engine, recording what reaches it and on which
// thread.
class Inbox final : public engine::MonoBehaviour {
public:
    std::vector<std::string> texts;
    // Filled together with texts: the same index in both belongs to the same message.
    std::vector<std::thread::id> threads;

protected:
    void Awake() override {
        RegisterMessageHandler("OnPing", [this](std::string_view text) {
            // The view is copied into a string, so the record does not depend on how long the
            // sender's buffer lives.
            texts.emplace_back(text);
            threads.push_back(std::this_thread::get_id());
        });
    }
};

TEST(JavaBridgeTest, JavaSendsMessagesFromAnyThreadToTheReceiverOnTheMainThread) {
    engine::HeadlessRuntime runtime;
    Inbox& inbox = engine::GameObject::Create("Inbox").AddComponent<Inbox>();
    runtime.Step();

    const JavaClass probe = Probe();
    // The answer "sent" only tells that the send returned in Java. Delivery is checked separately,
    // before and after the next Step.
    EXPECT_EQ(probe.CallStatic<Text>("sendFromNewThread",
                                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)"
                                     "Ljava/lang/String;",
                                     "Inbox", "OnPing", "你好 😀"),
              "sent");
    EXPECT_TRUE(inbox.texts.empty()) << "queued for the next frame";
    runtime.Step();
    ASSERT_EQ(inbox.texts.size(), 1u);
    EXPECT_EQ(inbox.texts[0], "你好 😀");
    // The test's own thread calls Step, so the handler must have run there and not on the Java
    // thread that sent the message.
    EXPECT_EQ(inbox.threads[0], std::this_thread::get_id());

    EXPECT_EQ(probe.CallStatic<Text>("sendWithoutReceiver", "()Ljava/lang/String;"),
              "java.lang.NullPointerException")
        << "a bad call from Java fails in Java, not in the game";
}

}  // namespace
