// Where the game finds its backend: flag, environment, build default.
#include "backend/BackendAddress.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "tests/support/LogCapture.h"

namespace {

// Checks which source the backend address is taken from and which addresses are refused. The tests
// steer BackendAddress::Resolve through an environment variable, which belongs to the whole
// process, so the destructor unsets it and no value reaches a later test. Within a test a value
// stays until the next SetEnvironment replaces it.
class BackendAddressTest : public ::testing::Test {
protected:
    ~BackendAddressTest() override { ::unsetenv(BackendAddress::kEnvironmentVariable); }
    static void SetEnvironment(const char* value) {
        ::setenv(BackendAddress::kEnvironmentVariable, value, 1);
    }
};

TEST_F(BackendAddressTest, TheFlagBeatsTheEnvironmentWhichBeatsTheBuildDefault) {
    ::unsetenv(BackendAddress::kEnvironmentVariable);
    EXPECT_EQ(BackendAddress::Resolve(std::nullopt), BackendAddress::BuildDefault());
    SetEnvironment("");
    EXPECT_EQ(BackendAddress::Resolve(std::nullopt), BackendAddress::BuildDefault())
        << "an empty variable is no setting";
    SetEnvironment("http://env.example:8080");
    EXPECT_EQ(BackendAddress::Resolve(std::nullopt), "http://env.example:8080");
    // The variable still holds the env.example address, so the flag wins over a real setting and
    // not over an empty one.
    EXPECT_EQ(BackendAddress::Resolve("https://flag.example"), "https://flag.example");
}

TEST_F(BackendAddressTest, AnUnusableAddressMeansNoBackend) {
    testing_support::LogCapture log;
    // A query, a fragment or a blank in the address would move or cut off
    // the query every request adds after its path.
    for (const char* address : {"ftp://x", "127.0.0.1:8080", "http://", "http:///path", "x",
                                "http://h/?a=1", "http://h#top", "https://h/a b", "http://h\n"}) {
        SCOPED_TRACE(address);
        SetEnvironment(address);
        // A refused variable gives the empty string, which stands for no backend; Resolve hands
        // back neither the bad text nor a repaired form of it.
        EXPECT_EQ(BackendAddress::Resolve(std::nullopt), "");
        EXPECT_FALSE(BackendAddress::IsUsable(address));
    }
    EXPECT_TRUE(log.contains("SHUDU_BACKEND_URL is not an http:// or https:// address"));
    for (const char* address : {"http://127.0.0.1:8080", "https://api.example/prefix"})
        EXPECT_TRUE(BackendAddress::IsUsable(address)) << address;
}

}  // namespace
