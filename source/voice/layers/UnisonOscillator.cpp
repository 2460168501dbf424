#include "processor/PluginProcessor.h"

#include "voice/layers/UnisonOscillator.h"

#include <algorithm>
#include <cmath>

// One of the voice's oscillators as a stack of unison copies, normalised by the
// square root of the copy count. The render loop plays the two oscillators
// through the same copies itself (scaling by the reciprocal root it keeps for
// the call); these members stand for the oscillator on its own.
float OndrelisQuorinXAudioProcessor::renderLegacyCoreOscillator (OndrelisVoice& voice, bool second, float, float,
                                                                 float harmonics, float shape, float drive,
                                                                 float pwmMod) noexcept
{
    const int requested = effectiveUnisonCount >= 1 ? effectiveUnisonCount : currentSound.unisonVoices;
    const int count = std::min (std::max (requested, 1), 16);
    const float pulseTarget = std::min (std::max (0.35f * pwmMod + currentSound.pulseWidth, 0.05f), 0.95f);

    auto& phases = second ? voice.osc2Phases : voice.osc1Phases;
    const auto& increments = second ? voice.osc2Increments : voice.osc1Increments;
    const int wave = second ? currentSound.osc2WaveType : currentSound.waveType;

    const float sum = ondrelis::sumUnisonCopies (phases.data(), increments.data(), count, wave, { harmonics, shape, drive },
                                                 voice.pulseWidth, pulseTarget);
    return sum / std::sqrt (static_cast<float> (count));
}

float OndrelisQuorinXAudioProcessor::renderCoreOndrelisOscillator (OndrelisVoice& voice, bool second, float a, float b,
                                                                   const ondrelis::MacroFrame& macros, float pwmMod) noexcept
{
    using ondrelis::MacroFrame;
    return renderLegacyCoreOscillator (voice, second, a, b, macros[MacroFrame::brightness], macros[MacroFrame::warmthBody],
                                       macros[MacroFrame::exciterShape], pwmMod);
}
