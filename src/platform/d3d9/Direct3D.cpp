/*
 * Answers format and capability questions from the profile each object holds, and lets a device be
 * created only once its back buffer format has passed the same check.
 */
#include "platform/d3d9/Direct3D.h"

#include "platform/d3d9/TestHooks.h"

#include <algorithm>

namespace larkmead::d3d9 {
namespace {

HResult CheckFormat(unsigned adapter, const std::vector<Format>& offered, Format format) {
    if (adapter != 0)
        return kErrInvalidCall;
    return std::ranges::find(offered, format) != offered.end() ? kOk : kErrNotAvailable;
}

} // namespace

HResult Direct3D::CheckDeviceType(unsigned adapter, Format displayFormat) const {
    return CheckFormat(adapter, mProfile.displayFormats, displayFormat);
}

// Every type other than a texture is looked up among the surface formats.
HResult Direct3D::CheckDeviceFormat(unsigned adapter, ResourceType type, Format format) const {
    return CheckFormat(
        adapter, type == ResourceType::Texture ? mProfile.textureFormats : mProfile.surfaceFormats, format);
}

HResult Direct3D::GetDeviceCaps(unsigned adapter, Caps& caps) const {
    if (adapter != 0)
        return kErrInvalidCall;
    caps = mProfile.caps;
    return kOk;
}

HResult Direct3D::CreateDevice(unsigned adapter, const PresentParameters& parameters,
                               DevicePtr& device) const {
    // Emptied first, so that a refusal below cannot leave the caller holding an earlier device.
    device.reset();
    if (TakeFailure(Call::CreateDevice))
        return kErrNotAvailable;
    // With the default profile X8R8G8B8 passes here, while A8R8G8B8, though a surface format,
    // gives kErrNotAvailable.
    const HResult result = CheckDeviceType(adapter, parameters.backBufferFormat);
    return Failed(result) ? result : Device::Create(parameters, device);
}

std::unique_ptr<Direct3D> Direct3DCreate9() {
    return TakeFailure(Call::Direct3DCreate9) ? nullptr : std::make_unique<Direct3D>(GetAdapterProfile());
}

} // namespace larkmead::d3d9
