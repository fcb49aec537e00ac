/*
 * Stands between the rendering code and the application, so that callers need no null checks of
 * their own: without an application the queries return fixed values and the requests do nothing.
 * The queries read the application passed in, whereas the requests go through the global gApp.
 */
#include "render/AppLink.h"

#include "app/AppBase.h"

namespace larkmead::applink {

os::Size GetLogicalSize(const AppBase* app) {
    return app ? os::Size{app->mWidth, app->mHeight} : os::Size{800, 600};
}

os::Size GetAspectRatio(const AppBase* app) {
    return app ? os::Size{app->mAspectWidth, app->mAspectHeight} : os::Size{4, 3};
}

bool IsPopupShowing(const AppBase* app) {
    return app && app->mPopupShowing;
}

bool IsMinimized(const AppBase* app) {
    return app && app->mMinimized;
}

void RegisterImage(Image* image) {
    if (gApp)
        gApp->RegisterImage(image);
}

void UnregisterImage(Image* image) {
    if (gApp)
        gApp->UnregisterImage(image);
}

void RequestSharedImageCleanup() {
    if (gApp)
        gApp->mCleanupSharedImages = true;
}

void RecordDeviceError(const std::string& text) {
    if (gApp)
        gApp->RegistryWriteString("Test3D\\RuntimeError", text);
}

} // namespace larkmead::applink
