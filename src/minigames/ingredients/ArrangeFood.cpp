/*
 * Runs a plate the player fills by dragging, and keeps count of what is out of the source column.
 * A piece reports to its ArrangeFood when it is first pressed and when it is let go off the plate;
 * the owner then adjusts the counts and enables or disables the sources. mSources and mCounts run
 * in parallel, with a piece's mKind as the index into both. The counts decide the score, while the
 * result picture is drawn from the child widgets themselves.
 */
#include "minigames/ingredients/ArrangeFood.h"

#include "cooking/CookMenu.h"
#include "render/Graphics.h"
#include "render/Image.h"
#include "widgets/ButtonWidget.h"
#include "widgets/PassiveWidget.h"
#include "widgets/RequiredAssets.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

// A piece.

ArrangeableFood::ArrangeableFood(int x, int y, Image* image, int kind, ArrangeFood* owner)
    : DraggableWidget(x, y, image, 0), mKind(kind), mOwner(owner) {
    mBringToFront = true;
    mDragEnabled = true;
    // Anywhere from the top of the play field down to the bottom of the screen.
    const int bottom = owner ? owner->mHeight : GetScreenRect().height;
    // The bounds limit the piece's top left corner, which is why its own size is taken off.
    mBounds = Rect(0, PlayAreaTop, GetScreenRect().width - mWidth, bottom - mHeight - PlayAreaTop + 1);
}

void ArrangeableFood::OnMouseDown(int x, int y, int clickCode) {
    // The copy is made before the base class starts the drag, while mX and mY still give the place
    // in the column. It gets the centre, as the constructor expects, and its own mTaken is false,
    // so it can be taken in turn.
    if (!mTaken && mOwner) {
        mTaken = true;
        mOwner->OnPieceTaken(mKind, new ArrangeableFood(mX + mWidth / 2, mY, mUpImage, mKind, mOwner));
    }
    DraggableWidget::OnMouseDown(x, y, clickCode);
}

void ArrangeableFood::OnMouseUp(int x, int y) {
    DraggableWidget::OnMouseUp(x, y);
    if (!mOwner || !mOwner->IsOffPlate(Rect(mX, mY, mWidth, mHeight)))
        return;
    // The owner and kind are copied out first, so that nothing of this piece is read once it has
    // been removed.
    ArrangeFood* owner = mOwner;
    const int kind = mKind;
    RemoveFromParent();
    owner->OnPieceDiscarded(kind);
}

// The minigame.

ArrangeFood::ArrangeFood(RecipeRun* run) : Minigame(run, true) {
    // No time limit, and no clock.
    mTimeLimit = -1;
    mTimeLeft = -1;
    mMaxFood = GetParamInt(L"max-food");
    mDoneButton = AddButton(70, 440, L"Done");

    int y = kFirstSourceY;
    // The walk steps on before it reads, so the step's first element is passed over, as it is in
    // ListImages. It ends on the last command, which leaves a single further step for the "Done"
    // button.
    while (!IsOnLastCommand()) {
        NextScriptStep();
        const std::wstring tag = GetAttribute(L"tag");
        if (tag == L"param") {
            Image* image = GetRequiredImage(L"plate_" + GetAttribute(L"food"));
            // The kind has to be taken before the push, while the size is still the index the
            // piece will get.
            const int kind = static_cast<int>(mSources.size());
            auto* piece = new ArrangeableFood(kSourceX, y, image, kind, this);
            mSources.push_back(piece);
            mCounts.push_back(0);
            AddWidget(piece);
            // A picture 60 pixels tall at 135 puts the next piece at 190.
            y += HeightOf(image) - kSourceOverlap;
        } else if (tag == L"add") {
            AddWidget(new PassiveWidget(GetIntAttribute(L"x"), GetIntAttribute(L"y"),
                                        GetRequiredImage(GetAttribute(L"image"))));
        }
    }
    UpdateSources();
}

