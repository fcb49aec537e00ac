#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Every test runs headless in a fresh temporary folder, which is its current folder and holds its HOME and
// XDG folders. Child processes inherit all of it.
namespace larkmead::test {

/// The running test's temporary folder; deleted when the test ends.
const std::filesystem::path& SandboxDir();

/// A file under tests/fixtures/.
std::filesystem::path FixturePath(const std::string& name);

/// The folder that holds the built program and the demo content.
std::filesystem::path GameDir();

/// Writes a file, making its folders first. A relative path lies in the sandbox.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

/// The bytes of a file; empty when it is missing. A relative path lies in the sandbox.
std::string ReadFile(const std::filesystem::path& path);

/// Collects the log while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// One line for each warning (or debug print) so far.
    std::string Warnings() const;
    std::string DebugText() const;

private:
    mutable std::mutex mLock;
    std::string mWarnings;
    std::string mDebugText;
};

} // namespace larkmead::test
