#pragma once

#include "data/Parser.h"

namespace larkmead {

struct MinigameAddItem;
struct MinigameInfo;

/// Reads minigames.xml into `MinigameInfoMap`; each `add` element is a loading task. The intro pass only
/// counts.
class MinigameStats final : public TwoPassParser {
public:
    explicit MinigameStats(LoadPass pass);

private:
    void OnStartElement(const std::wstring& name) override;

    void ReadElement(const std::wstring& name);
    void BeginDefinition();
    MinigameAddItem ReadAddItem() const;

    MinigameInfo* mDefinition = nullptr;
};

} // namespace larkmead
