/*
 * Lets tests reach private controls and rectangles of EnvPage and FilterPage through static
 * functions of two structs, which the language allows only if the pages grant them access.
 * Functions returning const references or pointers serve checks of places and rings, while
 * modeKnob, layerBox, stageBox and envelopeGraph return mutable references so a test can drive
 * them. Each grouping returns its members in a fixed order that tests index by position, such as
 * layerMixes()[0] for layer 1.
 */
#pragma once

#include "editor/pages/EnvPage.h"
#include "editor/pages/FilterPage.h"

#include <array>
#include <vector>

// The String and Filter pages' private controls and rectangles, for tests that
// check their places, drive them and read their rings.
namespace quorin::test
{
struct EnvPageAccess
{
    using Page = ondrelis::editor::EnvPage;
    using Knob = ondrelis::editor::PageKnob;

    // Order is core, resonance, amp, layers; tests take index 0 and 1 as the two moving displays.
    static std::array<juce::Rectangle<int>, 4> modules (const Page& p)
    {
        return { p.stringCoreArea, p.stringResonanceArea, p.ampArea, p.layersArea };
    }
    static std::vector<const Knob*> coreKnobs (const Page& p)
    {
        return { &p.modeKnob, &p.dampingKnob, &p.stiffKnob, &p.dualKnob, &p.harmonicKnob };
    }
    static std::vector<const Knob*> resonanceKnobs (const Page& p)
    {
        return { &p.sympathyKnob, &p.bodySendKnob, &p.bowKnob, &p.overtoneKnob };
    }
    static std::vector<const Knob*> envelopeKnobs (const Page& p)
    {
        return { &p.attackKnob, &p.decayKnob, &p.sustainKnob, &p.releaseKnob, &p.velocityKnob };
    }
    static std::vector<const juce::Component*> layerBoxes (const Page& p)
    {
        return { &p.layer1ModeBox, &p.layer2ModeBox, &p.layer3ModeBox };
    }
    static std::vector<const Knob*> layerMixes (const Page& p)
    {
        return { &p.layer1MixKnob, &p.layer2MixKnob, &p.layer3MixKnob };
    }
    static const juce::Component& ampGraph (const Page& p) { return p.ampGraph; }
    static Knob& modeKnob (Page& p) { return p.modeKnob; }
    static const Knob& attackKnob (const Page& p) { return p.attackKnob; }
    static juce::ComboBox& layerBox (Page& p, int n)
    {
        // Any n other than 1 or 2, including 0 or 4, gives layer 3; nothing checks the range.
        return n == 1 ? p.layer1ModeBox : n == 2 ? p.layer2ModeBox : p.layer3ModeBox;
    }
};

struct FilterPageAccess
{
    using Page = ondrelis::editor::FilterPage;
    using Knob = ondrelis::editor::PageKnob;

    // Index 3 is the response graph and index 4 the filter chain, which tests widen by 4 to match
    // the page's repaint areas.
    static std::array<juce::Rectangle<int>, 5> areas (const Page& p)
    {
        return { p.coreModuleBounds, p.architectureModuleBounds, p.envelopeModuleBounds, p.responseGraphBounds,
                 p.filterChainBounds };
    }
    static std::vector<const juce::Component*> coreKnobs (const Page& p)
    {
        return { &p.cutoffKnob, &p.resonanceKnob, &p.driveKnob, &p.keyTrackKnob, &p.envAmountKnob };
    }
    static std::vector<const juce::Component*> envelopeKnobs (const Page& p)
    {
        return { &p.attackKnob, &p.decayKnob, &p.sustainKnob, &p.releaseKnob, &p.velocityKnob, &p.brightnessKnob,
                 &p.brightRateKnob };
    }
    static std::vector<const juce::Component*> topBoxes (const Page& p) { return { &p.modelBox, &p.modeBox, &p.slopeBox }; }
    static std::vector<const juce::Component*> stageBoxes (const Page& p)
    {
        return { &p.stage1Box, &p.stage2Box, &p.stage3Box };
    }
    // As with layerBox, any n other than 1 or 2 gives stage 3.
    static juce::ComboBox& stageBox (Page& p, int n) { return n == 1 ? p.stage1Box : n == 2 ? p.stage2Box : p.stage3Box; }
    static const juce::Component& bypassButton (const Page& p) { return p.bypassButton; }
    static ondrelis::editor::EnvelopeGraph& envelopeGraph (Page& p) { return p.envelopeGraph; }
    static const Knob& brightnessKnob (const Page& p) { return p.brightnessKnob; }
    static const Knob& cutoffKnob (const Page& p) { return p.cutoffKnob; }
    static const Knob& brightRateKnob (const Page& p) { return p.brightRateKnob; }
};
} // namespace quorin::test
