// The process's one JVM, made before the first test of the suite: the
// engine's class, the plug-in double and the test doubles on its class path,
// JNI misuse reported (the suite fails on such a report).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/platform/java/JavaVirtualMachine.h"

namespace {

using engine::java::JavaVirtualMachine;

class JvmEnvironment final : public testing::Environment {
public:
    void SetUp() override {
        JavaVirtualMachine::Options options;
        std::string_view list = SHUDU_ANDROID_TEST_CLASSPATH;
        while (!list.empty()) {
            const auto end = list.find(':');
            options.classPath.emplace_back(list.substr(0, end));
            list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        }
        options.vmOptions = {"-Xcheck:jni"};
        ASSERT_TRUE(JavaVirtualMachine::Start(options)) << JavaVirtualMachine::LastError();
    }
};

[[maybe_unused]] testing::Environment* const jvm =
    testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace
