#include "editor/controls/SteppedKnob.h"

namespace ondrelis::editor
{
int sevenPositionIndex (double value) noexcept
{
    if (! (value > 0.0)) // also catches NaN
        return 0;

    if (value >= 1.0)
        return 6;

    // In single precision, as the engine and the displays compute it from the
    // parameter's float value, so all three agree on every tie.
    return juce::jlimit (0, 6, juce::roundToInt (6.0f * static_cast<float> (value)));
}

double snapToSevenPositions (double value) noexcept
{
    return sevenPositionIndex (value) / 6.0;
}

void setSevenPositionRange (juce::Slider& slider)
{
    juce::NormalisableRange<double> range (
        0.0, 1.0,
        [] (double start, double end, double proportion) { return start + proportion * (end - start); },
        [] (double start, double end, double value) { return (value - start) / (end - start); },
        [] (double, double, double value) { return snapToSevenPositions (value); });
    range.interval = 1.0 / 6.0;
    slider.setNormalisableRange (range);
}
} // namespace ondrelis::editor
