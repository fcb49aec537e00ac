/*
 * Stores the settings, loads them at the start and saves them at the end, and interprets the
 * command line. Reads and writes go through GetSettings, which opens the store on first use, and
 * mSettingsLock guards its creation and the writes. LoadSettings sets the "InProgress" mark that
 * SaveSettings clears, while the "-screensaver" option puts the earlier mark back. ReadCommandLine
 * splits the arguments into names and values for HandleCommandOption.
 */
#include "app/AppBase.h"

#include "platform/crash/Crash.h"
#include "platform/os/Environment.h"
#include "platform/os/Folders.h"
#include "platform/os/Numeric.h"
#include "platform/text/Strings.h"

#include <algorithm>

namespace larkmead {

namespace {

double PercentToVolume(int percent) {
    // A stored 130 becomes 1.0 and a stored -5 becomes 0.0.
    return std::clamp(percent, 0, 100) / 100.0;
}

int VolumeToPercent(double volume) {
    // 0.29 * 100 comes out a hair below 29; cut off as it is, a stored volume would sink from run to run.
    constexpr double kRoundingError = 1e-9;
    return TruncateToInt(volume * 100 + kRoundingError);
}

} // namespace

// Returns null as long as mRegistryKey is empty, and tries again on the next call, so the key may
// be set late. mSettings keeps ownership.
os::Settings* AppBase::GetSettings() {
    const std::lock_guard lock(mSettingsLock);
    if (!mSettings && !mRegistryKey.empty()) {
        std::string folder = mRegistryKey;
        // A key "A\B" gives the path "A/B/settings" below the user's configuration folder.
        std::ranges::replace(folder, '\\', '/');
        mSettings = std::make_unique<os::Settings>(os::GetUserConfigFolder() + folder + "/settings");
    }
    return mSettings.get();
}

bool AppBase::RegistryWrite(const std::string& name, const os::SettingValue& value) {
    // GetSettings takes this lock again on the same thread, so the mutex has to be recursive.
    const std::lock_guard lock(mSettingsLock);
    os::Settings* settings = GetSettings();
    if (!settings)
        return false;
    settings->Write(name, value);
    // During a batch this reports success without flushing; SaveSettings flushes once at the end.
    return mBatchingSettings || settings->Flush();
}

bool AppBase::RegistryWriteString(const std::string& name, const std::string& value) {
    return RegistryWrite(name, value);
}

bool AppBase::RegistryWriteInteger(const std::string& name, int value) {
    return RegistryWrite(name, value);
}

bool AppBase::RegistryWriteBool(const std::string& name, bool value) {
    return RegistryWriteInteger(name, value ? 1 : 0);
}

std::optional<os::SettingValue> AppBase::RegistryRead(const std::string& name) {
    const os::Settings* settings = GetSettings();
    return settings ? settings->Read(name) : std::nullopt;
}

bool AppBase::RegistryReadInteger(const std::string& name, int& value) {
    const std::optional<os::SettingValue> stored = RegistryRead(name);
    // A missing value, or one of another type, leaves the caller's variable untouched.
    // LoadSettings relies on this to keep the defaults of mPreferredX and mPreferredY.
    if (!stored || !std::holds_alternative<int>(*stored))
        return false;
    value = std::get<int>(*stored);
    return true;
}

bool AppBase::RegistryReadBool(const std::string& name, bool& value) {
    int number = 0;
    if (!RegistryReadInteger(name, number))
        return false;
    value = number != 0;
    return true;
}

void AppBase::LoadSettings() {
    mSettingsRead = true;
    int number = 0;
    bool flag = false;
    if (RegistryReadInteger("MusicVolume", number))
        mMusicVolume = PercentToVolume(number);
    if (RegistryReadInteger("SfxVolume", number))
        mSfxVolume = PercentToVolume(number);
    // A stored 3 counts as one mute, so that a single Unmute lifts it.
    if (RegistryReadInteger("Muted", number))
        mMuteCount = std::clamp(number, 0, 1);
    // "ScreenMode" is true for full screen, the reverse of mIsWindowed.
    if (RegistryReadBool("ScreenMode", flag))
        mIsWindowed = !flag;
    RegistryReadInteger("PreferredX", mPreferredX);
    RegistryReadInteger("PreferredY", mPreferredY);
    if (RegistryReadBool("CustomCursors", flag))
        EnableCustomCursors(flag);
    RegistryReadBool("WaitForVSync", mWaitForVSync);
    // Keep the mark of the previous run before it is overwritten below; an empty value means that
    // there was none. A 1 found here means that the previous run ended without SaveSettings.
    mInProgressBefore.reset();
    if (RegistryReadInteger("InProgress", number))
        mInProgressBefore = number;

    if (!mIsScreensaver)
        RegistryWriteInteger("InProgress", 1);
}

void AppBase::SaveSettings() {
    os::Settings* settings = GetSettings();
    if (mIsScreensaver || !settings)
        return;

    // Held for the whole batch, so that a write from another thread waits instead of seeing
    // mBatchingSettings and skipping its own flush.
    const std::lock_guard lock(mSettingsLock);
    mBatchingSettings = true;
    RegistryWriteInteger("MusicVolume", VolumeToPercent(mMusicVolume));
    RegistryWriteInteger("SfxVolume", VolumeToPercent(mSfxVolume));
    // Only mutes that are not automatic are stored: with two mutes, one of them automatic, 2 - 1
    // gives true; a single automatic one gives 1 - 1, false.
    RegistryWriteBool("Muted", mMuteCount - mAutoMuteCount > 0);
    RegistryWriteBool("ScreenMode", !mIsWindowed);
    RegistryWriteInteger("PreferredX", mPreferredX);
    RegistryWriteInteger("PreferredY", mPreferredY);
    RegistryWriteBool("CustomCursors", mCustomCursorsEnabled);
    RegistryWriteInteger("InProgress", 0);
    RegistryWriteBool("WaitForVSync", mWaitForVSync);
    mBatchingSettings = false;
    settings->Flush();
}

void AppBase::KeepOnAbnormalEnd() {
    // Before LoadSettings has run, the members hold defaults, and saving them would overwrite the
    // player's stored values.
    if (mSettingsRead)
        SaveSettings();
}

void AppBase::ReadCommandLine() {
    SplitCommandLine(os::GetCommandLine());
    mCommandLineRead = true;
}

void AppBase::SplitCommandLine(const std::vector<std::string>& arguments) {
    // The mode decides how the other options read, wherever it stands among them.
    for (const std::string& argument : arguments)
        if (argument.substr(0, argument.find_first_of("=:")) == "-screensaver")
            HandleCommandOption("-screensaver", {});

    // In a screensaver "/p 123" takes its value from the next argument, which the extra increment
    // then skips; "/p:123" carries its own value.
    for (size_t i = 0; i < arguments.size(); ++i) {
        // Only the first separator splits, so "-changedir=a:b" keeps "a:b" as its value. Without a
        // separator the whole argument is the name.
        const size_t separator = arguments[i].find_first_of("=:");
        const std::string name = arguments[i].substr(0, separator);
        std::string value;
        if (separator != std::string::npos)
            value = arguments[i].substr(separator + 1);
        else if (mIsScreensaver && text::EqualsIgnoreCase(name, "/p") && i + 1 < arguments.size())
            value = arguments[++i];
        if (!name.empty())
            HandleCommandOption(name, value);
    }
}

// SplitCommandLine passes "-screensaver" here twice, and the check of mIsScreensaver keeps the
// second call from writing the mark again. A screensaver ignores unknown options, whereas a normal
// start ends on them.
void AppBase::HandleCommandOption(const std::string& name, const std::string& value) {
    if (name == "-crash") {
        crash::CrashOnPurpose();
    } else if (name == "-screensaver") {
        // A screensaver leaves no mark of a game in progress; the settings were read before it knew.
        if (!mIsScreensaver && mSettingsRead)
            RegistryWriteInteger("InProgress", mInProgressBefore.value_or(0));
        mIsScreensaver = true;
    } else if (name == "-changedir") {
        mWorkingFolder = value;
        mWorkingFolderGiven = true;
    } else if (mIsScreensaver) {
        if (text::EqualsIgnoreCase(name, "/p")) {
            // A missing or unreadable number counts as 0, which means no preview.
            mHasScreensaverPreview = text::ToInt(value).value_or(0) != 0;
        } else if (text::EqualsIgnoreCase(name, "/c")) {
            os::ShowMessageBox("This screen saver has no options that you can set.", "No Options",
                               os::MB_ICONINFORMATION);
            RequestShutdown();
        }
    } else {
        ShowPopupA("Invalid command line parameter: " + name);
        ExitBeforeStart(0);
    }
}

} // namespace larkmead
