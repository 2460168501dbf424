// The Main page's live state, kept current by the editor's timer: the
// performance-mode segment, the effect controls that the CPU-saving modes
// switch off, and the modulation rings of the orbs and macro knobs.

#include "editor/MainPageTables.h"
#include "editor/PageRoutines.h"
#include "editor/PerformanceModeControl.h"
#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

namespace
{
// Macro knobs in table order whose effects the CPU-saving modes switch off,
// and the reverb's, which stays on.
constexpr size_t restrictedKnobs[] { 7, 8, 9, 11, 12 }; // CHORUS, ENSEMBLE, DIMENSION, GLASS, GLOW
constexpr size_t reverbKnob = 10;
constexpr size_t reverbToggle = 3;

void setRestricted (juce::Component& control, bool restricted)
{
    ondrelis::editor::setRestriction (control, ! restricted, restricted ? 0.3f : 1.0f);
}
} // namespace

void OndrelisQuorinXAudioProcessorEditor::selectPerformanceMode (int mode)
{
    ondrelis::editor::setPerformanceMode (processorRef.parameterState, mode);
    updatePerformanceSegmentButtons();
    updatePerformanceRestrictedGui();
    fxPage.updatePerformanceModeRestrictions();
    enginePage.repaint();
}

void OndrelisQuorinXAudioProcessorEditor::updatePerformanceSegmentButtons()
{
    const auto mode = ondrelis::editor::readPerformanceMode (processorRef.parameterState);
    const auto lit = static_cast<size_t> (juce::jlimit (0, 3, mode));

    // Both only repaint a button whose state or opacity changed.
    for (size_t n = 0; n < performanceButtons.size(); ++n)
    {
        performanceButtons[n].setToggleState (n == lit, juce::dontSendNotification);
        performanceButtons[n].setAlpha (n == lit ? 1.0f : 0.72f);
    }
}

void OndrelisQuorinXAudioProcessorEditor::updatePerformanceRestrictedGui()
{
    const auto mode = ondrelis::editor::readPerformanceMode (processorRef.parameterState);
    const bool restricted = mode >= 2;

    for (size_t n = 0; n < reverbToggle; ++n)
        setRestricted (effectToggles[n], restricted);
    for (const auto k : restrictedKnobs)
        setRestricted (macroKnobs[k], restricted);

    // The reverb stays on in every mode; Ultra Saver only dims it.
    const auto reverbAlpha = juce::jlimit (0, 3, mode) == 3 ? 0.68f : 1.0f;
    for (juce::Component* reverb : { static_cast<juce::Component*> (&effectToggles[reverbToggle]),
                                     static_cast<juce::Component*> (&macroKnobs[reverbKnob]) })
        ondrelis::editor::setRestriction (*reverb, true, reverbAlpha);
}

void OndrelisQuorinXAudioProcessorEditor::updateMainPageModulationRings()
{
    const auto amountFor = [this] (const char* parameterId) {
        return juce::jlimit (-1.0f, 1.0f, processorRef.getModulationLedAmountForParameter (parameterId));
    };

    exciterOrb.setModulationAmount (amountFor ("aether"));
    stringOrb.setModulationAmount (amountFor ("drift"));

    for (size_t k = 0; k < macroKnobs.size(); ++k)
        macroKnobs[k].setModulationAmount (amountFor (ondrelis::editor::macroKnobSpecs[k].parameterId));
}
