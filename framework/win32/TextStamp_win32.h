// Win32 back end: the text stamps of the dialog's edit boxes (CEdit::GetTextStamp).
#pragma once
#include "framework/Controls.h"
#include "framework/win32/Win32.h"

// Starts following the edit's changes. An edit tells its parent of every change
// (EN_CHANGE, which the dialog passes to CountTextChange) but one: a multi-line
// edit given a whole new text (WM_SETTEXT, by this program or another one), which
// the edit's own window procedure, wrapped here, counts. Undone when the edit is
// destroyed.
void FollowTextChanges(HWND edit);
// Gives a followed edit a new stamp for a change of its text; nothing for any
// other window.
void CountTextChange(HWND edit);
// The followed edit's stamp, kNoTextStamp for any other window.
TextStamp TextStampOf(HWND edit);
