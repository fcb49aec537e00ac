/*
 * Files each dialog under an id in a map and in an ordered list, passes it to the widget manager,
 * and undoes that on removal. Button events from a dialog reach the application's own listener
 * handlers under shifted ids. Widgets to be deleted wait in a queue until the main loop's nesting
 * depth allows it, and are unfiled first so that no dialog entry outlives its object.
 */
#include "app/AppBase.h"

#include "widgets/Dialog.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace larkmead {

namespace {

// The application hears a dialog's two buttons as buttons with these ids plus the dialog's.
constexpr int kFirstButtonBase = 2000;
constexpr int kSecondButtonBase = 3000;

} // namespace

Dialog* AppBase::GetDialog(int id) {
    const auto entry = mDialogMap.find(id);
    return entry == mDialogMap.end() ? nullptr : entry->second;
}

int AppBase::GetDialogCount() {
    return static_cast<int>(mDialogMap.size());
}

void AppBase::AddDialog(Dialog* dialog) {
    AddDialogById(dialog->mId, dialog);
}

void AppBase::AddDialogById(int id, Dialog* dialog) {
    // Filing the same dialog again under its id must do nothing, since the removal below would ask
    // for its deletion.
    if (GetDialog(id) == dialog)
        return;
    RemoveDialogById(id);

    // A width of 0 means the dialog has no layout yet. In an 800 by 600 application it becomes 400
    // wide, at x 200 and y 120.
    if (dialog->mWidth == 0) {
        const int width = mWidth / 2;
        dialog->Resize((mWidth - width) / 2, mHeight / 5, width, dialog->GetPreferredHeight(width));
    }
    mDialogMap[id] = dialog;
    mDialogList.push_back(dialog);
    mWidgetManager->AddWidget(dialog);

    // A dialog may close before, or while, it is added.
    if (!mWidgetManager->HasWidget(dialog)) {
        Unfile(dialog);
    } else if (dialog->IsModal()) {
        mWidgetManager->AddBaseModal(dialog);
        OnModalOpen();
    }
}

bool AppBase::RemoveDialog(Dialog* dialog) {
    return dialog && RemoveDialogById(dialog->mId);
}

bool AppBase::RemoveDialogById(int id) {
    return RemoveDialogByIdEx(id, true, true);
}

bool AppBase::RemoveDialogByIdEx(int id, bool removeWidget, bool deleteWidget) {
    Dialog* dialog = GetDialog(id);
    if (!dialog)
        return false;

    if (dialog->mResult == -1)
        dialog->mResult = 0;
    // Unfiled before the widget goes, so code that runs during RemoveWidget no longer finds the
    // dialog, and a nested removal by this id returns false.
    Unfile(dialog);
    if (deleteWidget)
        dialog->mDeleteOnRemoval = true;
    if (removeWidget || deleteWidget)
        mWidgetManager->RemoveWidget(dialog);
    if (dialog->IsModal()) {
        OnModalClose();
        mWidgetManager->RemoveBaseModal(dialog);
    }
    return true;
}

void AppBase::Unfile(const Widget* widget) {
    std::erase_if(mDialogMap, [widget](const auto& entry) { return entry.second == widget; });
    std::erase(mDialogList, widget);
}

void AppBase::OnDialogButtonPress(int dialogId, int buttonId) {
    ForwardDialogButton(dialogId, buttonId, &ButtonListener::OnButtonPress);
}

void AppBase::OnDialogButtonClick(int dialogId, int buttonId) {
    ForwardDialogButton(dialogId, buttonId, &ButtonListener::OnButtonClick);
}

// Dialog 7 reports as 2007 and 3007, and other buttons are dropped. Dialog ids must stay within 0
// to 999, or the two ranges overlap.
void AppBase::ForwardDialogButton(int dialogId, int buttonId, void (ButtonListener::*handler)(int)) {
    if (buttonId == Dialog::kFirstButtonId)
        (this->*handler)(kFirstButtonBase + dialogId);
    else if (buttonId == Dialog::kSecondButtonId)
        (this->*handler)(kSecondButtonBase + dialogId);
}

void AppBase::DeleteWidgetLater(Widget* widget) {
    if (widget)
        mDeferredDeletions.push_back({mUpdateDepth, widget, widget->GetLifetime()});
}

// An entry queued at depth 2 is freed at depth 2 or less, but kept while a nested step runs at
// depth 3. After the loop the depth is 0, so whatever is left is due.
void AppBase::ProcessDeferredDeletions() {
    // What an outer loop step has queued may still be in use further up the stack.
    const auto isDue = [this](const DeferredDeletion& entry) { return entry.updateDepth >= mUpdateDepth; };
    // A destructor may queue more widgets, so the search starts afresh each time.
    while (true) {
        const auto due = std::ranges::find_if(mDeferredDeletions, isDue);
        if (due == mDeferredDeletions.end())
            return;
        // A widget destroyed elsewhere in the meantime becomes null here, and both calls below
        // then do nothing.
        Widget* widget = due->lifetime.expired() ? nullptr : due->widget;
        mDeferredDeletions.erase(due);
        Unfile(widget);
        delete widget;
    }
}

} // namespace larkmead
