#pragma once

namespace ondrelis::editor
{
// Hands input that the window system has already delivered to the framework.
//
// On X11 the client library reads every event waiting on the display
// connection whenever it waits for a reply, which painting does several times
// a frame, and keeps them in its own queue. The framework reads that queue
// only when the connection's socket turns readable again, so a click that
// came in while a busy page was painting waited for the next mouse movement,
// however late that was: to a user the click was lost. Called from the
// editor's regular tick, this hands such events over at once, so a click is
// at most one tick late. Elsewhere it does nothing.
void dispatchQueuedWindowInput();
} // namespace ondrelis::editor
