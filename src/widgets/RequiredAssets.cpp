#include "widgets/RequiredAssets.h"

#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"

namespace larkmead {

Image* GetRequiredImage(const std::wstring& name) {
    Image* image = LookupImage(name);
    if (!image)
        os::LogWarningOnce("The image \"" + text::ToUtf8(name) + "\" is missing");
    return image;
}

Font* GetRequiredFont(const std::wstring& name) {
    if (Font* font = FontTable.Get(name))
        return font;
    os::LogWarningOnce("The font \"" + text::ToUtf8(name) + "\" is missing");
    return FontTable.Get(L"");
}

} // namespace larkmead
