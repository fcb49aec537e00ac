/*
 * Loads name=value lines into a list in memory, answers reads from that list and writes it back as
 * a whole on request. A tag after the equals sign tells numbers from text. Reads, writes and
 * flushes share one lock, and a changed flag lets a flush leave the file alone when nothing
 * differs.
 */
#include "platform/os/Settings.h"

#include "platform/os/Folders.h"
#include "platform/os/Log.h"

#include <charconv>
#include <cstdint>
#include <sstream>

namespace larkmead::os {

namespace {

constexpr std::string_view kNumberTag = "dword:";
constexpr std::string_view kTextTag = "string:";

// Keeps a text on one line.
std::string Escape(const std::string& text) {
    std::string result;
    for (const char c : text) {
        if (c == '\\' || c == '\n' || c == '\r')
            result += '\\';
        result += c == '\n' ? 'n' : c == '\r' ? 'r' : c;
    }
    return result;
}

std::string Unescape(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (c == '\\' && i + 1 < text.size()) {
            c = text[++i];
            c = c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        }
        result += c;
    }
    return result;
}

std::optional<SettingValue> ParseValue(std::string_view text) {
    if (text.starts_with(kTextTag))
        return Unescape(text.substr(kTextTag.size()));
    if (!text.starts_with(kNumberTag))
        return std::nullopt;

    // 32 bits, written with or without a sign.
    int64_t number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + kNumberTag.size(), end, number);
    // Trailing characters make the value invalid. Both signed and unsigned spellings fit:
    // 4294967295 passes the check and the cast turns it into -1.
    if (error != std::errc() || stop != end || number < INT32_MIN || number > UINT32_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

std::string FormatValue(const SettingValue& value) {
    if (const int* number = std::get_if<int>(&value))
        return std::string(kNumberTag) + std::to_string(*number);
    return std::string(kTextTag) + Escape(std::get<std::string>(value));
}

} // namespace

Settings::Settings(std::string path) : mPath(std::move(path)) {
    const std::optional<std::string> bytes = ReadWholeFile(mPath);
    if (!bytes) {
        // A missing file is normal on a first run, so only one that exists but cannot be read is
        // logged.
        if (PathExists(mPath))
            LogWarning("Cannot read the settings file " + mPath + "; using the defaults");
        return;
    }

    std::istringstream lines(*bytes);
    int firstBadLine = 0;
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        if (line.ends_with('\r'))
            line.pop_back();
        // The first equals sign ends the name, so a text may contain more of them but a name may
        // not.
        const size_t equals = line.find('=');
        std::optional<SettingValue> value;
        if (equals != std::string::npos)
            value = ParseValue(std::string_view(line).substr(equals + 1));
        // Put raises the changed flag for each new name, which is why the flag is set afresh after
        // the loop. When a name occurs twice, the later line wins.
        if (value)
            Put(line.substr(0, equals), std::move(*value));
        else if (!line.empty() && firstBadLine == 0)
            firstBadLine = lineNumber;
    }

    // Rewriting the file is what gets rid of the damage.
    mChanged = firstBadLine != 0;
    if (firstBadLine != 0)
        LogWarning("The settings file " + mPath + " is damaged at line " + std::to_string(firstBadLine) +
                   "; using the defaults for what cannot be read");
}

std::optional<SettingValue> Settings::Read(const std::string& name) const {
    const std::lock_guard lock(mLock);
    for (const auto& [key, value] : mValues)
        if (key == name)
            return value;
    return std::nullopt;
}

void Settings::Write(const std::string& name, SettingValue value) {
    const std::lock_guard lock(mLock);
    Put(name, std::move(value));
}

bool Settings::Flush() {
    const std::lock_guard lock(mLock);
    if (!mChanged)
        return true;
    std::string text;
    for (const auto& [name, value] : mValues)
        text += name + '=' + FormatValue(value) + '\n';
    // After a failed write the flag stays up, so the next flush tries again.
    mChanged = !WriteFileAtomically(mPath, text);
    if (mChanged)
        LogWarningOnce("Cannot write the settings file " + mPath);
    return !mChanged;
}

// Takes no lock itself: Write already holds it, and the constructor runs before another thread can
// have the object.
void Settings::Put(const std::string& name, SettingValue value) {
    for (auto& [key, stored] : mValues) {
        if (key == name) {
            // Must come before the move, which empties the new value. A change of type counts as a
            // difference.
            mChanged |= stored != value;
            stored = std::move(value);
            return;
        }
    }
    mValues.emplace_back(name, std::move(value));
    mChanged = true;
}

} // namespace larkmead::os
