/*
 * Links the board to the widget manager, the play-time clock and the pause overlay. Adding the
 * board brings up its first screen, and removing it logs the play time and clears the game's
 * pointer to it. While paused, UpdateSelf leaves the clock alone and Draw darkens the screen.
 */
#include "app/Board.h"

#include "app/DebugLog.h"
#include "app/GameApp.h"
#include "data/Localization.h"
#include "data/Profiles.h"
#include "data/ResourceTables.h"
#include "platform/text/Format.h"
#include "render/Graphics.h"

#include <climits>

namespace larkmead {

namespace {

constexpr int kCentisecondsPerSecond = 100;
constexpr int kCentisecondsPerMinute = 6000;
constexpr int kMinutesPerHour = 60;

} // namespace

Board::Board() {
    Resize(0, 0, gApp->mWidth, gApp->mHeight);
}

void Board::AddedToManager(WidgetManager* manager) {
    Widget::AddedToManager(manager);
    ShowFirstScreen();
}

void Board::RemovedFromManager(WidgetManager* manager) {
    if (const PlayTime* clock = GetPlayTimeClock())
        WriteLog(text::Format(L"Total play time: %d:%02d:%02d", clock->hours, clock->minutes,
                              clock->centiseconds / kCentisecondsPerSecond));
    // The game may already point to another board, which must stay.
    if (gGameApp && gGameApp->mBoard == this)
        gGameApp->mBoard = nullptr;
    Widget::RemovedFromManager(manager);
}

void Board::UpdateSelf() {
    Widget::UpdateSelf();
    PlayTime* clock = GetPlayTimeClock();
    if (!clock || mPaused)
        return;
    // Each update counts as a hundredth of a second, so the clock assumes 100 updates per second.
    // The field also holds the seconds, up to 5999: from 0 h, 59 min and 5999, the next update
    // carries twice and gives 1 h, 0 min and 0.
    if (++clock->centiseconds < kCentisecondsPerMinute)
        return;
    clock->centiseconds -= kCentisecondsPerMinute;
    if (++clock->minutes < kMinutesPerHour)
        return;
    clock->minutes -= kMinutesPerHour;
    ++clock->hours;
}

void Board::Draw(Graphics* g) {
    if (!mPaused)
        return;
    g->SetColor(Color(0, 0, 0, 128));
    g->FillRect(0, 0, mWidth, mHeight);
    g->SetFont(FontTable.Get(L"large"));
    g->SetColor(kWhite);
    g->WriteText(GetLocalizedString(L"paused"), mWidth / 2, mHeight / 2, 0, kJustifyCentre);
}

void Board::SetPaused(bool paused) {
    mPaused = paused;
    // Without a repaint of what lies beneath, every repaint of the overlay would darken it further.
    mHasAlpha = paused;
    // The highest possible order puts the overlay above the menus, and 0 returns the board below
    // them.
    mPriority = mZOrder = paused ? INT_MAX : 0;
    if (mParent && paused)
        mParent->BringToFront(this);
    else if (mParent)
        mParent->SendToBack(this);
    MarkDirty();
}

} // namespace larkmead
