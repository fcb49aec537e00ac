#pragma once

#include "data/Parser.h"

namespace larkmead {

struct TrophyInfo;

/// Reads game.xml: the trophies and the levels of the score trophy.
class GameStats final : public Parser {
public:
    GameStats();

private:
    void OnStartElement(const std::wstring& name) override;
    void OnEndElement(const std::wstring& name) override;

    void BeginTrophy();
    void FinishTrophy();

    TrophyInfo* mTrophy = nullptr;
};

} // namespace larkmead
