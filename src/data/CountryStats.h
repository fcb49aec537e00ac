#pragma once

#include "data/Parser.h"

namespace larkmead {

struct Country;

/// Reads countries.xml. The intro pass builds the country list; the loading pass adds the music ids, which
/// exist only by then.
class CountryStats final : public Parser {
public:
    explicit CountryStats(LoadPass pass);

private:
    void OnStartElement(const std::wstring& name) override;

    void AddCountry() const;
    void ReadMusic(const std::wstring& name);
    int GetMusicAttribute(const std::wstring& attribute) const;

    LoadPass mPass;
    Country* mCountry = nullptr;
};

} // namespace larkmead