ArrangeFood::~ArrangeFood() = default;

bool ArrangeFood::IsOffPlate(const Rect& rect) const {
    // The intersection equals the piece only when no part sticks out. The plate ends at x = 604,
    // so a piece 60 wide at x = 550 reaches 610 and is off it.
    return rect.Intersection(kPlateArea) != rect;
}

void ArrangeFood::OnPieceTaken(int kind, ArrangeableFood* copy) {
    if (kind < 0 || kind >= static_cast<int>(mSources.size())) {
        // No parent has taken the copy yet, so it is deleted here.
        delete copy;
        return;
    }
    AddWidget(copy);
    // The copy must replace the taken piece before UpdateSources runs; otherwise the piece in the
    // player's hand would be disabled when it is the last one allowed.
    mSources[kind] = copy;
    ++mPlaced;
    ++mCounts[kind];
    UpdateSources();
}

void ArrangeFood::OnPieceDiscarded(int kind) {
    if (kind < 0 || kind >= static_cast<int>(mCounts.size()))
        return;
    --mPlaced;
    --mCounts[kind];
    UpdateSources();
}

void ArrangeFood::UpdateSources() {
    // With max-food at 6, the sixth piece taken disables the whole column, and throwing one away
    // enables it again.
    const bool full = mPlaced >= mMaxFood;
    for (const WeakRef<ArrangeableFood>& source : mSources) {
        if (ArrangeableFood* piece = source.Get())
            piece->SetDisabled(full);
    }
}

void ArrangeFood::OnButtonClick(int id) {
    Minigame::OnButtonClick(id);
    if (mDoneButton && id == mDoneButton->mId && !IsFinished())
        NextScriptStep();
}

int ArrangeFood::GetScore() {
    const int kinds = static_cast<int>(mCounts.size());
    // Several pieces of one kind count once. Of four kinds, four on the plate score 100, three
    // score 50 and two score 0; with a single kind, an empty plate scores 0 because of the test
    // above zero below.
    const int onPlate = static_cast<int>(std::ranges::count_if(mCounts, [](int count) { return count > 0; }));
    if (onPlate == kinds && kinds > 0)
        return 100;
    if (onPlate == kinds - 1 && onPlate > 0)
        return 50;
    return 0;
}

void ArrangeFood::Draw(Graphics* g) {
    if (!mRenderingResult)
        Minigame::Draw(g);
}

void ArrangeFood::GetResultImages(std::vector<Image*>& images) {
    // Draw checks this flag, so it must be set before the children are drawn and cleared however
    // the creation of the images turns out.
    mRenderingResult = true;
    auto whole = std::make_unique<Image>();
    if (mWidth > 0 && mHeight > 0 && whole->Create(mWidth, mHeight)) {
        whole->SetAlphaFlags(true, true);
        Graphics g(whole.get());
        DrawChildrenInto(g);
        auto plate = std::make_unique<Image>();
        if (plate->Create(kPlateArea.width, kPlateArea.height)) {
            plate->SetAlphaFlags(true, true);
            Graphics crop(plate.get());
            // Source and target have the same size, so this cuts the plate out without scaling it.
            crop.DrawImagePartStretched(whole.get(), Rect(0, 0, kPlateArea.width, kPlateArea.height),
                                        kPlateArea);
            // The caller gets a bare pointer; mResultImages owns the picture, which lives as long
            // as this minigame.
            images.push_back(plate.get());
            mResultImages.push_back(std::move(plate));
        }
    }
    mRenderingResult = false;
}

void ArrangeFood::ListImages(const ScriptElements& /*parameters*/, const ScriptElements& step) {
    for (size_t i = 1; i < step.size(); ++i) {
        const ScriptElement& command = step[i];
        if (command.Tag() == L"param")
            RequireImage(L"plate_" + command.Get(L"food"));
        else if (command.Tag() == L"add")
            RequireImage(command.Get(L"image"));
    }
}

} // namespace larkmead
