/*
 * Builds mouse events and records parameter traffic for editor tests. mouseEventAt makes a
 * MouseEvent that a test can pass straight to a component's mouse handlers, with no window or real
 * mouse involved. ParameterEventLog adds itself as a listener to each watched parameter when built
 * and removes itself when destroyed, so it must not outlive those parameters. Each callback
 * appends to the public entries vector, which tests read in order or tally with count.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace quorin::test
{
// A mouse event as the framework would deliver it to `component`, from the
// main mouse source, at `position` in the component's coordinates.
inline juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                      juce::Point<float> downPosition = {})
{
    // One timestamp serves as both the event time and the mouse-down time, with a click count of
    // 1, so every event looks like a fresh single press at this moment.
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now, 1,
                             false);
}

// Records, in order, what the host would see of some parameters: gesture
// begins and ends and value changes, each tagged with the parameter's ID.
class ParameterEventLog final : private juce::AudioProcessorParameter::Listener
{
public:
    // One recorded callback; begin and end entries keep normalisedValue at 0, and only value
    // entries carry a value.
    struct Entry
    {
        juce::String parameterId;
        enum Kind { begin, value, end } kind;
        float normalisedValue = 0.0f;
    };

    explicit ParameterEventLog (std::vector<juce::RangedAudioParameter*> watched) : parameters (std::move (watched))
    {
        for (auto* parameter : parameters)
            parameter->addListener (this);
    }

    ~ParameterEventLog() override
    {
        for (auto* parameter : parameters)
            parameter->removeListener (this);
    }

    // Linear scan over every entry; an ID never seen, or a kind never logged for it, gives 0.
    int count (const juce::String& parameterId, Entry::Kind kind) const
    {
        int n = 0;
        for (const auto& entry : entries)
            n += (entry.parameterId == parameterId && entry.kind == kind) ? 1 : 0;
        return n;
    }

    std::vector<Entry> entries;

private:
    // The listener callbacks pass only an index, so this searches the watched parameters for a
    // matching getParameterIndex; an index matching none of them gives an empty ID, and such
    // entries are then counted under the empty string.
    juce::String idOf (int index) const
    {
        for (auto* parameter : parameters)
            if (parameter->getParameterIndex() == index)
                return parameter->paramID;
        return {};
    }

    // newValue is the normalised 0..1 value as the listener receives it, not the parameter's plain
    // value.
    void parameterValueChanged (int index, float newValue) override
    {
        entries.push_back ({ idOf (index), Entry::value, newValue });
    }

    void parameterGestureChanged (int index, bool starting) override
    {
        // The starting flag picks begin or end, so one gesture logs exactly one entry of each
        // kind.
        entries.push_back ({ idOf (index), starting ? Entry::begin : Entry::end, 0.0f });
    }

    std::vector<juce::RangedAudioParameter*> parameters;
};
} // namespace quorin::test
