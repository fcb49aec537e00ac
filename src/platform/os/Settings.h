#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace larkmead::os {

using SettingValue = std::variant<int, std::string>;

/// Named, typed values kept in a text file, one a line: `MusicVolume=dword:85`,
/// `Test3D\RuntimeError=string:x`. Usable from any thread. A file that cannot be read or written is reported
/// in the log and stops nothing.
class Settings {
public:
    /// Reads the file; a missing one gives no values, and garbled lines are left out.
    explicit Settings(std::string path);

    std::optional<SettingValue> Read(const std::string& name) const;

    /// Changes the value in memory; `Flush` makes it last.
    void Write(const std::string& name, SettingValue value);

    /// Replaces the file in one step when anything has changed. False when that fails.
    bool Flush();

private:
    void Put(const std::string& name, SettingValue value);

    const std::string mPath;
    mutable std::mutex mLock;
    std::vector<std::pair<std::string, SettingValue>> mValues;
    bool mChanged = false;
};

} // namespace larkmead::os
