#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/LayerImage.h"
#include "voice/TelemetrySnapshots.h"

#include <array>
#include <vector>

class OndrelisQuorinXAudioProcessor;

namespace ondrelis::editor
{
// An interactive four-stage envelope: attack, decay, sustain level, release.
// Each time segment takes a share of the width that grows with the logarithm
// of its duration (the sustain segment has a fixed share), so short plucks and
// long swells both stay readable. Dragging a handle or a curve solves that
// share backwards so the dragged boundary lands under the mouse. Dots show
// where the sounding voices are on the drawn curve.
//
// The graph has no timer: its page's tick calls refresh(), which repaints only what moved. The
// frame, grid, curve and handles are kept in an image until the parameters, the hover or the drag
// change them; the live dots are drawn over it.
class EnvelopeGraph final : public juce::Component
{
public:
    // Which voice envelope the live dots follow.
    enum class Source
    {
        Amp = 0,
        Filter = 1,
        Resonance = 2
    };

    // What the mouse is over or dragging.
    enum class DragTarget
    {
        None = 0,
        Attack = 1,
        Decay = 2,
        Sustain = 3,
        Release = 4
    };

    // Everything the painting and the hit test need, in local coordinates.
    struct GraphGeometry
    {
        juce::Rectangle<float> bounds;
        juce::Rectangle<float> plot;
        juce::Rectangle<float> labelArea;
        float attackTime = 0.0f;
        float decayTime = 0.0f;
        float sustainLevel = 0.0f;
        float releaseTime = 0.0f;
        float startX = 0.0f;
        float attackX = 0.0f;
        float decayX = 0.0f;
        float releaseX = 0.0f;
        float endX = 0.0f;
        float bottom = 0.0f;
        float top = 0.0f;
        float sustainY = 0.0f;
        juce::Point<float> start, attackControl1, attackControl2, peak;
        juce::Point<float> decayControl1, decayControl2, decayEnd;
        juce::Point<float> sustainEnd;
        juce::Point<float> releaseControl1, releaseControl2, releaseEnd;
    };

    // The values an envelope shows when its parameter does not exist.
    static constexpr float fallbackAttack = 0.25f;
    static constexpr float fallbackDecay = 0.6f;
    static constexpr float fallbackSustain = 0.7f;
    static constexpr float fallbackRelease = 1.8f;

    EnvelopeGraph (OndrelisQuorinXAudioProcessor& processor, const juce::String& title, juce::Colour colour,
                   Source source, const char* attackParameterId, const char* decayParameterId,
                   const char* sustainParameterId, const char* releaseParameterId);
    ~EnvelopeGraph() override;

    void mouseMove (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    // The page's tick: repaints the whole graph when its curve moved (a parameter changed), else
    // only the places of the live dots that moved; nothing when nothing moved.
    void refresh();

    // Share weight of a segment lasting t seconds, and its inverse for t >= 0.
    static float timeWeight (float seconds) noexcept;
    static float secondsFromTimeWeight (float weight) noexcept;

    static juce::Point<float> cubicPoint (juce::Point<float> p0, juce::Point<float> p1, juce::Point<float> p2,
                                          juce::Point<float> p3, float t) noexcept;

    GraphGeometry createGeometry() const;
    DragTarget findDragTarget (juce::Point<float> position, const GraphGeometry& geometry) const;

    // Where a sounding voice sits on the drawn curve; slot spreads held voices
    // along the sustain segment.
    static juce::Point<float> liveDotPosition (const GraphGeometry& geometry, const ondrelis::VoiceTelemetry& voice,
                                               int slot) noexcept;

    DragTarget getHoverTarget() const noexcept { return hoverTarget; }
    DragTarget getDragTarget() const noexcept { return dragTarget; }

private:
    float getParameterValue (const char* parameterId, float fallback) const;
    juce::RangedAudioParameter* getParameterForTarget (DragTarget target) const;
    void updateCursorForTarget (DragTarget target);
    void updateDraggedParameter (juce::Point<float> position);
    // A sounding voice's dot: where it sits, its hue and how bright it is.
    struct LiveDot
    {
        juce::Point<float> point;
        float hue = 0.0f;
        float intensity = 0.0f;

        bool operator== (const LiveDot& other) const noexcept
        {
            return point == other.point && hue == other.hue && intensity == other.intensity;
        }
    };

    // The parameter values the curve is drawn from, with the handle states.
    std::array<float, 6> readCurveInputs() const;
    std::vector<LiveDot> findLiveDots (const GraphGeometry& geometry) const;
    void paintStaticPicture (juce::Graphics& g, const GraphGeometry& geometry) const;
    static void paintLiveDot (juce::Graphics& g, const LiveDot& dot);

    // A second touch while a drag is open belongs to another input source; its
    // press, moves and release are all ignored so it cannot steal the drag.
    bool isFromOtherSource (const juce::MouseEvent& event) const noexcept;

    OndrelisQuorinXAudioProcessor& processor;
    juce::String title;
    juce::Colour colour;
    Source source;
    const char* attackParameterId;
    const char* decayParameterId;
    const char* sustainParameterId;
    const char* releaseParameterId;
    DragTarget hoverTarget = DragTarget::None;
    DragTarget dragTarget = DragTarget::None;
    juce::RangedAudioParameter* dragParameter = nullptr;
    GraphGeometry dragStartGeometry;
    juce::Point<float> dragStartPosition;
    int dragSourceIndex = -1;

    LayerImage staticPicture;
    std::array<float, 6> staticPictureInputs {};
    std::array<float, 6> shownCurveInputs {};
    std::vector<LiveDot> shownDots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeGraph)
};
} // namespace ondrelis::editor
