/*
 * Builds the effects page: six module panels, each with an on/off toggle and a run of knobs bound
 * to processor parameters through parallel tables. The knob table, getKnobs and each
 * ModuleLayout's firstKnob/knobCount share one order, so index k names the same knob, parameter
 * and module everywhere. The toggle table follows module order. resized computes moduleBounds and
 * places the controls, and paint draws the backdrop and panels into a cached image. A
 * ticker-driven timerCallback refreshes the performance-mode restrictions and the modulation
 * display while the page is on screen.
 */
#include "editor/pages/FxPage.h"

#include "editor/PageRoutines.h"
#include "processor/PluginProcessor.h"

namespace ondrelis::editor
{
namespace
{
// Entry k must be the parameter of getKnobs()[k]. The module runs are 0-3, 4-8, 9-14, 15-18, 19-23
// and 24-31, covering all 32 entries.
const std::array<const char*, FxPage::numKnobs> knobParameterIds {
    "chorusAmount",    "chorusRate",      "chorusDepth",     "chorusMix",                            // chorus
    "ensembleAmount",  "ensembleRate",    "ensembleDepth",   "ensembleSpread",  "ensembleMix",       // ensemble
    "dimensionAmount", "dimensionRate",   "dimensionDepth",  "dimensionSpread", "dimensionTone",
    "dimensionMix",                                                                                  // dimension
    "delayType",       "delayTime",       "delayFeedback",   "delayMix",                             // delay
    "reverbType",      "reverbAmount",    "reverbSize",      "reverbDamp",      "reverbMix",         // reverb
    "sparkleAmount",   "sparkleColor",    "sparkleMotion",   "sparkleMix",
    "glowAmount",      "glowWarmth",      "glowBloom",       "glowMix",                              // glass and glow
};

// Indexed like modules: toggle t binds to parameter t.
const char* const toggleParameterIds[FxPage::numToggles] = {
    "chorus", "ensemble", "dimension", "delayEnabled", "reverb", "sparkleGlowEnabled"
};

// One effect module: its knobs (a run of the knob table), how many of them stand in the upper
// row, its toggle and its panel.
struct ModuleLayout
{
    // Index of the module's first knob in the knob table.
    int firstKnob;
    int knobCount;
    // Knobs in the upper row; the remaining knobCount - upperRowKnobs go in the lower row.
    int upperRowKnobs;
    const char* toggleText;
    int toggleWidth;
    const char* title;
    const char* subtitle;
    // RGB of the panel accent, turned into a colour at paint time.
    juce::uint8 accent[3];
};

// Each firstKnob equals the previous module's firstKnob + knobCount, so the runs tile the knob
// table with no gaps or overlaps.
const ModuleLayout modules[FxPage::numModules] = {
    { 0, 4, 2, "CHORUS", 112, "CHORUS", "CLASSIC MODULATION", { 236, 160, 86 } },
    { 4, 5, 3, "ENSEMBLE", 112, "ENSEMBLE", "RICH MULTI-VOICE WIDTH", { 217, 148, 79 } },
    { 9, 6, 3, "DIMENSION", 112, "DIMENSION", "MICRO-DELAY WIDTH ENGINE", { 236, 160, 86 } },
    { 15, 4, 2, "DELAY", 112, "DELAY", "ECHO AND FEEDBACK SPACE", { 230, 173, 113 } },
    { 19, 5, 3, "REVERB", 112, "REVERB", "BODY SPACE DESIGN", { 226, 153, 82 } },
    { 24, 8, 4, "GLASS/GLOW", 132, "GLASS & GLOW", "RESONANT BRIGHTNESS ENGINE", { 235, 194, 124 } },
};

// The reverb's position in modules; reverbTypeKnobIndex is that module's firstKnob, its Type knob.
constexpr int reverbModule = 4;
constexpr int reverbTypeKnobIndex = 19;

// Splits a knob row into equal widths with gaps of 4; the last knob takes what remains.
void layOutKnobRow (juce::Rectangle<int> row, PageKnob* const* knobs, int count)
{
    if (count <= 0)
        return;
    // count must be at least 1, since the width divides by it. Example: a row 201 wide with 3
    // knobs gives width (201 - 8) / 3 = 64. The first two knobs get 64 each and the last gets 201
    // - 136 = 65, absorbing the rounding.
    const int width = juce::jmax (0, row.getWidth() - 4 * (count - 1)) / count;
    for (int k = 0; k < count - 1; ++k)
    {
        knobs[k]->setBounds (row.removeFromLeft (width));
        row.removeFromLeft (4);
    }
    knobs[count - 1]->setBounds (row);
}

} // namespace

FxPage::FxPage (OndrelisQuorinXAudioProcessor& p)
    : processor (p)
{
    // A non-opaque component lets the parent's backdrop show around the rounded panels.
    setOpaque (false);

    auto toggles = getToggles();
    // Toggles and modules share one order, so toggle m takes module m's text.
    for (int m = 0; m < numModules; ++m)
        configureToggleButton (*toggles[static_cast<size_t> (m)], modules[m].toggleText);

    auto knobs = getKnobs();
    for (auto* knob : knobs)
    {
        knob->setCompactLayout (true);
        addAndMakeVisible (*knob);
    }
    for (auto* toggle : toggles)
        addAndMakeVisible (*toggle);

    auto& state = processor.parameterState;
    // Knob k binds to knobParameterIds[k], so reordering either table alone breaks the pairing.
    for (size_t k = 0; k < knobs.size(); ++k)
        attachKnob (state, sliderAttachments, knobParameterIds[k], *knobs[k]);
    for (int t = 0; t < numToggles; ++t)
        attachButton (state, buttonAttachments, toggleParameterIds[t], *toggles[static_cast<size_t> (t)]);

    // visibilityChanged repeats this call, so the ticker follows each change of the page's
    // visibility.
    ticker.follow();
}

FxPage::~FxPage()
{
    // The timer stops first so no tick runs while the attachments and controls are being torn
    // down.
    ticker.stop();
    buttonAttachments.clear();
    sliderAttachments.clear();
    // Clears the toggles' look-and-feel before they are destroyed.
    for (auto* toggle : getToggles())
        toggle->setLookAndFeel (nullptr);
}

std::array<PageKnob*, FxPage::numKnobs> FxPage::getKnobs()
{
    // This order defines the knob indices used by knobParameterIds and modules.
    return { &chorusAmountKnob,    &chorusRateKnob,    &chorusDepthKnob,    &chorusMixKnob,
             &ensembleAmountKnob,  &ensembleRateKnob,  &ensembleDepthKnob,  &ensembleSpreadKnob,
             &ensembleMixKnob,     &dimensionAmountKnob, &dimensionRateKnob, &dimensionDepthKnob,
             &dimensionSpreadKnob, &dimensionToneKnob, &dimensionMixKnob,   &delayTypeKnob,
             &delayTimeKnob,       &delayFeedbackKnob, &delayMixKnob,       &reverbTypeKnob,
             &reverbAmountKnob,    &reverbSizeKnob,    &reverbDampKnob,     &reverbMixKnob,
             &sparkleAmountKnob,   &sparkleColorKnob,  &sparkleMotionKnob,  &sparkleMixKnob,
             &glowAmountKnob,      &glowWarmthKnob,    &glowBloomKnob,      &glowMixKnob };
}

const std::array<const char*, FxPage::numKnobs>& FxPage::getKnobParameterIds()
{
    return knobParameterIds;
}

std::array<juce::TextButton*, FxPage::numToggles> FxPage::getToggles()
{
    return { &chorusToggle, &ensembleToggle, &dimensionToggle, &delayToggle, &reverbToggle, &glassGlowToggle };
}

void FxPage::resized()
{
    // The cached panel image depends on the module bounds, so any resize forces a redraw on the
    // next paint.
    staticPicture.markStale();

    auto area = getLocalBounds().reduced (18);
    // Example: 400 px of height after the 18-px inset gives an upper row of 195, a 10-px gap and a
    // lower row of 195.
    const auto upperRow = area.removeFromTop ((area.getHeight() - 10) / 2);
    area.removeFromTop (10);
    const auto lowerRow = area;

    const auto splitRow = [this] (juce::Rectangle<int> row, int firstModule) {
        // Three columns with two 10-px gaps; the third takes the remainder so no rounding strip is
        // lost. Modules 0-2 fill the upper row and 3-5 the lower.
        const int columnWidth = (row.getWidth() - 20) / 3;
        moduleBounds[static_cast<size_t> (firstModule)] = row.removeFromLeft (columnWidth);
        row.removeFromLeft (10);
        moduleBounds[static_cast<size_t> (firstModule + 1)] = row.removeFromLeft (columnWidth);
        row.removeFromLeft (10);
        moduleBounds[static_cast<size_t> (firstModule + 2)] = row;
    };
    splitRow (upperRow, 0);
    splitRow (lowerRow, 3);

    auto knobs = getKnobs();
    auto toggles = getToggles();
    for (int m = 0; m < numModules; ++m)
    {
        const auto& module = modules[m];
        // Margins of 12 px at the sides and 34 px at top and bottom leave room for the header that
        // drawModule draws.
        auto inner = moduleBounds[static_cast<size_t> (m)].reduced (12, 34);
        // The toggle is right-aligned in a 26-px band: 132 px wide for glass and glow, 112 px for
        // the others.
        toggles[static_cast<size_t> (m)]->setBounds (inner.removeFromTop (26).removeFromRight (module.toggleWidth));
        inner.removeFromTop (4);
        // The knob area is halved around a 4-px gap, and the lower row takes whatever remains.
        const auto upperKnobs = inner.removeFromTop ((inner.getHeight() - 4) / 2);
        inner.removeFromTop (4);

        // Points at the module's run in the knob array, so layOutKnobRow can index from 0.
        auto* moduleKnobs = knobs.data() + module.firstKnob;
        layOutKnobRow (upperKnobs, moduleKnobs, module.upperRowKnobs);
        layOutKnobRow (inner, moduleKnobs + module.upperRowKnobs, module.knobCount - module.upperRowKnobs);
    }
}

void FxPage::paint (juce::Graphics& g)
{
    // The panels never move: drawn once into the kept image.
    staticPicture.draw (g, getLocalBounds(), [this] (juce::Graphics& layer) {
        // Runs only when the cached image is stale, which resized ensures after each layout
        // change.
        paintPageBackdrop (layer, *this);
        for (int m = 0; m < numModules; ++m)
        {
            const auto& module = modules[m];
            drawModule (layer, moduleBounds[static_cast<size_t> (m)], module.title, module.subtitle,
                        juce::Colour (module.accent[0], module.accent[1], module.accent[2]));
        }
    });
}

// The Fx page's own panel: a fainter outline and a brighter inner line than the other pages', a
// larger title, the subtitle in the header's right half, and no rule under the header.
void FxPage::drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                         const juce::String& subtitle, juce::Colour accent) const
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;

    // Half-pixel offsets put 1-px strokes on pixel centres, so outlines stay crisp.
    const juce::Rectangle<float> r (static_cast<float> (area.getX()) + 0.5f, static_cast<float> (area.getY()) + 0.5f,
                                    static_cast<float> (juce::jmax (0, area.getWidth() - 1)),
                                    static_cast<float> (juce::jmax (0, area.getHeight() - 1)));

    g.setColour (juce::Colours::black.withAlpha (0.30f));
    // The shadow is drawn 3 px lower before the body fills over it.
    g.fillRoundedRectangle (r.translated (0.0f, 3.0f), 12.0f);

    juce::ColourGradient body (accent.withAlpha (0.10f), r.getTopLeft(), juce::Colour (19, 14, 11).withAlpha (0.94f),
                               r.getBottomRight(), false);
    body.addColour (0.42, juce::Colour (23, 18, 13).withAlpha (0.90f));
    body.addColour (0.78, juce::Colour (20, 15, 12).withAlpha (0.94f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, 12.0f);

    g.setColour (accent.withAlpha (0.26f));
    // The outline sits half a pixel further in. The white inner line below sits 2 px in, with a
    // smaller radius so it follows the corner.
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (0.0f, r.getWidth() - 1.0f),
                            juce::jmax (0.0f, r.getHeight() - 1.0f), 12.0f, 1.0f);

    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawRoundedRectangle (r.getX() + 2.0f, r.getY() + 2.0f, juce::jmax (0.0f, r.getWidth() - 4.0f),
                            juce::jmax (0.0f, r.getHeight() - 4.0f), 10.5f, 1.0f);

    auto header = headerBoundsOf (area);
    g.setFont (juce::Font (12.6f));
    g.setColour (accent.brighter (0.12f).withAlpha (0.92f));
    g.drawFittedText (title, header, juce::Justification::centredLeft, 1);

    g.setFont (juce::Font (10.0f));
    g.setColour (juce::Colours::white.withAlpha (0.58f));
    // The subtitle takes the header's right half, capped at 250 px. The title was drawn across the
    // full header, so a long title can run under the subtitle.
    g.drawFittedText (subtitle, header.removeFromRight (juce::jmin (header.getWidth() / 2, 250)),
                      juce::Justification::centredRight, 1);
}

