#pragma once

#include "cooking/Minigame.h"
#include "cooking/RecipeRun.h"
#include "cooking/StepRegistry.h"
#include "data/GameData.h"
#include "data/Parser.h"
#include "data/Profiles.h"
#include "e2e/GameSession.h"
#include "menus/InstructionMenu.h"
#include "menus/MinigameMenus.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace larkmead::test {

/// A step kind of the tests: two buttons, "good" and "bad"; each press is one item of the step's "items"
/// (2 without it), and when all are pressed the step is finished.
class PlayedStep : public Minigame {
public:
    explicit PlayedStep(RecipeRun* run) : Minigame(run, true) {
        const std::wstring& items = GetStepAttributes().Get(L"items");
        SetProgressBarHud(true, items.empty() ? 2 : std::max(1, ParseInt(items)));
        mGood = AddNamedButton(250, 300, L"Button", L"good", false);
        mBad = AddNamedButton(550, 300, L"Button", L"bad", false);
    }

    void DrawUnderHud(Graphics* g) override {
        g->SetColor(Color(217, 160, 91));
        g->FillRect(0, 0, mWidth, mHeight);
        Minigame::DrawUnderHud(g);
    }

    void OnButtonClick(int id) override {
        Minigame::OnButtonClick(id);
        if (!IsPlaying() || (id != mGood->mId && id != mBad->mId))
            return;
        if (id == mGood->mId) {
            MarkItem(true, -1);
            if (!mSkillTest)
                AddSuccess();
        } else {
            MarkItem(false, -1);
            if (!mSkillTest)
                AddMistake();
        }
        if (++mPresses >= mItemCount)
            Finish();
    }

    ButtonWidget* mGood;
    ButtonWidget* mBad;
    int mPresses = 0;
};

/// Stands in for the final plating: takes the previous step's pictures, hands the run a translucent dish
/// picture, records the result, and is served with its button.
class PlatedStep : public Minigame {
public:
    /// Straight red at half opacity, stored premultiplied as the game keeps its images.
    static constexpr uint32_t kPremultipliedPixel = 0x80800000;

    explicit PlatedStep(RecipeRun* run) : Minigame(run, false) {
        std::vector<Image*> images;
        CollectPreviousStepImages(images);
        auto picture = std::make_unique<Image>();
        picture->Create(40, 30);
        std::ranges::fill(picture->GetPixels(), kPremultipliedPixel);
        picture->MarkBitsChanged();
        picture->SetPremultiplied(true);
        run->SetResultImage(std::move(picture));
        run->RecordResult();
        mServe = AddNamedButton(400, 300, L"Button", L"serve", false);
    }

    void OnButtonClick(int id) override {
        Minigame::OnButtonClick(id);
        if (id == mServe->mId)
            Finish();
    }

    ButtonWidget* mServe;
};

/// Stands in for a trophy notice: remembers what it announced and lets the run go on when it is clicked.
class NoticeStandIn : public Menu {
public:
    NoticeStandIn(RecipeRun* run, std::wstring text) : mRun(run), mText(std::move(text)) {}
    void OnMouseDown(int x, int y, int clickCode) override {
        Menu::OnMouseDown(x, y, clickCode);
        RemoveFromParent();
        mRun->EndOfRun();
    }
    RecipeRun* mRun;
    std::wstring mText;
};

/// The whole game with its demo content, every step kind of the demo played by `PlayedStep` (the plating by
/// `PlatedStep`), a player named Ann, and trophy notices that are recorded.
class RoadSession : public GameSession {
protected:
    void SetUp() override {
        Notices().clear();
        Start();
        ASSERT_NO_FATAL_FAILURE(EnterGame());
        // Every kind the demo's recipes and exams use is played by the stand-in, however many there are; a
        // catch stays real, as its stacks are what the final plate shows.
        for (const Category& category : CategoryList) {
            std::vector<const Recipe*> runs;
            for (const Recipe& recipe : category.recipes)
                runs.push_back(&recipe);
            for (const Exam& exam : category.exams)
                runs.push_back(&exam);
            for (const Recipe* run : runs) {
                for (const ScriptRecord& step : run->steps) {
                    if (step.name != L"final" && step.name != L"catch")
                        RegisterExtraStepKind(step.name, &MakeMinigame<PlayedStep>);
                }
            }
        }
        RegisterExtraStepKind(L"final", &MakeMinigame<PlatedStep>);
        // After the game has set up its own screens.
        mSavedScreens = TheRunScreens;
        TheRunScreens.newTrophy = [](const std::wstring& name, int level, RecipeRun* run, bool,
                                     bool) -> Menu* {
            Notices().push_back(name + L" " + std::to_wstring(level));
            return new NoticeStandIn(run, Notices().back());
        };
    }

    void TearDown() override {
        Quit();
        TheRunScreens = mSavedScreens;
        ClearExtraStepKinds();
        // What the player met on the way must all have been there.
        EXPECT_THAT(MissingAssetLines(), testing::IsEmpty());
    }

    static std::vector<std::wstring>& Notices() {
        static std::vector<std::wstring> notices;
        return notices;
    }

    ProfileState& Player() { return *GetCurrentProfileState(); }

    /// Opens a recipe's or exam's introduction and waits for its pictures.
    RecipeIntroMenu* OpenIntro(int category, int item, bool exam) {
        // As the lists do, it takes the place of every open screen.
        auto* intro = new RecipeIntroMenu(category, item, exam);
        mGame->RememberOpenMenus();
        ShowMenu(intro);
        mGame->CloseRememberedMenus();
        intro->JoinLoader();
        RunUpdates(*mGame);
        return intro;
    }

    /// The step being played, once its start overlay has ended.
    PlayedStep* WaitForStep() {
        PlayedStep* step = nullptr;
        const bool playing = RunUntil(*mGame, [&] {
            step = dynamic_cast<PlayedStep*>(CurrentMinigame);
            return step && step->IsPlaying();
        });
        EXPECT_TRUE(playing) << "no step to play";
        return playing ? step : nullptr;
    }

    /// Presses "good" and "bad" that often, then waits for the score screen.
    MinigameScoreMenu* PlayStep(int good, int bad) {
        PlayedStep* step = WaitForStep();
        if (!step)
            return nullptr;
        for (int i = 0; i < good; ++i)
            ClickOn(step->mGood);
        for (int i = 0; i < bad; ++i)
            ClickOn(step->mBad);
        return WaitForScore();
    }

    MinigameScoreMenu* WaitForScore() {
        EXPECT_TRUE(RunUntil(*mGame, [&] { return Find<MinigameScoreMenu>() != nullptr; }))
            << "no score screen";
        return Find<MinigameScoreMenu>();
    }

    /// Presses Cook on the step introduction.
    void CookStep() {
        auto* intro = Find<MinigameIntroMenu>();
        ASSERT_NE(intro, nullptr);
        ClickOn(intro->mCookButton);
    }

    void Serve() {
        auto* plating = dynamic_cast<PlatedStep*>(CurrentMinigame);
        ASSERT_NE(plating, nullptr);
        ClickOn(plating->mServe);
    }

    RunScreens mSavedScreens;
};

} // namespace larkmead::test
