#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "effects/EffectState.h"
#include "presets/PresetData.h"
#include "presets/PresetLookup.h"
#include "presets/files/FileVersion.h"
#include "processor/SoundParameterBindings.h"
#include "voice/modulation/EngineState.h"
#include "voice/modulation/MacroFrame.h"
#include "voice/layers/MorphLayers.h"
#include "voice/modulation/MotionRoutes.h"
#include "voice/Voice.h"
#include "voice/OutputStage.h"
#include "voice/modulation/MatrixFrame.h"
#include "voice/modulation/RenderFrame.h"
#include "voice/layers/ResonatorBlend.h"
#include "voice/SampleControls.h"
#include "voice/TelemetrySnapshots.h"
#include "voice/modulation/VoiceModulation.h"
#include "voice/VoicePath.h"

namespace quorin::test
{
struct EffectsProbe;
struct EngineProbe;
struct ProcessorTestAccess;
}

// The instrument object the host creates. Member functions are implemented in
// the folder of the subsystem that owns them, one concern per file.
class OndrelisQuorinXAudioProcessor final : public juce::AudioProcessor
{
public:
    using PresetData = ondrelis::PresetData;
    using OndrelisVoice = ondrelis::OndrelisVoice;
    using VoiceTelemetry = ondrelis::VoiceTelemetry;
    using EnvelopeTelemetrySnapshot = ondrelis::EnvelopeTelemetrySnapshot;
    using LfoPhaseSnapshot = ondrelis::LfoPhaseSnapshot;
    using MatrixSourceSnapshot = ondrelis::MatrixSourceSnapshot;

    static constexpr int numVoiceSlots = 32;

    OndrelisQuorinXAudioProcessor();
    ~OndrelisQuorinXAudioProcessor() override;

    //==========================================================================
    // Host answers and lifecycle (processor/PluginProcessor.cpp, processor/Lifecycle.cpp)
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==========================================================================
    // Block loop (processor/ProcessBlock.cpp)
    void panic() noexcept;

    //==========================================================================
    // Parameters (processor/ParameterLayout.cpp, processor/ParameterAccess.cpp)
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    void syncParametersToCurrentSound() noexcept;

    // Message-thread write path: snaps the plain value to the parameter's range
    // and hands it to the host inside one change gesture. Unknown identifiers
    // are ignored.
    void setFloatParameter (juce::StringRef parameterId, float plainValue);
    void setBoolParameter (juce::StringRef parameterId, bool value);
    float getFloatParameter (juce::StringRef parameterId, float fallback) const;
    bool getBoolParameter (juce::StringRef parameterId, bool fallback) const;

    int getPerformanceMode() const noexcept;
    bool isCpuSaverPerformanceMode() const noexcept;
    bool isUltraSaverPerformanceMode() const noexcept;

    //==========================================================================
    // Voice engine (voice/)
    void renderOndrelisVoices (juce::AudioBuffer<float>& buffer) noexcept;
    void handleMidiMessage (const juce::MidiMessage& message) noexcept;
    void handleMidi (const juce::MidiBuffer& midi) noexcept;
    void panicOndrelisVoices() noexcept;
    void syncLegacyEngineFromSound() noexcept;
    void clearMidiControllerState() noexcept;
    void publishEnvelopeTelemetry() noexcept;
    void publishLfoPhaseTelemetry() noexcept;
    void publishMatrixSourceTelemetry() noexcept;

    //==========================================================================
    // Editor telemetry (voice/Telemetry.cpp) and the knob rings' modulation
    // amounts (voice/modulation/ModulationQueries.cpp). Message thread; each call copies
    // the values the last completed block published.
    EnvelopeTelemetrySnapshot getEnvelopeTelemetrySnapshot() const noexcept;
    LfoPhaseSnapshot getLfoPhaseSnapshot() const noexcept;
    MatrixSourceSnapshot getMatrixSourceSnapshot() const noexcept;
    // The summed visible matrix modulation of one parameter, -0.85..0.85; 0
    // for an identifier that names no parameter.
    float getMatrixModulationAmountForParameter (const juce::String& parameterId) const;
    // The same plus the built-in filter-envelope and LFO 3 movement of the
    // cutoff, for the knob's indicator.
    float getModulationLedAmountForParameter (const juce::String& parameterId) const;

