#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace ondrelis::editor
{
// The preset file dialogs that are open, whichever editor opened them. A
// dialog may outlive the editor that opened it (its callback then finds the
// editor gone and does nothing), but never the framework: a dialog still open
// when the plug-in's last instance shuts the framework down would be torn
// down with the framework's modal-component bookkeeping and crash the host:
// the plug-in's last instance closes them first.
namespace openFileDialogs
{
// Keeps the chooser, and with it its dialog, alive until it is released or closed.
void hold (std::shared_ptr<juce::FileChooser> chooser);

// Lets go of a chooser whose dialog has finished. Called from the chooser's
// own callback, so the chooser itself goes only after the callback has returned.
void release (const juce::FileChooser& chooser);

// Closes every dialog still open without calling its callback (nothing is
// loaded or written), and lets go at once of those whose callback has run.
void closeAll();

// How many choosers are held: open, or finished and not yet let go.
int count();
} // namespace openFileDialogs
} // namespace ondrelis::editor

