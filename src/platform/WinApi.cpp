/*
 * Emulates the Windows drop-file and system-menu calls on top of Qt. MakeDrop stores a list of
 * names under a new handle in a process-wide map, and the query calls read from that map. Once
 * DragFinish erases an entry, queries on its handle return an empty name or a count of zero. The
 * system menu lives on the form: GetSystemMenu fills it on first use or on revert, and DeleteMenu
 * keeps the form's resizability tied to whether a "Size" entry is left.
 */
#include "platform/WinApi.h"

#include <QApplication>
#include <algorithm>
#include <map>

#include "platform/Forms.h"
#include "platform/Seams.h"

namespace {

std::map<HDROP, std::vector<AnsiString>>& Drops()
{
    static std::map<HDROP, std::vector<AnsiString>> drops;
    return drops;
}

// Handles count up from 1, so a released handle number is not handed out again by a later drop.
HDROP g_nextDrop = 1;

} // namespace

void DragAcceptFiles(TForm* form, bool accept) { form->SetAcceptsFiles(accept); }

HDROP MakeDrop(std::vector<AnsiString> names)
{
    const HDROP drop = g_nextDrop++;
    Drops()[drop] = std::move(names);
    return drop;
}

AnsiString DragQueryFile(HDROP drop, unsigned index)
{
    const auto it = Drops().find(drop);
    if (it == Drops().end() || index >= it->second.size())
        return AnsiString();
    return it->second[index];
}

unsigned DragFileCount(HDROP drop)
{
    const auto it = Drops().find(drop);
    return it == Drops().end() ? 0 : static_cast<unsigned>(it->second.size());
}

void DragFinish(HDROP drop) { Drops().erase(drop); }

bool DropIsLive(HDROP drop) { return Drops().count(drop) != 0; }

TSystemMenu* GetSystemMenu(TForm* form, bool revert)
{
    TSystemMenu& menu = form->SystemMenu();
    // A revert, or a menu never set up, restores all seven entries and makes the form resizable
    // again.
    if (revert || !menu.Form) {
        menu.Form = form;
        menu.Entries = {"Restore", "Move", "Size", "Minimize", "Maximize", "-", "Close"};
        form->SetResizable(true);
    }
    return &menu;
}

bool DeleteMenu(TSystemMenu* menu, unsigned position, unsigned flags)
{
    // Only removal by position is supported; any other flag, or a position past the end, changes
    // nothing and returns false.
    if (!(flags & MF_BYPOSITION) || position >= menu->Entries.size())
        return false;
    menu->Entries.erase(menu->Entries.begin() + position);
    // Without its Size entry the window keeps its size.
    const auto& e = menu->Entries;
    menu->Form->SetResizable(std::find(e.begin(), e.end(), AnsiString("Size")) != e.end());
    return true;
}

void MessageBeep(unsigned)
{
    if (seams::beep)
        seams::beep();
    else
        QApplication::beep();
}
