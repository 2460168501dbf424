/*
 * Builds the Morph page's body knobs and body-type box from the knobSpecs table, binds them to
 * processor parameters and places them across four module panels. resized takes the panels from
 * layoutModuleGrid and puts each knob in its spec's module at its slot. A timer tick, skipped
 * while the page is not shown, shows modulation on the knobs, advances a phase clock and repaints
 * either the whole display areas or only their moving parts. paint draws the still picture around
 * the displays and then the body displays over them. The destructor stops the ticker before it
 * releases the attachments.
 */
#include "editor/pages/MorphPage.h"

#include "editor/PageRoutines.h"
#include "editor/controls/SteppedKnob.h"
#include "editor/pages/ModulePanels.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

namespace ondrelis::editor
{
using Style = PageKnob::ValueStyle;
using M = MorphPage::Module;

// In declaration order; module and slot place each knob in its module's row.
const std::array<MorphPage::KnobSpec, MorphPage::numKnobs> MorphPage::knobSpecs { {
    { "Modal Q", "quorinBodyModalQ", 0xffebc27c, Style::Percent, M::resonanceCore, 0 },
    { "Bloom", "quorinBodyBloom", 0xffe6ad71, Style::Percent, M::surface, 0 },
    { "Cavity", "quorinBodyCavity", 0xffe3b25f, Style::Percent, M::materialBlend, 4 },
    { "Shimmer", "quorinBodyShimmer", 0xffecc37c, Style::Percent, M::surface, 1 },
    { "Wood", "quorinBodyWood", 0xffe39a53, Style::Percent, M::materialBlend, 0 },
    { "Glass", "quorinBodyGlass", 0xffe7ae72, Style::Percent, M::materialBlend, 1 },
    { "Metal", "quorinBodyMetal", 0xffe9c07c, Style::Percent, M::materialBlend, 2 },
    { "Dark", "quorinBodyDark", 0xffdb9550, Style::Percent, M::materialBlend, 3 },
    { "Variant", "quorinBodyVariant", 0xffe6ad71, Style::BodyVariant, M::bodyModel, 0 },
    { "Size", "quorinBodySize", 0xffe9c07c, Style::Percent, M::bodyModel, 1 },
    { "Thick", "quorinBodyThickness", 0xffe3b25f, Style::Percent, M::bodyModel, 2 },
    { "Density", "quorinBodyDensity", 0xffe7ae72, Style::Percent, M::bodyModel, 3 },
    { "Reson", "quorinBodyResonance", 0xffebc27c, Style::Percent, M::resonanceCore, 1 },
    { "Decay", "quorinBodyDecay", 0xffe6ad71, Style::Percent, M::resonanceCore, 2 },
    { "Spread", "quorinBodySpread", 0xffe3b25f, Style::Percent, M::resonanceCore, 3 },
    { "Damp", "quorinBodyDamping", 0xffdb9550, Style::Percent, M::resonanceCore, 4 },
    { "Knock", "quorinBodyKnock", 0xffe39a53, Style::Percent, M::bodyModel, 4 },
    { "Air", "quorinBodyAir", 0xffe7ae72, Style::Percent, M::surface, 2 },
    { "Warp", "quorinBodyWarp", 0xffe9c07c, Style::Percent, M::surface, 3 },
    { "Drive", "quorinBodyDrive", 0xffe6ad71, Style::Percent, M::bodyModel, 5 },
} };

namespace
{
// The index of the "Variant" entry in knobSpecs; it must move with that entry.
constexpr size_t variantKnob = 8;

// Ring polling order: Variant .. Drive, then Modal Q .. Dark.
constexpr std::array<size_t, 20> polledKnobs { 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 1, 2, 3, 4, 5, 6, 7 };
} // namespace

// Expands to one PageKnob per spec index, in table order, so knobs[i] always matches knobSpecs[i].
template <size_t... I>
std::array<PageKnob, MorphPage::numKnobs> MorphPage::makeKnobs (std::index_sequence<I...>)
{
    return { PageKnob (knobSpecs[I].caption, juce::Colour (knobSpecs[I].colour), knobSpecs[I].style)... };
}

MorphPage::MorphPage (OndrelisQuorinXAudioProcessor& p)
    : processor (p),
      knobs (makeKnobs (std::make_index_sequence<numKnobs>()))
{
    setOpaque (true);
    for (auto& layers : displayLayers)
        layers.setBeneath (stillLayer, [this] (juce::Graphics& g) { drawStillLayer (g); });
    configureComboBox (bodyTypeBox, { "Wood", "Glass", "Metal", "Hybrid", "Hollow", "Dark Body", "Crystal" });

    for (auto& knob : knobs)
        addAndMakeVisible (knob);
    addAndMakeVisible (bodyTypeBox);

    // Attached by index, so each knob's parameter is the one its spec names.
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        attachKnob (processor.parameterState, sliderAttachments, knobSpecs[i].parameterId, knobs[i]);

        // Binding sets the range from the parameter; the Variant knob then
        // rests on seven positions, BODY 1 .. BODY 7.
        if (i == variantKnob)
            setSevenPositionRange (knobs[i].getSlider());
    }

