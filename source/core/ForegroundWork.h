#pragma once

// Whether the window's thread is busy with something the person asked for. A read on a worker
// gives way meanwhile, so that a command and the painting after it have the processor (and the
// file) to themselves: from the start of the command until the window's thread next waits for
// events, a quarter of a second at most. A modal dialog's own event loop waits too, so a read goes
// on while a dialog is open.
namespace ForegroundWork {

// A command starts on the window's thread (the first call also starts following its event loop).
void commandStarted();
// Read from any thread.
bool busy();

} // namespace ForegroundWork
