/*
 * Reads the definitions as a flat stream: a `minigame` element opens an entry, and what follows
 * goes into it until the next one opens. The descriptions of the on-demand images must be in place
 * before the loading pass, since each definition collects its own by path.
 */
#include "data/MinigameStats.h"

#include "data/GameData.h"
#include "data/ResourceTables.h"
#include "platform/text/Utf8.h"

namespace larkmead {

MinigameStats::MinigameStats(LoadPass pass) : TwoPassParser(pass) {
    Load("minigames.xml");
}

void MinigameStats::OnStartElement(const std::wstring& name) {
    // The root element belongs to no definition and would be reported as misplaced.
    if (!IsIntroPass() && name != L"minigames")
        ReadElement(name);
    // Counts in both passes, even for a misplaced element, so that both reach the same total for
    // the same file.
    if (name == L"add")
        CountTask();
}

void MinigameStats::ReadElement(const std::wstring& name) {
    LimitStepNumbersOfElement();
    if (name == L"minigame")
        BeginDefinition();
    else if (!mDefinition)
        WarnMisplaced(name, L"minigame");
    else if (name == L"add")
        mDefinition->addItems.push_back(ReadAddItem());
    else
        mDefinition->parameters.push_back(MakeTaggedElement(name));
}

void MinigameStats::BeginDefinition() {
    const std::wstring& name = GetRequiredAttribute(L"name");
    // The pointer holds while the map grows. A second definition of a name replaces the first
    // completely.
    mDefinition = &MinigameInfoMap[name];
    *mDefinition = {
        .name = name,
        .parameters = {GetElement()},
        .addItems = {},
        .assetNames = FindDynamicImagesByPath("/minigames/" + text::ToUtf8(name)),
    };
}

MinigameAddItem MinigameStats::ReadAddItem() const {
    MinigameAddItem item{
        .x = GetIntAttribute(L"x"),
        .y = GetIntAttribute(L"y"),
        .version = GetAttribute(L"version"),
        .image = GetRequiredAttribute(L"image"),
    };
    // With any other value the item keeps its default and appears in both kinds of run.
    const std::wstring& skill = GetAttribute(L"skill");
    if (skill == L"true")
        item.modes = MinigameAddItem::kSkillTests;
    else if (skill == L"false")
        item.modes = MinigameAddItem::kNormalRuns;
    return item;
}

} // namespace larkmead
