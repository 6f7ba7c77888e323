// How a window takes its input while one of its handlers waits for long work (LongWork.h).
#pragma once

// What the window does with its input and drops while the work runs.
enum class LongWorkMode {
    // Its buttons and check boxes are disabled and its edits read-only; drops made meanwhile
    // are taken and handled in order after the running handler returns; Escape and the
    // progress window's Cancel cancel the work; closing the window cancels the work and then
    // closes it.
    QueueDrops,
    // The same, except that the window takes no drops meanwhile.
    RefuseDrops,
    // The window takes no input at all: clicks and keys made at it are dropped, not handled
    // later, and so are drops and requests to close it (its frame still moves it). Nothing
    // cancels the work. For waiting on a process that the user ends elsewhere.
    DiscardInput,
};
