/*
 * Turns each element of constants.xml into a table entry while the constructor runs. Numbers and
 * colours are stored as written, whereas a sound, music or voice constant becomes the integer that
 * another table holds under its name.
 */
#include "data/Constants.h"

#include "data/ResourceTables.h"

namespace larkmead {

Constants::Constants() {
    Load("constants.xml");
}

void Constants::OnStartElement(const std::wstring& name) {
    // The int, sound, music and voice kinds all write to `IntConstantTable`, so they share one set
    // of tags.
    const auto define = [this](auto& table, auto value) { table.Set(GetRequiredAttribute(L"tag"), value); };

    if (name == L"int")
        define(IntConstantTable, GetIntAttribute(L"value"));
    else if (name == L"double")
        define(DoubleConstantTable, GetFloatAttribute(L"value"));
    else if (name == L"color")
        define(ColorTable, Color(GetIntAttribute(L"red"), GetIntAttribute(L"green"), GetIntAttribute(L"blue"),
                                 GetIntAttribute(L"alpha", kBlack.alpha)));
    else if (name == L"sound")
        define(IntConstantTable, ResolveId(SoundTable, name));
    else if (name == L"music")
        define(IntConstantTable, ResolveId(MusicTable, name));
    else if (name == L"voice")
        define(IntConstantTable, VoiceTable.Get(GetAttribute(L"value")));
    else
        WarnUnknown(name);
}

// A name the table lacks is still defined, with the table's answer for unknown names; the warning
// is the only other trace.
int Constants::ResolveId(const NameTable<int>& table, const std::wstring& kind) const {
    const std::wstring& name = GetAttribute(L"value");
    if (!table.Contains(name))
        Warn(L"assets.xml has no " + kind + L" \"" + name + L"\"");
    return table.Get(name);
}

} // namespace larkmead
