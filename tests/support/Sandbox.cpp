/*
 * Gives each test its own temporary folder and environment, and holds the test program's main. A
 * listener registered in main sets gSandbox before a test's fixture is built and deletes the
 * folder after the fixture is gone. The file helpers resolve relative paths against gSandbox, so
 * they belong inside a running test. LogCapture gathers log text through a sink for the whole
 * process.
 */
#include "support/Sandbox.h"

#include "platform/files/Files.h"
#include "platform/os/Log.h"
#include "platform/os/Random.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace larkmead::test {

namespace {

fs::path gSandbox;

class SandboxListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        // A string of its own, because mkdtemp writes the final name over the six X characters.
        std::string name = fs::temp_directory_path() / "larkmead-XXXXXX";
        if (!mkdtemp(name.data())) {
            std::perror("cannot make a temporary folder");
            std::abort();
        }
        gSandbox = name;
        for (const auto& [variable, folder] : {std::pair{"HOME", "home"},
                                               {"XDG_CONFIG_HOME", "config"},
                                               {"XDG_DATA_HOME", "data"},
                                               {"XDG_RUNTIME_DIR", "run"}}) {
            fs::create_directory(gSandbox / folder);
            fs::permissions(gSandbox / folder, fs::perms::owner_all);
            setenv(variable, (gSandbox / folder).c_str(), 1);
        }
        fs::current_path(gSandbox);
        files::SetRoot({});
        // The same seed for each test keeps its random numbers independent of which tests ran
        // before.
        SeedRandom(1);
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // Leaves the folder before deleting it, so that the process keeps a current folder that
        // exists.
        fs::current_path(fs::temp_directory_path());
        std::error_code ignored;
        // With an error code the call reports a failure there instead of throwing, so leftovers do
        // not disturb the run.
        fs::remove_all(gSandbox, ignored);
    }
};

} // namespace

const fs::path& SandboxDir() {
    return gSandbox;
}

fs::path FixturePath(const std::string& name) {
    return fs::path(LARKMEAD_SOURCE_DIR) / "tests/fixtures" / name;
}

fs::path GameDir() {
    return LARKMEAD_GAME_DIR;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    // Joining with an absolute path yields that path alone, which is how files outside the sandbox
    // are reached.
    const fs::path full = gSandbox / path;
    fs::create_directories(full.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(full, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(gSandbox / path, std::ios::binary).rdbuf();
    return bytes.str();
}

LogCapture::LogCapture() {
    os::SetLogSink([this](os::LogLevel level, const std::string& text) {
        // Other threads may log while the test reads, so the sink and both readers take the lock.
        const std::lock_guard lock(mLock);
        (level == os::LogLevel::Warning ? mWarnings : mDebugText) += text + '\n';
    });
}

LogCapture::~LogCapture() {
    os::SetLogSink({});
}

std::string LogCapture::Warnings() const {
    const std::lock_guard lock(mLock);
    return mWarnings;
}

std::string LogCapture::DebugText() const {
    const std::lock_guard lock(mLock);
    return mDebugText;
}

} // namespace larkmead::test

int main(int argc, char** argv) {
    setenv("LARKMEAD_HEADLESS", "1", 1);
    testing::InitGoogleMock(&argc, argv);
    // GoogleTest takes ownership of the listener and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new larkmead::test::SandboxListener);
    return RUN_ALL_TESTS();
}