juce::Rectangle<int> FxPage::headerBoundsOf (juce::Rectangle<int> module)
{
    // Example: a module at (0, 0, 300, 200) gives a header of (14, 8, 272, 20).
    return module.reduced (14, 8).removeFromTop (20);
}

void FxPage::updatePerformanceModeRestrictions()
{
    auto& state = processor.parameterState;
    // Defaults used when neither performance parameter exists: mode 1, so nothing is restricted.
    int mode = 1;
    bool saver = false;
    bool reverbTypeEnabled = true;

    if (const auto* performanceMode = state.getRawParameterValue ("performanceMode"))
    {
        // mode is clamped to 0..3, but saver and reverbTypeEnabled use the raw value: 2 or more is
        // a saver mode, and 3 or more locks the reverb type.
        const int m = juce::roundToInt (performanceMode->load());
        mode = juce::jlimit (0, 3, m);
        saver = m > 1;
        reverbTypeEnabled = m < 3;
    }
    else if (const auto* cpuSaver = state.getRawParameterValue ("cpuSaver"); cpuSaver != nullptr && cpuSaver->load() >= 0.5f)
    {
        mode = 2;
        saver = true;
    }

    auto knobs = getKnobs();
    auto toggles = getToggles();
    for (int m = 0; m < numModules; ++m)
    {
        const auto& module = modules[m];
        const bool reverb = m == reverbModule;
        // Example: mode 2 disables the five non-reverb modules at alpha 0.3 and leaves the reverb
        // enabled at full alpha. Mode 3 does the same, and also dims the reverb to 0.68 and
        // disables its Type knob at 0.3. Modes 0 and 1 leave everything enabled at full alpha.
        const float moduleAlpha = reverb ? (mode == 3 ? 0.68f : 1.0f) : (saver ? 0.3f : 1.0f);
        const bool moduleEnabled = reverb || mode < 2;

        setRestriction (*toggles[static_cast<size_t> (m)], moduleEnabled, moduleAlpha);
        for (int k = module.firstKnob; k < module.firstKnob + module.knobCount; ++k)
        {
            // In "Ultra Saver" the engine fixes the reverb's type, so only its Type knob is locked.
            if (k == reverbTypeKnobIndex)
                setRestriction (*knobs[static_cast<size_t> (k)], reverbTypeEnabled, mode == 3 ? 0.3f : 1.0f);
            else
                setRestriction (*knobs[static_cast<size_t> (k)], moduleEnabled, moduleAlpha);
        }
    }
}

void FxPage::timerCallback()
{
    // Hidden pages do no work here; the editor calls updatePerformanceModeRestrictions directly
    // for them.
    if (! isShownOnScreen (*this))
        return;

    updatePerformanceModeRestrictions();

    auto knobs = getKnobs();
    // Knob k shows the modulation of its own parameter, through the same index pairing as the
    // attachments.
    for (size_t k = 0; k < knobs.size(); ++k)
        showModulation (processor, *knobs[k], knobParameterIds[k]);
}

void FxPage::visibilityChanged()
{
    ticker.follow();
}
} // namespace ondrelis::editor
