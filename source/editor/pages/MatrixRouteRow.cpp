/*
 * Builds one matrix row's M button and depth knob, and keeps the memory behind that button.
 * toggleMute turns a live depth into 0 and stores it, or turns a silent route back on with either
 * the stored depth or +1. followRoute, run by the page on each tick, drops that memory once the
 * route or the preset moves.
 */
#include "editor/pages/MatrixRouteRow.h"

#include "editor/LookAndFeels.h"

namespace ondrelis::editor
{

MatrixRouteRow::MatrixRouteRow (const juce::String& routeName, juce::Colour routeColour)
    : name (routeName),
      colour (routeColour),
      muteButton ("M" + routeName.fromFirstOccurrenceOf (" ", false, false)),
      amountKnob ("Amount", routeColour, PageKnob::ValueStyle::SignedPercent)
{
    muteButton.setComponentID ("primary-action");
    muteButton.setLookAndFeel (&ondrelisButtonLookAndFeel());
    // The page alone decides whether the button shows on: it follows the depth, not the clicks.
    muteButton.setClickingTogglesState (false);
    amountKnob.setCompactLayout (true);
}

float MatrixRouteRow::toggleMute (int source, int target, float depth, const juce::String& presetName)
{
    // A live route is silenced: with depth -0.4 the memory keeps -0.4 with this source, target and
    // preset, and 0 is returned.
    if (std::abs (depth) > matrixSilentDepth)
    {
        rememberedAmount = juce::jlimit (-1.0f, 1.0f, depth);
        rememberedSource = source;
        rememberedTarget = target;
        rememberedPresetName = presetName;
        muted = true;
        return 0.0f;
    }

    // The stored depth comes back only if this row silenced the same route under the same preset;
    // a depth of -0.4 muted earlier returns -0.4, anything else returns +1.
    const bool sameRoute = muted && rememberedPresetName == presetName && rememberedSource == source
                        && rememberedTarget == target && std::abs (rememberedAmount) > matrixSilentDepth;
    const float restored = sameRoute ? juce::jlimit (-1.0f, 1.0f, rememberedAmount) : 1.0f;

    rememberedSource = source;
    rememberedTarget = target;
    rememberedPresetName = presetName;
    muted = false;
    return restored;
}

void MatrixRouteRow::followRoute (int source, int target, const juce::String& presetName)
{
    const bool routeChanged = source != rememberedSource || target != rememberedTarget;
    // An empty stored preset name never counts as a change, so before any name is stored only a
    // source or target change resets a muted row.
    const bool presetChanged = rememberedPresetName.isNotEmpty() && rememberedPresetName != presetName;

    if (muted && ! routeChanged && ! presetChanged)
        return;

    muted = false;
    rememberedSource = source;
    rememberedTarget = target;
    rememberedAmount = 1.0f;
    rememberedPresetName = presetName;
}

int matrixRouteIndexOf (const juce::ComboBox& box)
{
    const int id = box.getSelectedId();
    // Item IDs count from 1, so ID 3 is route index 2; with no ID selected the selected index is
    // used, which is -1 for an empty box.
    return id > 0 ? id - 1 : box.getSelectedItemIndex();
}

} // namespace ondrelis::editor
