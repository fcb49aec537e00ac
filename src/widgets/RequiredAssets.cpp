/*
 * Wraps the asset look-ups so that a failed one leaves a warning in the log and the caller still
 * gets a defined result. A missing text is reported together with a screen name, found by walking
 * up the parents to the nearest Menu.
 */
#include "widgets/RequiredAssets.h"

#include "data/Localization.h"
#include "data/ResourceTables.h"
#include "platform/os/Log.h"
#include "platform/text/Utf8.h"
#include "widgets/Menu.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace larkmead {

namespace {

/// The class name without its namespace.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with std::free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // When demangling fails, the raw type name still identifies the class.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Cuts up to and including the last separator: "larkmead::Slider" becomes "Slider".
    if (const size_t colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

} // namespace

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

std::wstring GetRequiredText(const std::wstring& key, const WidgetContainer* screen) {
    if (const std::optional<std::wstring> text = LocalizationTable.Find(key))
        return *text;
    ReportMissingText(key, screen);
    return {};
}

void ReportMissingText(const std::wstring& key, const WidgetContainer* screen) {
    os::LogWarningOnce("The text \"" + text::ToUtf8(key) + "\" is missing (on the screen " +
                       DescribeScreen(screen) + ")");
}

std::string DescribeScreen(const WidgetContainer* widget) {
    for (const WidgetContainer* at = widget; at; at = at->mParent) {
        // The walk begins at the widget itself, so a Menu passed in is its own screen. typeid on
        // the object gives its actual class, such as NoticeMenu rather than Menu.
        if (dynamic_cast<const Menu*>(at))
            return ClassName(typeid(*at));
    }
    return widget ? ClassName(typeid(*widget)) : "none";
}

} // namespace larkmead
