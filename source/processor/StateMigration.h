#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace ondrelis
{
// The framework keeps each parameter of the host state as a child entry with
// the parameter's identifier and its plain value; a parameter without an entry
// takes its default. The oldest states kept a few parameters as properties of
// the root instead, which the framework never reads.
inline const juce::Identifier parameterEntryType { "PARAM" };
inline const juce::Identifier parameterEntryId { "id" };
inline const juce::Identifier parameterEntryValue { "value" };

// The entry of the parameter with this identifier, or an invalid tree.
juce::ValueTree findParameterEntry (const juce::ValueTree& state, const juce::String& parameterId);

// Values that are not finite numbers within float range ("nan", "inf",
// "1e999") count as missing: entry values are removed, so the parameter takes
// its default, and so are the root properties that the migration reads.
void dropUnreadableValues (juce::ValueTree& state);

// Whether the state stores a performance mode (as a root property or as an
// entry), and whether it asks for the older saver switch (cpuSaver at 0.5 or
// more in either place).
bool stateHasPerformanceMode (const juce::ValueTree& state);
bool stateAsksForLegacySaver (const juce::ValueTree& state);

// A stored matrix target number in today's numbering: rounded (halves to
// even), kept within 0..164, converted from the older numbering 300..341,
// and 0 ("Off") for anything else.
int migrateStoredMatrixTarget (float storedValue) noexcept;

// Brings the parameters that older states kept elsewhere or numbered
// differently to today's form, so the framework restores them:
// - the twelve route targets, as root properties (rewritten as whole
//   numbers) and as entries (the framework alone would clamp 305 to the last
//   target instead of converting it); entries already in range stay as they are;
// - a root property of a route target, performanceMode or cpuSaver whose
//   parameter has no entry becomes that entry. An entry always wins over a
//   root property, which a state saved after a load still carries.
void migrateLegacyParameters (juce::ValueTree& state);

// Whether this root property is one of those older states kept a parameter
// in (a route target, performanceMode or cpuSaver).
bool isLegacyRootParameter (const juce::Identifier& key);
} // namespace ondrelis
