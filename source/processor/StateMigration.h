#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ondrelis
{
// The framework keeps each parameter of the host state as a child entry with
// the parameter's identifier and its plain value.
inline const juce::Identifier parameterEntryType { "PARAM" };
inline const juce::Identifier parameterEntryId { "id" };
inline const juce::Identifier parameterEntryValue { "value" };

// The entry of the parameter with this identifier, or an invalid tree.
juce::ValueTree findParameterEntry (const juce::ValueTree& state, const juce::String& parameterId);

// Removes every entry value that is not a finite number within float range
// ("nan", "inf", "1e999"), so the parameter takes its default instead.
void dropUnreadableParameterValues (juce::ValueTree& state);

// Whether the state stores a performance mode (as a root property of older
// states or as a parameter entry), and whether it asks for the older saver
// switch (cpuSaver at 0.5 or more in either place).
bool stateHasPerformanceMode (const juce::ValueTree& state);
bool stateAsksForLegacySaver (const juce::ValueTree& state);

// A stored matrix target number in today's numbering: rounded (halves to
// even), kept within 0..164, converted from the older numbering 300..341,
// and 0 ("Off") for anything else.
int migrateStoredMatrixTarget (float storedValue) noexcept;

// Brings the twelve route targets of a state into today's numbering, where
// older states keep them: root properties (rewritten as ints; one whose route
// has no parameter entry becomes that entry, so the parameter takes it) and
// parameter entries (the framework would otherwise clamp 305 to the last
// target instead of converting it). Entries already in range stay untouched.
void migrateMatrixTargets (juce::ValueTree& state);
} // namespace ondrelis
