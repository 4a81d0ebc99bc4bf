/*
 * Checks where the application puts its data and cache folders, where it looks for content, how
 * text resources are found below the content root, and what an event does when its listeners
 * change during a call. The fixture gives each of its tests an empty temporary folder named after
 * the process id. Path overrides and environment variables are process-wide, so the fixture and
 * ScopedEnv undo them when they go out of scope.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "tests/support/LogCapture.h"

namespace engine_test {
namespace {

namespace fs = std::filesystem;
using engine::Application;
using ::testing::ElementsAre;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, because the text getenv points to
        // may be overwritten by setenv or unsetenv.
        if (const char* old = std::getenv(name))
            old_ = old;
        // Null removes the variable for the scope, which is not the same as setting it to an empty
        // text.
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // No stored value means the variable did not exist before, so it is removed again instead
        // of being left behind empty.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest()
        : dir(fs::temp_directory_path() / ("shudu-app-" + std::to_string(::getpid()))) {
        // A process id can come round again, so files left by an earlier run are cleared first.
        fs::remove_all(dir);
    }
    ~ApplicationTest() override {
        // The overrides are static and outlive the fixture, so they are reset before the folder
        // they point into is deleted.
        Application::SetPersistentDataPath("");
        Application::SetTemporaryCachePath("");
        Application::SetStreamingAssetsPath("");
        fs::remove_all(dir);
    }

    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((dir / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(dir / relative) << text;
    }

    fs::path dir;
    testing_support::LogCapture log;
};

TEST_F(ApplicationTest, FolderOverridesAreCreatedOnDemand) {
    const fs::path data = dir / "data";
    const fs::path cache = dir / "cache";
    Application::SetPersistentDataPath(data.string());
    Application::SetTemporaryCachePath(cache.string());
    // Must stay ahead of the getter calls: setting an override creates nothing, and it is reading
    // the path that makes the folder.
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(Application::persistentDataPath(), data.string());
    EXPECT_EQ(Application::temporaryCachePath(), cache.string());
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(fs::is_directory(cache));
}

TEST_F(ApplicationTest, DefaultFoldersFollowXdg) {
    {
        ScopedEnv dataHome("XDG_DATA_HOME", (dir / "xdg-data").c_str());
        ScopedEnv cacheHome("XDG_CACHE_HOME", (dir / "xdg-cache").c_str());
        EXPECT_EQ(Application::persistentDataPath(), (dir / "xdg-data" / "shudu").string());
        EXPECT_EQ(Application::temporaryCachePath(), (dir / "xdg-cache" / "shudu").string());
        EXPECT_TRUE(fs::is_directory(dir / "xdg-data" / "shudu"));
    }
    {
        // With HOME inside the test folder, the unset data variable falls back to .local/share,
        // and the relative cache value is passed over in favour of .cache, since XDG accepts
        // absolute paths only.
        ScopedEnv home("HOME", dir.c_str());
        ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
        ScopedEnv cacheHome("XDG_CACHE_HOME", "relative/is/ignored");
        EXPECT_EQ(Application::persistentDataPath(), (dir / ".local/share/shudu").string());
        EXPECT_EQ(Application::temporaryCachePath(), (dir / ".cache/shudu").string());
    }
}

TEST_F(ApplicationTest, ContentRootDefaultsToThePackagedContent) {
    // Through the build folder's link, as an installed binary reads its own.
    EXPECT_TRUE(fs::equivalent(Application::streamingAssetsPath(), SHUDU_CONTENT_DIR));
}

// Where an executable finds its content: the installed layout under any
// prefix, and a build folder's link a level or two above nested executables.
TEST_F(ApplicationTest, ContentIsFoundBesideTheExecutable) {
    fs::create_directories(dir / "prefix/bin");
    fs::create_directories(dir / "prefix/share/shudu/content");
    // From build/tools/levelgen the search has to climb past tools to build before it meets
    // share/shudu/content.
    fs::create_directories(dir / "build/tools/levelgen");
    fs::create_directories(dir / "build/share/shudu/content");
    // This prefix has a bin folder but no share folder, so the lookup must come back empty instead
    // of naming a folder that does not exist.
    fs::create_directories(dir / "bare/bin");
    const struct {
        fs::path executable;
        fs::path expected;
    } cases[] = {
        {dir / "prefix/bin/shudu", dir / "prefix/share/shudu/content"},
        {dir / "build/app/shudu", dir / "build/share/shudu/content"},
        {dir / "build/tools/levelgen/shudu-levels", dir / "build/share/shudu/content"},
        {dir / "bare/bin/shudu", ""},
        {"shudu", ""},
        {"/shudu", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Application::ContentDirBeside(c.executable.string()), c.expected.string())
            << c.executable;
}

TEST_F(ApplicationTest, LoadTextTriesTheKnownExtensionsInOrder) {
    Application::SetStreamingAssetsPath(dir.string());
    write("Config/table.json", "json");
    write("Config/table.txt", "txt");
    write("XML/Vorell.xml", "xml");
    write("plain", "as given");
    // Both table.json and table.txt exist: without an extension json wins, while the full name
    // picks the txt file.
    EXPECT_EQ(engine::Resources::LoadText("Config/table"), "json");
    EXPECT_EQ(engine::Resources::LoadText("Config/table.txt"), "txt");
    EXPECT_EQ(engine::Resources::LoadText("XML/Vorell"), "xml");
    EXPECT_EQ(engine::Resources::LoadText("plain"), "as given");
    EXPECT_EQ(engine::Resources::LoadText("Config"), std::nullopt) << "folders are not resources";
    EXPECT_EQ(engine::Resources::LoadText("missing"), std::nullopt);
    // A resource that is not found is an ordinary result and leaves no log line, unlike a path
    // that leaves the content root.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ApplicationTest, ResourcePathsStayInsideTheContentRoot) {
    Application::SetStreamingAssetsPath((dir / "content").string());
    // The file sits one level above the content root, so "../secret" and "a/../../secret" would
    // both reach it if parent steps were followed.
    write("secret.txt", "outside");
    for (const char* path : {"../secret", "/etc/passwd", "a/../../secret", ""}) {
        // Cleared per path, so that a message from the previous path cannot satisfy the check.
        log.clear();
        EXPECT_EQ(engine::Resources::LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(log.contains("not inside the content folder")) << path;
    }
}

TEST(EventTest, ListenersChangedDuringInvokeTakeEffectAsDocumented) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    int second = 0;
    event.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        event.RemoveListener(second);
        event.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    // The first listener reads this id by reference, so it sees the value assigned here by the
    // time Invoke runs.
    second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    // Removal counts at once, so the second listener is skipped, while the added one waits for a
    // later Invoke. Two listeners minus one plus one leaves two.
    EXPECT_THAT(calls, ElementsAre("first 1"));
    EXPECT_EQ(event.listenerCount(), 2u);
}

}  // namespace
}  // namespace engine_test