    // The body-type box is bound to the "morphMode" parameter, whose choices are expected to line
    // up with the seven items above.
    attachComboBox (processor.parameterState, comboAttachments, "morphMode", bodyTypeBox);

    ticker.follow();
}

MorphPage::~MorphPage()
{
    // The ticker stops first so no tick runs during teardown. The attachments are then released
    // while the knobs and box they hold are still alive.
    ticker.stop();
    comboAttachments.clear();
    sliderAttachments.clear();
    bodyTypeBox.setLookAndFeel (nullptr);
}

// Gives the fallback when the parameter ID is unknown to the state.
float MorphPage::getParameterValue (const char* parameterId, float fallback) const
{
    if (const auto* raw = processor.parameterState.getRawParameterValue (parameterId))
        return raw->load();
    return fallback;
}

juce::Rectangle<int> MorphPage::getModuleArea (Module module) const noexcept
{
    switch (module)
    {
        case Module::bodyModel: return bodyModelArea;
        case Module::resonanceCore: return resonanceCoreArea;
        case Module::materialBlend: return materialBlendArea;
        case Module::surface: return surfaceArea;
    }
    // Reached only for a value outside the four enumerators; gives an empty rectangle.
    return {};
}

void MorphPage::resized()
{
    const auto grid = layoutModuleGrid (getWidth(), getHeight());
    bodyModelArea = grid.topLeft;
    resonanceCoreArea = grid.topRight;
    materialBlendArea = grid.bottomLeft;
    surfaceArea = grid.bottomRight;

    for (const auto module : { Module::bodyModel, Module::resonanceCore, Module::materialBlend, Module::surface })
    {
        const auto area = getModuleArea (module);
        const int mx = area.getX(), my = area.getY(), mw = area.getWidth(), mh = area.getHeight();
        const bool isSurface = module == Module::surface;

        // Title band 34, display band 108 and a gap of 8 come off the inner
        // height first; the knobs take what is left (the surface row a little more).
        const int a = std::max (mh - 28, 0);
        const int kh = std::min (isSurface ? 120 : 108, std::max (0, a - 34 - 108 - 8));
        const int rowTop = my + (isSurface ? 18 : 14) + a - kh;

        int kw = 0, firstX = 0;
        switch (module)
        {
            case Module::bodyModel:
            {
                // The box takes a column of up to 118 on the left and the six knobs centre in the
                // remainder. For mw 400: c = 360, r = 242, kw = (242 - 8 - 50) / 6 = 30, and the
                // row starts at mx + 148. The 50 is five 10-unit gaps between knobs.
                const int c = std::max (std::max (mw - 28, 0) - 12, 0);
                const int cs = std::min (c, 118);
                bodyTypeBox.setBounds (mx + 20 + (cs - 112) / 2, rowTop + (kh - 30) / 2, 112, 30);
                bodyTypeBox.setVisible (true);
                const int r = c - cs;
                const int gap = std::min (8, r);
                kw = std::max (0, std::min (72, (r - gap - 50) / 6));
                firstX = mx + 20 + cs + gap + (r - gap) / 2 - (6 * kw + 50) / 2;
                break;
            }
            case Module::resonanceCore:
            case Module::materialBlend:
            {
                const int r = std::max (std::max (mw - 28, 0) - 16, 0);
                // Five knobs and four 10-unit gaps centred in the panel; for mw 400, r = 356, kw =
                // 63 and the row starts at mx + 23.
                kw = std::max (0, std::min (88, (r - 40) / 5));
                firstX = mx + 22 + r / 2 - (5 * kw + 40) / 2;
                break;
            }
            case Module::surface:
            {
                const int r = std::max (std::max (mw - 28, 0) - 16, 0);
                // Four knobs with three 10-unit gaps, each up to 104 wide.
                kw = std::max (0, std::min (104, (r - 30) / 4));
                firstX = mx + 22 + r / 2 - (4 * kw + 30) / 2;
                break;
            }
        }

        for (size_t i = 0; i < knobs.size(); ++i)
        {
            if (knobSpecs[i].module != module)
                continue;
            // Each slot steps kw plus a 10-unit gap from the row's first x.
            knobs[i].setBounds (firstX + knobSpecs[i].slot * (kw + 10), rowTop, kw, kh);
            knobs[i].setVisible (true);
        }
    }
}

