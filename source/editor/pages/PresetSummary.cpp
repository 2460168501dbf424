/*
 * Turns a captured PresetData into the strings, rows and level bars of the Presets page's two
 * read-only panels. Choice names come from fixed tables through lookUp, which clamps any index.
 * Every percentage, in the rows and in the bars alike, passes through heldToUnit and then
 * wholePercent, so the same value always reads the same way. The free functions share nothing but
 * the separator, so each can be called on its own in any order.
 */
#include "editor/pages/PresetSummary.h"

#include <cmath>
#include <iterator>

namespace ondrelis::editor
{
namespace
{
// Clamps the index into 0..N-1 before indexing, so no index can read outside the table: with the
// seven body types, index 9 reads entry 6 ("Crystal") and -1 reads entry 0 ("Wood").
template <size_t N>
juce::String lookUp (const char* const (&table)[N], int index)
{
    return table[static_cast<size_t> (juce::jlimit (0, static_cast<int> (N) - 1, index))];
}

// 100 v with halves rounded away from zero; v is already within 0..1.
int wholePercent (float level)
{
    // With v held to 0..1 the product lies in 0..100, so the cast to int cannot overflow.
    return static_cast<int> (std::round (100.0f * level));
}

// Held to 0..1; a value that is no number at all reads as empty.
float heldToUnit (float value)
{
    // Zero and negatives take the 0 branch, and positive infinity is capped at 1 by jmin.
    return value > 0.0f ? juce::jmin (value, 1.0f) : 0.0f;
}

// Two spaces on each side of the bar; the info line, the Voice and Core Gain rows and the snapshot
// rows all use it.
const juce::String separator { "  |  " };
} // namespace

juce::String formatPercent (float value)
{
    return juce::String (wholePercent (heldToUnit (value))) + "%";
}

juce::String formatDb (float gain)
{
    // The floor matches the curve where they meet, since 20 log10 (0.0001) is exactly -80, and it
    // keeps log10 away from zero and negative gains. A gain of 0.5 reads "-6.0 dB"; 2.0 reads "6.0
    // dB".
    const float decibels = gain > 0.0001f ? 20.0f * std::log10 (gain) : -80.0f;
    return juce::String (decibels, 1) + " dB";
}

juce::String getMorphModeName (int index)
{
    static constexpr const char* names[] = { "Wood", "Glass", "Metal", "Hybrid", "Hollow", "Dark Body", "Crystal" };
    return lookUp (names, index);
}

juce::String getWaveName (int index)
{
    static constexpr const char* names[] = { "Modal", "Saw", "Triangle", "Square", "Hybrid" };
    return lookUp (names, index);
}

juce::String getEngineModeName (int index)
{
    static constexpr const char* names[] = { "Osc", "Wavetable", "Modal", "Utility", "Hybrid" };
    return lookUp (names, index);
}

juce::String getReverbTypeName (int index)
{
    static constexpr const char* names[] = { "Room", "Chamber", "Hall", "Plate", "Cathedral", "Cloud" };
    return lookUp (names, index);
}

juce::String getDelayTypeName (int index)
{
    static constexpr const char* names[] = { "Stereo", "Tape", "Ping Pong", "Diffuse", "Dub", "Cloud" };
    return lookUp (names, index);
}

juce::String presetInfoLine (bool isFactory, const juce::String& category, int morphMode)
{
    // For a user sound in "Pads" with body index 2 this reads "User / Unsaved  |  Pads  |  Body
    // Type: Metal".
    return juce::String (isFactory ? "Factory" : "User / Unsaved") + separator + category
         + separator + "Body Type: " + getMorphModeName (morphMode);
}

std::array<SummaryRow, 5> currentPresetRows (const PresetData& sound)
{
    // A reference to the function, only to keep the row expressions short.
    const auto& p = formatPercent;
    // In the Voice row the spread keeps one decimal and the glide two: 4 voices, spread 12.5 and
    // glide 0.25 read "4 voices  |  Spread 12.5 ct  |  Glide 0.25 s".
    return { {
        { "Macros", "Excite " + p (sound.aether) + "  Motion " + p (sound.drift) + "  Hue " + p (sound.tone) },
        { "Motion", "Sway " + p (sound.motion) + "  Dive " + p (sound.depth) + "  Span " + p (sound.width) },
        { "Resonance", "Body " + p (sound.space) + "  Mist " + p (sound.air) + "  Heat " + p (sound.warmth) },
        { "Voice", juce::String (sound.unisonVoices) + " voices" + separator + "Spread " + juce::String (sound.unisonSpread, 1)
                       + " ct" + separator + "Glide " + juce::String (sound.glideTime, 2) + " s" },
        { "Core Gain", formatDb (sound.gain) + separator + "Seed " + juce::String (sound.seed) },
    } };
}

std::array<LevelBar, 6> engineSnapshotBars (const PresetData& sound)
{
    struct Source
    {
        const char* label;
        float value;
        juce::uint8 r, g, b;
    };

    // Cutoff is the only source given in hertz; dividing by 18000 makes 9000 Hz a half bar reading
    // "50%". Anything at or above 18 kHz is held to a full bar.
    const Source sources[] = {
        { "CORE MIX", sound.oscMix, 226, 154, 82 },
        { "CUTOFF", sound.cutoff / 18000.0f, 233, 192, 124 },
        { "REVERB", sound.reverbMix, 234, 175, 115 },
        { "DELAY", sound.delayMix, 236, 160, 86 },
        { "GLASS", sound.sparkleMix, 235, 194, 124 },
        { "GLOW", sound.glowMix, 234, 175, 115 },
    };

    std::array<LevelBar, 6> bars;
    // Walks the sources by the bars' index, so the source table must keep exactly as many entries
    // as the array has bars.
    for (size_t i = 0; i < bars.size(); ++i)
    {
        const auto& source = sources[i];
        // The value is held once, and the fill and its text both come from that held level, so
        // they always agree.
        const float level = heldToUnit (source.value);
        bars[i] = { source.label, level, juce::String (wholePercent (level)) + "%", juce::Colour (source.r, source.g, source.b) };
    }
    return bars;
}

std::array<SummaryRow, 4> engineSnapshotRows (const PresetData& sound)
{
    // The cutoff is shown in hertz with no decimals, while resonance and drive use the same
    // percentage rule as the bars.
    return { {
        { "Strings", getWaveName (sound.waveType) + " / " + getWaveName (sound.osc2WaveType) + separator + "Coarse "
                         + juce::String (sound.osc1Coarse) + " / " + juce::String (sound.osc2Coarse) },
        { "Resonators", getEngineModeName (sound.engine1Mode) + separator + getEngineModeName (sound.engine2Mode) + separator
                            + getEngineModeName (sound.engine3Mode) },
        { "Filters", "Cutoff " + juce::String (sound.cutoff, 0) + " Hz" + separator + "Res " + formatPercent (sound.resonance)
                         + separator + "Drive " + formatPercent (sound.filterDrive) },
        { "Space", "Reverb " + getReverbTypeName (sound.reverbType) + separator + "Delay " + getDelayTypeName (sound.delayType) },
    } };
}

juce::String factoryIdeaNote()
{
    return "Factory Idea creates an unsaved factory-candidate sound from the current category. Save it as User first, "
           "then later we can hard-code the best ones into the built-in factory list.";
}

} // namespace ondrelis::editor
