#pragma once

#include "platform/d3d9/Direct3D.h"

// Ways for a test to play an older or failing graphics card. They act on the whole process.
namespace larkmead::d3d9 {

enum class Call {
    Direct3DCreate9,
    CreateDevice,
    CreateTexture,
    CreateRenderTarget,
    CreateOffscreenPlainSurface,
    CreateVertexBuffer,
    GetBackBuffer,
    GetRenderTargetData,
    StretchRect,
    LockRect,
    Present, ///< Loses the device: it reports `kErrDeviceLost` from then on and has to be made anew.
};

/// Makes the next call of this kind fail, once.
void FailNextCall(Call call);

/// The profile of every `Direct3D` that `Direct3DCreate9` makes from now on.
void SetAdapterProfile(const AdapterProfile& profile);

/// Back to the default profile and no failures.
void ResetTestHooks();

/// Sets a profile and resets all hooks when it goes out of scope.
class ScopedAdapterProfile {
public:
    explicit ScopedAdapterProfile(const AdapterProfile& profile = {}) { SetAdapterProfile(profile); }
    ~ScopedAdapterProfile() { ResetTestHooks(); }
    ScopedAdapterProfile(const ScopedAdapterProfile&) = delete;
    ScopedAdapterProfile& operator=(const ScopedAdapterProfile&) = delete;
};

// The device's side of the hooks.
bool TakeFailure(Call call);
AdapterProfile GetAdapterProfile();

} // namespace larkmead::d3d9