float MorphPage::advancePhase (float phase, float auraRate, float internalMotion2, float slowDriftAmount) noexcept
{
    // With the fallback values the step is 0.0153 + 0.012 + 0.003 + 0.0018 = 0.0321 per tick. Once
    // past phaseLimit the phase restarts at 0.
    phase += 0.34f * auraRate + 0.012f + 0.03f * internalMotion2 + 0.018f * slowDriftAmount;
    return phase > phaseLimit ? 0.0f : phase;
}

void MorphPage::timerCallback()
{
    if (! isShownOnScreen (*this))
        return;

    // Modulation is shown in the polledKnobs order rather than table order.
    for (const size_t index : polledKnobs)
        showModulation (processor, knobs[index], knobSpecs[index].parameterId);

    advanceDisplays();
}

juce::Rectangle<int> MorphPage::displayArea (juce::Rectangle<int> module)
{
    return displayPanelBounds (module).expanded (3.0f).getSmallestIntegerContainer();
}

juce::Rectangle<int> MorphPage::movingArea (juce::Rectangle<int> module)
{
    return movingDisplayArea (displayPanelBounds (module));
}

void MorphPage::advanceDisplays()
{
    // While animationHeld is set the phase stays put, but the displays are still refreshed when
    // other values change.
    if (! animationHeld)
        animationPhase = advancePhase (animationPhase, getParameterValue ("auraRate", 0.045f),
                                       getParameterValue ("internalMotion2", 0.1f),
                                       getParameterValue ("slowDriftAmount", 0.1f));

    const auto values = readDisplayValues();
    // An unchanged frame repaints nothing.
    if (sameBodyFrame (values, tickValues))
        return;

    // With only the phase moved, the panels and captions stay: the plots alone are drawn again.
    const bool onlyMoved = onlyTheClockMoved (tickValues, values, &BodyDisplayValues::phase, sameBodyFrame);
    tickValues = values;
    // One repaint per module, limited to the moving part when only the phase changed.
    for (const auto& module : { bodyModelArea, resonanceCoreArea, materialBlendArea, surfaceArea })
        repaint (onlyMoved ? movingArea (module) : displayArea (module));
}

BodyDisplayValues MorphPage::readDisplayValues() const
{
    return readBodyDisplayValues (processor.parameterState, processor.getEnvelopeTelemetrySnapshot(), animationPhase);
}

void MorphPage::drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                            juce::Colour accent) const
{
    drawTitledModule (g, area, title, accent, 1.0f);
}

void MorphPage::paintStill (juce::Graphics& g) const
{
    paintWindowBackgroundUnder (g, *this);
    paintPageBackdrop (g, *this);

    drawModule (g, bodyModelArea, "BODY MODEL", juce::Colour (226, 154, 82));
    drawModule (g, resonanceCoreArea, "RESONANCE CORE", juce::Colour (233, 192, 124));
    drawModule (g, materialBlendArea, "MATERIAL BLEND", juce::Colour (227, 178, 95));
    drawModule (g, surfaceArea, "SURFACE / CHARACTER", juce::Colour (231, 174, 114));

    // Drawn with the panels: its place never meets a display.
    drawComboLabel (g, bodyTypeBox, "Body Type");
}

void MorphPage::drawStillLayer (juce::Graphics& g)
{
    // The same still picture serves paint and the background beneath each display layer.
    stillLayer.draw (g, getLocalBounds(), [this] (juce::Graphics& still) { paintStill (still); });
}

void MorphPage::paint (juce::Graphics& g)
{
    // The still picture is painted everywhere except the four display areas, which the displays
    // fill next.
    drawAroundDisplays (g, { displayArea (bodyModelArea), displayArea (resonanceCoreArea), displayArea (materialBlendArea),
                             displayArea (surfaceArea) },
                        [this] (juce::Graphics& page) { drawStillLayer (page); });
    // The values are read again at paint time rather than taken from tickValues.
    paintBodyDisplays (g, displayLayers, { bodyModelArea, resonanceCoreArea, materialBlendArea, surfaceArea },
                       readDisplayValues());
}

void MorphPage::visibilityChanged()
{
    // Re-checks the ticker whenever the page is shown or hidden.
    ticker.follow();
}
} // namespace ondrelis::editor