    //==========================================================================
    // Deterministic randomness (voice/modulation/DeterministicRandom.cpp): the five seeded
    // generators, and the noise colours drawn from the noise generator.
    void resetDeterministicRandomState (juce::int64 seed) noexcept;
    float getNextWhiteNoiseSample() noexcept;
    float getNextPinkNoiseSample() noexcept;
    float getNextLegacyNoiseSample() noexcept;
    void updateLegacyNoiseFilter() noexcept;
    const ondrelis::DeterministicRandomState& getDeterministicRandomState() const noexcept { return randomState; }

    //==========================================================================
    // Modulation sources (voice/modulation/ModulationSources.cpp, voice/modulation/MacroFrame.cpp):
    // LFO 1..3, RND 1..3, Resonance Drift and Slow Motion, whose current values
    // sit in `modulationSourceValues`, and the macro frame built from the sound.
    // Each LFO call advances that LFO by one sample and returns its smoothed
    // output before depth, with the shape taken from the current sound.
    float getNextLfoSample (float rate, float phase, float smooth, float bend, float bias) noexcept;
    float getNextLfo2Sample (float rate, float phase, float smooth, float bend, float bias) noexcept;
    float getNextLfo3Sample (float rate, float phase, float smooth, float bend, float bias) noexcept;
    // Keeps the sources running through a span in which no voice sounds.
    void advanceIdleModulationSources (int numSamples) noexcept;
    // Prepare and release: the LFOs' smoothed outputs back to 0.
    void clearLfoOutputs() noexcept;
    // Panic: the LFOs and the drift start again from phase 0.
    void restartModulationSourcePhases() noexcept;
    ondrelis::MacroFrame buildMacroFrame() const noexcept;
    const std::array<float, 8>& getModulationSourceValues() const noexcept { return modulationSourceValues; }
    const ondrelis::ModulationSourceState& getModulationSourceState() const noexcept { return modulationState; }

    //==========================================================================
    // Modulation matrix tables (voice/modulation/MatrixNames.cpp); indices are clamped to
    // the tables, so any stored or host-supplied number gives a valid entry.
    static juce::String getMatrixSourceName (int index);
    static juce::String getMatrixTargetName (int index);
    static juce::String getMatrixTargetParameterID (int index);
    static juce::StringArray getMatrixSourceNames();
    static juce::StringArray getMatrixTargetNames();

    //==========================================================================
    // Effects chain (effects/)
    void processOndrelisEffects (juce::AudioBuffer<float>& buffer, float blockPeak) noexcept;
    void prepareEnsembleBuffers (int samplesPerBlock);
    void prepareDimensionBuffers (int samplesPerBlock);
    void prepareDelayBuffers (int samplesPerBlock); // the reverb pre-stage pair
    void resetGlassGlowEngine() noexcept;
    void panicOndrelisEffects() noexcept; // the effect part of panicOndrelisVoices

    //==========================================================================
    // Presets (presets/)
    void loadPresetFavouritesFromDisk();
    void reloadUserPresetsFromDisk();
    void ensureFactoryPresetsBuilt() const;
    void applyPresetData (const PresetData& preset);

    // The stored form of a sound (presets/files/PresetValueTree.cpp). Neither touches
    // the processor.
    juce::ValueTree presetDataToValueTree (const PresetData& preset) const;
    PresetData valueTreeToPresetData (const juce::ValueTree& tree) const;

    // The sound as the parameters describe it now, with the current preset's
    // name, category and seed (presets/CaptureSound.cpp). Safe on the message
    // thread while the audio thread runs.
    PresetData captureCurrentPresetData() const;

    //==========================================================================
    // Preset lists (presets/PresetLists.cpp). One index space: the factory
    // presets, then the user presets; -1 for a sound in no list. Message thread
    // only. Every query but the four plain getters builds the factory list first.
    int getBuiltInFactoryPresetCount() const;
    int getNumFactoryPresets() const;
    int getCurrentFactoryPresetIndex() const noexcept { return currentFactoryPresetIndex; }
    PresetData getPresetData (int index) const;
    int findFactoryPresetIndex (const juce::String& category, const juce::String& name) const;
    void loadFactoryPreset (int index);
    void resetToDefaultState();
    void loadNextFactoryPreset (int delta);
    juce::String getCurrentPresetName() const { return currentPresetName; }
    juce::String getCurrentPresetCategory() const { return currentPresetCategory; }
    bool isCurrentPresetFactory() const noexcept { return currentPresetIsFactory; }
    juce::StringArray getFactoryCategories() const;
    juce::StringArray getFactoryPresetNames (const juce::String& category) const;
    // Changes whenever either preset list or the favourites change, so a
    // browser can keep its rows while it stays the same.
    std::uint64_t getPresetListsRevision() const;

