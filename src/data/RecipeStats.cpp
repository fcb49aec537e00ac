/*
 * Builds the categories with their recipes, exams and steps from the XML files, and gathers the
 * images each recipe has to preload. Templates are read first because steps copy them, then the
 * countries, because exams look up their category by country name. Start elements fill the current
 * step; the end of a `minigame` lists its images. The listers take no recipe argument, so
 * `CurrentRecipe` tells `RequireRecipeImage` where the names go.
 */
#include "data/RecipeStats.h"

#include "cooking/ImageListers.h"
#include "data/GameData.h"
#include "data/ResourceTables.h"
#include "platform/text/Utf8.h"

#include <algorithm>

namespace larkmead {

namespace {

/// The recipe or exam being read. The image listers reach it through `RequireRecipeImage`.
Recipe* CurrentRecipe = nullptr;

/// What the step's kind takes: the folder of its definition, the definition's own images and what the kind's
/// lister names. Goes to `CurrentRecipe`.
void ListImagesOfStep(const ScriptRecord& step) {
    const MinigameInfo& definition = GetMinigameInfo(step.name);
    for (const std::wstring& image : definition.assetNames)
        RequireRecipeImage(image);
    for (const MinigameAddItem& item : definition.addItems)
        RequireRecipeImage(item.image);

    ListStepImages(definition.parameters, step.elements);
    if (const ImageLister lister = FindImageLister(step.name))
        lister(definition.parameters, step.elements);
}

} // namespace

void RequireRecipeImage(const std::wstring& name) {
    // With no recipe being read or listed, the call does nothing.
    if (CurrentRecipe && IsUnloadedDynamicImage(name))
        CurrentRecipe->preloadImages.insert(name);
}

RecipeStats::RecipeStats(LoadPass pass) : TwoPassParser(pass) {
    ReadFile(FileKind::Templates, L"steps");

    if (!IsIntroPass())
        CategoryList.clear();
    for (const Country& country : CountryList) {
        // One category for each country whatever its file holds, so that both lists share their indexes.
        if (!IsIntroPass()) {
            mCategory = &CategoryList.emplace_back();
            mCategory->name = country.name;
        }
        ReadFile(FileKind::Country, country.name);
    }

    ReadFile(FileKind::Exams, L"exams");
}

// Clears the step and recipe afterwards, so that nothing in the next file can attach to them.
// `mCategory` is kept: exams without a known category join the one selected last, which is the
// last country when exams.xml begins.
void RecipeStats::ReadFile(FileKind kind, const std::wstring& name) {
    mFileKind = kind;
    mCategoriesInFile = 0;
    Load(text::ToUtf8(name) + ".xml");
    mStep = nullptr;
    CurrentRecipe = nullptr;
}

// Both passes count the same `minigame` elements, but the intro pass builds nothing; `mStep` then
// stays null and `OnEndElement` has no images to list.
void RecipeStats::OnStartElement(const std::wstring& name) {
    if (!IsIntroPass() && name != L"steps")
        ReadElement(name);
    if (name == L"minigame")
        CountTask();
}

void RecipeStats::OnEndElement(const std::wstring& name) {
    // Done at the end tag because the listers need the step's inner elements, which arrive after
    // its start tag. Templates are skipped: their images count for the recipes that use them.
    if (name == L"minigame" && mStep && mFileKind != FileKind::Templates)
        ListImagesOfStep(*mStep);
}

void RecipeStats::ReadElement(const std::wstring& name) {
    if (name == L"category") {
        if (mFileKind == FileKind::Exams)
            SelectExamCategory();
        else if (mFileKind == FileKind::Country && ++mCategoriesInFile == 2)
            Warn(L"a country file holds one <category>; the recipes of this one join the first");
    } else if (name == L"recipe" || name == L"exam" || name == L"skill") {
        BeginRecipe(name);
    } else if (name == L"minigame") {
        // Must precede `BeginStep`, which copies the attributes: templates and the values that
        // override them are both stored already cut.
        LimitStepNumbersOfElement();
        BeginStep();
    } else if (mStep) {
        LimitStepNumbersOfElement();
        // Inner elements are kept in one flat list in file order, behind the opening element; for
        // a step made from a template they follow the template's own.
        mStep->elements.push_back(MakeTaggedElement(name));
    } else if (name != L"exams") {
        WarnMisplaced(name, L"minigame");
    }
}

void RecipeStats::SelectExamCategory() {
    const std::wstring& name = GetAttribute(L"name");
    const auto category = std::ranges::find(CategoryList, name, &Category::name);
    if (category != CategoryList.end())
        mCategory = &*category;
    else
        Warn(L"there is no country \"" + name + L"\"; these exams join the category read before");
}

void RecipeStats::BeginRecipe(const std::wstring& name) {
    // Until the first `minigame` of the new recipe, other elements are reported as misplaced
    // instead of joining the previous recipe's last step.
    mStep = nullptr;
    if (!mCategory) {
        WarnMisplaced(name, L"category");
        return;
    }

    if (name == L"recipe") {
        CurrentRecipe = &mCategory->recipes.emplace_back();
    } else {
        Exam& exam = mCategory->exams.emplace_back();
        exam.isSkillTest = name == L"skill";
        // A skill test counts successes unless it says progress="normal"; leaving the attribute
        // out gives true, and an ordinary exam is false whatever it says.
        exam.skillCountMode = exam.isSkillTest && GetAttribute(L"progress") != L"normal";
        CurrentRecipe = &exam;
    }
    CurrentRecipe->id = GetRequiredAttribute(L"id");
}

void RecipeStats::BeginStep() {
    if (mFileKind == FileKind::Templates) {
        mStep = &mStepTemplates[GetRequiredAttribute(L"step")];
        *mStep = MakeStep();
        return;
    }
    if (!CurrentRecipe) {
        WarnMisplaced(L"minigame", L"recipe");
        return;
    }

    mStep = &CurrentRecipe->steps.emplace_back(MakeStep());
    if (mStep->name == L"final") {
        const bool topDown = GetAttribute(L"angle") == L"topdown";
        CurrentRecipe->plateImage = ImageTable.Get(topDown ? L"plate_topdown" : L"plate_angle");
    }
}

// A step either stands alone or starts as a copy of its template, whose attributes it then
// overrides one by one. With time="300" speed="2" in the template and time="500" in the step, the
// result has time 500 and speed 2. An unknown template leaves the name and elements empty.
ScriptRecord RecipeStats::MakeStep() const {
    const std::wstring& templateName = GetAttribute(L"step");
    ScriptRecord step;
    if (mFileKind == FileKind::Templates || templateName.empty()) {
        step.name = GetRequiredAttribute(L"name");
        step.elements.push_back(GetElement());
    } else if (const auto found = mStepTemplates.find(templateName); found != mStepTemplates.end()) {
        step = found->second;
        // `front()` exists because templates are stored with their opening element first.
        ScriptElement& settings = step.elements.front();
        // Messages about the step should point to the recipe that uses it, not to the template.
        settings.source = GetElement().source;
        for (const auto& [key, value] : GetElement().attributes)
            settings.attributes[key] = value;
    } else {
        Warn(L"steps.xml has no step \"" + templateName + L"\"");
    }

    step.id = GetAttribute(L"id");
    // Overwrites the id copied from the template. A step="chop" without an id gets "chop"; without
    // a template either, the step's name serves.
    if (step.id.empty())
        step.id = templateName.empty() ? step.name : templateName;
    return step;
}

// Borrows `CurrentRecipe` for the listing and puts the former value back, so a recipe that was
// being read stays the target.
void ListRecipeImages(Recipe& recipe) {
    Recipe* const reading = CurrentRecipe;
    CurrentRecipe = &recipe;
    recipe.preloadImages.clear();
    for (const ScriptRecord& step : recipe.steps)
        ListImagesOfStep(step);
    CurrentRecipe = reading;
}

} // namespace larkmead
