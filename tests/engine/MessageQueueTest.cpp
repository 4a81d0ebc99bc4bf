/*
 * Checks that messages addressed by object and method name are queued and handed over during a
 * frame, on the main thread. Plugin registers a handler that stores each text with the id of the
 * thread it ran on. The tests send, step a frame, then compare what arrived, the journal and the
 * logged warnings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/engine/EngineTestSupport.h"

namespace engine_test {
namespace {

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class Plugin : public engine::MonoBehaviour {
public:
    std::vector<std::string> received;
    std::vector<std::thread::id> threads;

protected:
    void Awake() override {
        RegisterMessageHandler("onLoginResult", [this](std::string_view text) {
            received.emplace_back(text);
            threads.push_back(std::this_thread::get_id());
            journal().push_back("message");
        });
    }
};

// Members initialise in declaration order, so receiverObject must stay above plugin, which is
// added to it.
class MessageQueueTest : public EngineTest {
protected:
    GameObject& receiverObject = GameObject::Create("AnySDKMono");
    Plugin& plugin = receiverObject.AddComponent<Plugin>();
};

TEST_F(MessageQueueTest, MessagesFromAnotherThreadArriveOnTheMainThreadInOrder) {
    std::thread sender([] {
        for (int i = 0; i < 100; ++i)
            engine::Engine::SendMessage("AnySDKMono", "onLoginResult", std::to_string(i));
    });
    // Joining first means the emptiness check below cannot pass merely because the sender has not
    // run yet.
    sender.join();
    EXPECT_TRUE(plugin.received.empty()) << "delivered by the frame, not by the call";

    receiverObject.AddComponent<Recorder>("rec");
    frame();
    ASSERT_EQ(plugin.received.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(plugin.received[static_cast<std::size_t>(i)], std::to_string(i));
    for (auto id : plugin.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    // Adding the recorder journals its Awake and OnEnable at 0 and 1, the hundred messages fill 2
    // to 101, and Start lands at 102.
    EXPECT_EQ(journal()[2], "message") << "delivered before Start and Update";
    EXPECT_EQ(journal()[102], "rec:Start");
}

TEST_F(MessageQueueTest, UndeliverableMessagesAreWarnings) {
    struct Case {
        const char* object;
        const char* method;
        const char* warning;
    };
    const Case cases[] = {
        {"Nobody", "onLoginResult", "no active object \"Nobody\""},
        {"AnySDKMono", "onAdResult", "\"AnySDKMono\" has no receiver for \"onAdResult\""},
    };
    for (const Case& c : cases) {
        // Clearing per case keeps the previous case's warning out of the count below.
        log.clear();
        engine::Engine::SendMessage(c.object, c.method, "{}");
        frame();
        const auto warnings = log.messages(engine::LogType::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.object;
        EXPECT_THAT(warnings[0], HasSubstr(c.warning));
    }
    receiverObject.SetActive(false);
    engine::Engine::SendMessage("AnySDKMono", "onLoginResult", "{}");
    frame();
    EXPECT_TRUE(plugin.received.empty()) << "inactive receivers get nothing";
}

}  // namespace
}  // namespace engine_test
