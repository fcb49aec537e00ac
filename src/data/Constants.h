#pragma once

#include "data/NameTable.h"
#include "data/Parser.h"

namespace larkmead {

/// Reads constants.xml. Its sound and music constants need assets.xml read first.
class Constants final : public Parser {
public:
    Constants();

private:
    void OnStartElement(const std::wstring& name) override;

    int ResolveId(const NameTable<int>& table, const std::wstring& kind) const;
};

} // namespace larkmead
