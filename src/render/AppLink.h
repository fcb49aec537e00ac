#pragma once

#include "platform/os/Desktop.h"

#include <string>

namespace larkmead {
class AppBase;
class Image;
} // namespace larkmead

// All that images and the device wrapper ask of the application. Each call also works without one.
namespace larkmead::applink {

os::Size GetLogicalSize(const AppBase* app);
os::Size GetAspectRatio(const AppBase* app);
bool IsPopupShowing(const AppBase* app);
bool IsMinimized(const AppBase* app);

void RegisterImage(Image* image);
void UnregisterImage(Image* image);
void RequestSharedImageCleanup();
void RecordDeviceError(const std::string& text);

} // namespace larkmead::applink
