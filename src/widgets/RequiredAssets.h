#pragma once

#include <string>

// Look-ups for assets that a widget cannot do without. A missing one is logged, once.
namespace larkmead {

class Font;
class Image;
class WidgetContainer;

/// Null when it is missing.
Image* GetRequiredImage(const std::wstring& name);

/// The default font stands in for a missing one, so that the text still shows; null without that too.
Font* GetRequiredFont(const std::wstring& name);

/// The localised text of the key; empty when it is missing, which is logged with the screen that asked.
std::wstring GetRequiredText(const std::wstring& key, const WidgetContainer* screen);

/// Logs, once, that the text of the key is missing on that screen.
void ReportMissingText(const std::wstring& key, const WidgetContainer* screen);

/// For reports: the class of the screen that holds the widget (or of the widget itself, if none does).
std::string DescribeScreen(const WidgetContainer* widget);

} // namespace larkmead
