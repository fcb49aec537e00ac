#include "data/Fonts.h"

#include "app/AppBase.h"
#include "data/ResourceTables.h"
#include "platform/text/Utf8.h"
#include "render/ImageFont.h"
#include "render/SysFont.h"

namespace larkmead {

Fonts::Fonts(LoadPass pass) : TwoPassParser(pass) {
    Load("fonts.xml");
}

void Fonts::OnStartElement(const std::wstring& name) {
    if (name != L"font") {
        WarnUnknown(name);
        return;
    }
    if (!IsIntroPass())
        ReadFont();
    CountTask();
}

void Fonts::ReadFont() const {
    // The main thread may draw with a font as soon as it is in the table, so it goes in finished.
    std::unique_ptr<Font> font = MakeFont();
    font->mLineSpacingOffset = GetIntAttribute(L"line-spacing-offset");
    font->mColor = Color(GetIntAttribute(L"red", kWhite.red), GetIntAttribute(L"green", kWhite.green),
                         GetIntAttribute(L"blue", kWhite.blue), GetIntAttribute(L"alpha", kWhite.alpha));

    if (!FontTable.Get(L""))
        FontTable.Set(L"", std::unique_ptr<Font>(font->Duplicate()));
    // Nothing can ask for a font without a name, and under the empty name it would replace the default.
    if (const std::wstring& name = GetRequiredAttribute(L"name"); !name.empty())
        FontTable.Set(name, std::move(font));
}

std::unique_ptr<Font> Fonts::MakeFont() const {
    if (const std::wstring& path = GetAttribute(L"path"); !path.empty())
        return std::make_unique<ImageFont>(gApp, "fonts/" + text::ToUtf8(path));

    const std::wstring& face = GetAttribute(L"face");
    if (face.empty())
        Warn(L"the font \"" + GetAttribute(L"name") +
             L"\" has neither a \"path\" nor a \"face\"; the default "
             L"system font is used");
    auto font =
        std::make_unique<SysFont>(text::ToUtf8(face), GetIntAttribute(L"size"), GetBoolAttribute(L"bold"),
                                  GetBoolAttribute(L"italics"), GetBoolAttribute(L"underline"));
    font->mShadow = GetBoolAttribute(L"shadow");
    return font;
}

} // namespace larkmead