    //==========================================================================
    // User preset files (presets/files/UserPresets.cpp). One file per preset in the
    // user's preset folder; the folder is scanned once, at construction. Saving
    // and loading add the preset to the user list (or replace the entry of that
    // name) and make it current. Message thread only.
    juce::File getUserPresetDirectory() const; // created when missing
    bool saveCurrentPresetToFile (const juce::File& targetFile, const juce::String& name, const juce::String& category);
    bool loadUserPresetFromFile (const juce::File& file);
    // Where a preset of this name goes in the preset folder: the name made into
    // a legal file name that cannot leave the folder (presetFileStem), plus
    // ".adpreset", numbered when another preset's file has that name already.
    // A name with nothing usable left gives the instrument's default preset
    // file name.
    juce::File getUserPresetFileForName (const juce::String& name) const;

    //==========================================================================
    // Favourites (presets/files/Favourites.cpp): "F:" or "U:" and the preset name,
    // kept in presetFavourites and mirrored in the preset folder's
    // "Favourites.txt". Message thread only.
    juce::String makePresetFavouriteId (const juce::String& name, bool isFactory) const;
    bool isPresetFavourite (const juce::String& name, bool isFactory) const;
    bool isCurrentPresetFavourite() const;
    bool toggleCurrentPresetFavourite();
    juce::File getPresetFavouritesFile() const;
    void savePresetFavouritesToDisk() const;
    // Other instances change the favourites file too: when it is no longer the
    // version this instance last read or wrote, its ids replace the list.
    // True when the list was read again.
    bool reloadPresetFavouritesIfChanged();

    //==========================================================================
    // Generated sounds (presets/generators/SoundGenerators.cpp). Both return a new record
    // without applying it, named with the shared generated-sound counter, which
    // they advance; applied, a generated sound belongs to no preset list.
    // INSPIRE: a new sound from one of eight archetypes with a fresh seed.
    PresetData createRandomOndrelisPreset();
    // EVOLVE: a relative of the sound the parameters hold now.
    PresetData evolveCurrentOndrelisPreset();

    //==========================================================================
    // Read-only views used by the editor and the tests.
    double getCurrentSampleRate() const noexcept { return currentSampleRate; }
    const PresetData& getCurrentSound() const noexcept { return currentSound; }
    juce::int64 getSoundSeed() const noexcept { return soundSeed.load(); }
    float getOutputGain() const noexcept { return outputGain; }
    int getActivePerformanceMode() const noexcept { return activePerformanceMode; }
    const juce::AudioBuffer<float>& getFxScratchBuffer() const noexcept { return fxScratchBuffer; }
    const OndrelisVoice& getVoice (int slot) const noexcept { return voices[static_cast<size_t> (slot)]; }
    const ondrelis::MidiControllerState& getMidiControllerState() const noexcept { return midiState; }

