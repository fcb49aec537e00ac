/*
 * Turns Direct3D result codes into text and reports failures. CheckD3DError lets a success
 * straight through; for a failure it has DescribeDirectXError look up the code in a fixed table,
 * puts the caller's label in front, and hands the text to the application and to the log. The
 * functions keep no state of their own.
 */
#include "render/D3DError.h"

#include "platform/os/Log.h"
#include "render/AppLink.h"

#include <sstream>

namespace larkmead {

namespace {

struct ErrorText {
    uint32_t code;
    const char* text;
};

// Scanned from the top until a code matches, so the order would matter only if a code appeared
// twice. The entry for 0 is reached through direct calls of DescribeDirectXError, because
// CheckD3DError returns before the lookup when the call succeeded.
constexpr ErrorText kErrorTexts[] = {
    {0, "No error occurred."},
    {0x88760818, "The pixel format of the texture surface is not valid."},
    {0x88760819, "The device does not support a specified texture-blending operation for color values."},
    {0x8876081A, "The device does not support a specified texture-blending argument for color values."},
    {0x8876081B, "The device does not support a specified texture-blending operation for the alpha channel."},
    {0x8876081C, "The device does not support a specified texture-blending argument for the alpha channel."},
    {0x8876081D, "The application is requesting more texture-filtering operations than the device supports."},
    {0x8876081E, "The current texture filters cannot be used together."},
    {0x8876081F, "The device does not support the specified texture factor value."},
    {0x88760821, "The currently set render states cannot be used together."},
    {0x88760822, "The device does not support the specified texture filter."},
    {0x88760826,
     "The current textures cannot be used simultaneously. This generally occurs when a multitexture device "
     "requires that all palletized textures simultaneously enabled also share the same palette."},
    {0x88760827, "Internal driver error."},
    {0x88760866, "The requested item was not found."},
    {0x88760867, "There is more data available than the specified buffer size can hold."},
    {0x88760868,
     "The device is lost and cannot be restored at the current time, so rendering is not possible."},
    {0x88760869, "The device cannot be reset."},
    {0x8876086A, "This device does not support the queried technique."},
    {0x8876086B, "The requested device type is not valid."},
    {0x8876086C, "The method call is invalid. For example, a method's parameter may have an invalid value."},
    {0x8876017C, "Direct3D does not have enough display memory to perform the operation."},
    {0x88760B59, "The data is invalid."},
    {0x8007000E, "Direct3D could not allocate sufficient memory to complete the call."},
    {0x80070057, "An invalid parameter was passed to the returning function "},
    {0x80004002, "DSERR_NOINTERFACE"},
    {0x80004005, "DSERR_GENERIC"},
    {0x80040110, "DSERR_NOAGGREGATION"},
    {0x8878000A, "DSERR_ALLOCATED"},
    {0x8878001E, "DSERR_CONTROLUNAVAIL"},
    {0x88780032, "DSERR_INVALIDCALL"},
    {0x88780046, "DSERR_PRIOLEVELNEEDED"},
    {0x88780064, "DSERR_BADFORMAT"},
    {0x88780078, "DSERR_NODRIVER"},
    {0x88780082, "DSERR_ALREADYINITIALIZED"},
    {0x88780096, "DSERR_BUFFERLOST"},
    {0x887800A0, "DSERR_OTHERAPPHASPRIO"},
    {0x887800AA, "DSERR_UNINITIALIZED"},
};

} // namespace

std::string DescribeDirectXError(d3d9::HResult result) {
    for (const auto& [code, text] : kErrorTexts) {
        // The table holds unsigned codes, so the result is cast before it is compared; codes from
        // 0x80000000 up would be negative as signed 32-bit numbers.
        if (code == uint32_t(result))
            return text;
    }
    // A code without an entry comes out as bare lowercase digits with no 0x in front, so
    // 0x8876ABCD reads 8876abcd.
    std::ostringstream hex;
    hex << std::hex << uint32_t(result);
    return hex.str();
}

bool CheckD3DError(d3d9::HResult result, const char* label) {
    if (d3d9::Succeeded(result))
        return false;
    // The parentheses make a std::string first; label + ": " on its own would add two pointers,
    // which does not compile.
    const std::string text = label + (": " + DescribeDirectXError(result));
    applink::RecordDeviceError(text);
    os::LogWarningOnce("Direct3D: " + text);
    return true;
}

} // namespace larkmead
