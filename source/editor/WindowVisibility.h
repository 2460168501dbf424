#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ondrelis::editor
{
// Whether the window system shows a window at all: on X11, whether the window and every window
// around it are mapped.
//
// Some hosts hide a plug-in's window without telling it: Ardour unmaps its own window when the user
// closes it and keeps the editor attached, so the editor's window stays mapped inside a parent that
// is not, and the framework still calls the editor showing. Its ticks and repaints would go on
// costing what an open window costs, for a window nobody sees.
//
// Asking is a round trip to the X server, so the answer is kept for each window and asked again at
// most every quarter of a second; between two questions an answer is a look-up. A window that was
// found hidden and is being painted again (the server asks for that when the host maps its window
// again) is asked again at the next question, so its ticks start again at once rather than up to a
// quarter of a second later. Elsewhere than on X11 every window counts as seen. Message thread only.
bool isWindowSeen (const juce::ComponentPeer& peer) noexcept;

// The peer's window is being painted: if it was last found hidden, the next question asks the
// window system again. A window last found seen keeps its answer (no round trip for the paints of a
// page that shows).
void windowIsBeingPainted (const juce::ComponentPeer& peer) noexcept;

// How often the answer for a window is asked again, at most.
inline constexpr int windowVisibilityRecheckMs = 250;
} // namespace ondrelis::editor