    // Members in the order the constructor initialises them.
    juce::AudioProcessorValueTreeState parameterState;

private:
    //==========================================================================
    // Render loop (voice/RenderLoop.cpp, voice/VoiceSignalPath.cpp,
    // voice/VoiceLayerBus.cpp, voice/layers/ResonatorLayer.cpp, voice/layers/SoundLayers.cpp; the layers
    // themselves in voice/layers/MorphLayers.cpp and voice/layers/AuraGlowLayers.cpp)
    ondrelis::MotionSourceSettings evaluateMotionRouteSettings (const ondrelis::RenderFrame& frame) const noexcept;
    void renderVoiceSamples (const ondrelis::RenderFrame& frame, const ondrelis::SampleControls& controls,
                             ondrelis::MatrixSourceValues& sources, ondrelis::StereoSample& sum, bool& audible) noexcept;
    bool beginVoiceSample (OndrelisVoice& voice, const ondrelis::VoicePathContext& context, ondrelis::VoiceModulation& modulation,
                           ondrelis::MatrixSourceValues& sources, ondrelis::VoiceSourceParts& parts) noexcept;
    void finishVoiceSources (OndrelisVoice& voice, const ondrelis::VoicePathContext& context,
                             const ondrelis::VoiceModulation& modulation, ondrelis::VoiceSourceParts& parts,
                             const float* engineSines) noexcept;
    void renderResonatorBatch (const ondrelis::VoiceBatch& batch, const bool* sounding, const ondrelis::SampleControls& controls,
                               const ondrelis::MacroFrame& macros, int activeVoices, float* outputs) noexcept;
    void beginVoiceLayerBus (OndrelisVoice& voice, const ondrelis::RenderFrame& frame, const ondrelis::SampleControls& controls,
                             const ondrelis::VoiceModulation& m, ondrelis::LayerBusWork& work) noexcept;
    float finishVoiceLayerBus (OndrelisVoice& voice, const ondrelis::RenderFrame& frame, const ondrelis::SampleControls& controls,
                               const ondrelis::VoiceModulation& m, const ondrelis::LayerBusWork& work,
                               const float* auraWaves, const float* layerSines) noexcept;
    // The glow, the morph core and the morph air take their slow sines from
    // the caller (see LayerBusWork).
    float renderHiddenHarmonicGlow (OndrelisVoice&, float c0, float c1, float c2, float c3, float c4, float c5, float c6,
                                    float swaySine) noexcept;
    float renderAirTextureLayer (OndrelisVoice&, float c0, float c1, float c2, float c3, float c4, float c5, float c6) noexcept;
    float renderMorphWavetableCore (OndrelisVoice&, const ondrelis::MacroFrame&, float modulation, float wanderSine) noexcept;
    float renderMorphGranularLayer (OndrelisVoice&, const ondrelis::MacroFrame&, float modulation) noexcept;
    float renderMorphTextureLayer (OndrelisVoice&, const ondrelis::MacroFrame&, float modulation, float swaySine) noexcept;
    float renderMorphAirLayer (OndrelisVoice&, const ondrelis::MacroFrame&, float modulation, float swaySine) noexcept;
    // One oscillator of a voice on its own (voice/layers/UnisonOscillator.cpp).
    float renderLegacyCoreOscillator (OndrelisVoice&, bool second, float, float, float harmonics, float shape,
                                      float drive, float pwmMod) noexcept;
    float renderCoreOndrelisOscillator (OndrelisVoice&, bool second, float, float, const ondrelis::MacroFrame& macros,
                                        float pwmMod) noexcept;
    // Panic: glint, output slew memory and core gain start afresh.
    void resetRenderLoopState() noexcept;
    // Prepare and release: the output slew memory back to 0.
    void clearRenderLoopOutput() noexcept;

    // Voice allocation and MIDI (voice/VoiceAllocation.cpp, voice/MidiHandling.cpp)
    void startOndrelisVoice (int note, int channel, float velocity) noexcept;
    void releaseOndrelisVoice (int note, int channel, bool sustainHeld) noexcept;
    void releaseDeferredVoicesForChannel (int channel) noexcept;
    void handleMidiController (int channel, int controller, int value) noexcept;
    void updateVoicePhaseDelta (OndrelisVoice& voice) noexcept;

