#pragma once

#include "platform/d3d9/Device.h"
#include "platform/d3d9/Types.h"

#include <memory>
#include <vector>

namespace larkmead::d3d9 {

/// What the adapter says it can do. The defaults make every image up to 1024 by 1024 one 32-bit texture.
struct AdapterProfile {
    Caps caps{};
    std::vector<Format> displayFormats = {Format::X8R8G8B8};
    std::vector<Format> surfaceFormats = {Format::A8R8G8B8, Format::X8R8G8B8};
    std::vector<Format> textureFormats = {Format::A8R8G8B8};
};

/// Answers what the one adapter, number 0, can do and makes devices on it.
class Direct3D {
public:
    explicit Direct3D(AdapterProfile profile = {}) : mProfile(std::move(profile)) {}

    unsigned GetAdapterCount() const { return 1; }

    /// Succeeds when a back buffer of this format can be shown.
    HResult CheckDeviceType(unsigned adapter, Format displayFormat) const;
    HResult CheckDeviceFormat(unsigned adapter, ResourceType type, Format format) const;
    HResult GetDeviceCaps(unsigned adapter, Caps& caps) const;
    HResult CreateDevice(unsigned adapter, const PresentParameters& parameters,
                         std::shared_ptr<Device>& device) const;

private:
    AdapterProfile mProfile;
};

/// Null when there is no Direct3D, which only a test can bring about (see TestHooks.h).
std::unique_ptr<Direct3D> Direct3DCreate9();

} // namespace larkmead::d3d9
