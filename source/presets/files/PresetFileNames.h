#pragma once

#include <juce_core/juce_core.h>

namespace ondrelis
{
// Longest file name stem in bytes of UTF-8: with the extension and a
// numbered suffix it stays well inside the 255 bytes most file systems allow,
// whatever the script of the name.
constexpr int maximumPresetFileStemBytes = 200;

// The text in one Unicode form (composed, NFC): a name typed with "é" as one
// character and the same name typed as "e" and an accent are one name.
juce::String composedText (const juce::String& text);

// The stem of the file a preset of this name is saved as: the name composed;
// without control characters, line or paragraph separators, or the marks that
// override or isolate the direction of text (which would show a file's name
// in an order other than its own); without the characters file systems
// reserve; with no leading dot or tilde and no trailing dot or blank; cut to
// at most maximumBytes bytes at a character boundary. Empty when nothing is
// left.
juce::String presetFileStem (const juce::String& name, int maximumBytes = maximumPresetFileStemBytes);

// True when a stem someone chose (in a file dialog) can be used as it is: at
// most maximumPresetFileStemBytes bytes, with none of the characters above
// that change how a name is shown.
bool isShowableFileStem (const juce::String& stem);
} // namespace ondrelis