    int evolveCounter = 1;
    int currentFactoryPresetIndex = -1;
    bool currentPresetIsFactory = true;
    juce::String currentPresetName { "Resonant Origin" };
    juce::String currentPresetCategory { "All Sounds" };
    double currentSampleRate = 44100.0;
    PresetData currentSound;
    int activePerformanceMode = 1;
    int engineModulationBypass = 0;
    float outputGain = 1.0f;
    std::atomic<bool> soundChanged { false };
    std::atomic<bool> panicRequested { false };
    std::atomic<juce::int64> soundSeed { 1 };
    mutable std::vector<PresetData> factoryPresets; // built on first use, then never changed
    std::vector<PresetData> userPresets;
    juce::StringArray presetFavourites;
    // Hash look-ups over the three lists above; every change of them tells it.
    mutable ondrelis::PresetLookup presetLookup;
    // The favourites file as this instance last read or wrote it.
    mutable ondrelis::FileVersion favouritesFileVersion;
    // A hash of the favourites file's bytes as this instance last read or
    // wrote them, while the list holds every id of that file (none past those
    // read): a file found the same needs no reading into the list again.
    mutable std::optional<std::size_t> favouritesFileContentHash;
    // This instance's favourite changes that the file does not hold yet (its
    // lock was busy or the write failed), in order: id and its new mark.
    std::vector<std::pair<juce::String, bool>> pendingFavouriteChanges;
    std::array<OndrelisVoice, numVoiceSlots> voices;
    ondrelis::TelemetryState telemetry;
    std::array<float, 8> modulationSourceValues {};
    ondrelis::MidiControllerState midiState;
    juce::Random voiceRandom;
    float smoothedCoreGain = 0.78f;
    juce::dsp::Chorus<float> fxChorus;
    ondrelis::EffectStageState fxState;
    std::array<juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>, 2> fxDelayLines {
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> (192000),
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> (192000)
    };
    juce::dsp::StateVariableTPTFilter<float> noiseFilter;
    juce::Reverb fxReverb;
    juce::Reverb::Parameters fxReverbParameters;
    juce::AudioBuffer<float> fxScratchBuffer;
    ondrelis::ModulationSourceState modulationState;
    ondrelis::DeterministicRandomState randomState;
    int effectiveUnisonCount = 4;
    ondrelis::GlintState glint;
    std::array<float, 2> lastOutput {};
    // Per voice slot: the resonator's blended profiles while their inputs hold.
    std::array<ondrelis::ResonatorBlendCache, numVoiceSlots> resonatorBlends {};
    std::uint64_t renderCallCount = 0;
    std::array<ondrelis::LadderShapeMemo, numVoiceSlots> ladderMemos {};
    // Per voice slot: what the matrix does to the voice on the current sample,
    // kept from the voice's first render step to its last.
    std::array<ondrelis::VoiceModulation, numVoiceSlots> voiceModulations {};
    // Per place in the sample's batch of voices: its sources between the two
    // parts of their render (kept here rather than made on every sample).
    std::array<ondrelis::VoiceSourceParts, numVoiceSlots> voiceSourceParts {};
    // Per voice slot: the morph harmonic layer's partial weights for its last tilt.
    std::array<ondrelis::MorphHarmonicWeights, numVoiceSlots> morphHarmonicWeights {};
    // Sound layers left out of the mix (`SoundLayerBit`s); 0 in normal use. A
    // listening comparison sets it to hear a voice without a layer.
    std::uint32_t mutedSoundLayers = 0;
    ondrelis::PitchBendFactors pitchBend;
    // Taken once the value-tree state exists, so the per-block refresh reads the
    // parameters without looking them up by name.
    const ondrelis::ParameterValuePointers parameterValues { ondrelis::bindParameterValues (parameterState) };

    void processEffectChain (float* left, float* right, int numSamples, float blockPeak, bool stepsChorusBlend) noexcept;

    // User presets (presets/files/UserPresets.cpp): replaces the entry of the same
    // name or appends, returning its place j in the user list; then makes
    // entry j the current sound.
    int storeUserPreset (const PresetData& preset);
    // The look-ups over the preset lists and favourites, brought up to date.
    const ondrelis::PresetLookup& getPresetLookup() const;
    void makeUserPresetCurrent (int userIndex);

    // Favourites (presets/files/Favourites.cpp): one id marked or not in the
    // list and its look-up; the pending changes written to the file under its
    // lock (kept when the lock stays busy, written at close even without it),
    // on top of the file read again; the file written as the list is, followed
    // by the file's lines past the ids an instance reads.
    void setPresetFavourite (const juce::String& id, bool isFavourite);
    void writePendingPresetFavourites();
    void writePendingPresetFavouritesAtClose();
    bool mergePresetFavouritesWithFile();
    int favouriteIdsToRead() const noexcept;
    bool writePresetFavouritesFile (const std::string& linesBeyond) const;
    juce::File getPresetFavouritesLockFile() const;

    // Host state (processor/HostState.cpp): checks a restored preset index
    // against today's lists, looks the name up again and settles the seed.
    void reconcileRestoredPreset (bool legacy, bool hasStoredSound, juce::int64& seed);

    friend struct quorin::test::ProcessorTestAccess;
    friend struct quorin::test::EffectsProbe;
    friend struct quorin::test::EngineProbe;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OndrelisQuorinXAudioProcessor)
};
