#pragma once

#include "data/Parser.h"

#include <map>
#include <string>

namespace larkmead {

struct Category;
struct Recipe;

/// While a recipe or exam is being read: adds the image to its preload set if it is an on-demand image that
/// is not loaded.
void RequireRecipeImage(const std::wstring& name);

/// Collects the recipe's preload set afresh from its steps, as reading it does. Images that are loaded at the
/// time are left out (see `FreeDynamicImages`).
void ListRecipeImages(Recipe& recipe);

/// Reads the step templates, each country's recipes and the exams into `CategoryList`; each `minigame`
/// element is a loading task. Needs `CountryList`. The intro pass only counts.
class RecipeStats final : public TwoPassParser {
public:
    explicit RecipeStats(LoadPass pass);

private:
    enum class FileKind { Templates, Country, Exams };

    void OnStartElement(const std::wstring& name) override;
    void OnEndElement(const std::wstring& name) override;

    void ReadFile(FileKind kind, const std::wstring& name);
    void ReadElement(const std::wstring& name);
    void SelectExamCategory();
    void BeginRecipe(const std::wstring& name);
    void BeginStep();
    ScriptRecord MakeStep() const;

    FileKind mFileKind = FileKind::Templates;
    Category* mCategory = nullptr;
    int mCategoriesInFile = 0;
    ScriptRecord* mStep = nullptr;
    std::map<std::wstring, ScriptRecord> mStepTemplates;
};

} // namespace larkmead
