/*
 * Builds the Exciter page's 21 knobs from knobSpecs, binds each to its parameter and places them
 * in rows under the four modules of a two-by-two grid. While the page is on screen, each tick of
 * the ticker's timer updates the modulation rings of the knobs in polledKnobs. It then repaints a
 * display only when readDisplayValues differs from tickValues, the frame kept from the last tick.
 * Painting draws the cached still layer (backdrop and module panels) around the four display
 * rectangles, then the exciter displays over them from freshly read values.
 */
#include "editor/pages/EnginePage.h"

#include "editor/PageRoutines.h"
#include "editor/controls/SteppedKnob.h"
#include "editor/pages/ModulePanels.h"
#include "processor/PluginProcessor.h"

#include <algorithm>

namespace ondrelis::editor
{
using Style = PageKnob::ValueStyle;
using M = EnginePage::Module;

// In declaration order; module and slot place each knob in its module's row.
const std::array<EnginePage::KnobSpec, EnginePage::numKnobs> EnginePage::knobSpecs { {
    { "Type", "aether", Style::ExciterType, 0xffebc27c, M::exciter, 0 },
    { "Variant", "quorinExciterMaterialVariant", Style::ExciterVariant, 0xffe6ad71, M::exciter, 1 },
    { "Energy", "quorinExciterEnergy", Style::Percent, 0xffe9c07c, M::exciter, 2 },
    { "Velocity", "quorinExciterVelocity", Style::Percent, 0xffe6ad71, M::exciter, 3 },
    { "Human", "quorinExciterHumanize", Style::Percent, 0xffe3b25f, M::exciter, 4 },
    { "Contact", "quorinExciterContact", Style::Percent, 0xffe9c07c, M::contact, 0 },
    { "Hard", "quorinExciterHardness", Style::Percent, 0xffe6ad71, M::contact, 1 },
    { "Click", "quorinExciterClick", Style::Percent, 0xffebc27c, M::contact, 3 },
    { "Friction", "quorinExciterFriction", Style::Percent, 0xffe0a86f, M::friction, 0 },
    { "Mass", "quorinExciterMass", Style::Percent, 0xffe3b25f, M::contact, 2 },
    { "Knock", "quorinExciterKnock", Style::Percent, 0xffdb9550, M::contact, 4 },
    { "Tone", "quorinExciterTone", Style::Percent, 0xffe9c07c, M::tone, 0 },
    { "Blur", "quorinExciterBlur", Style::Percent, 0xffe3b25f, M::tone, 1 },
    { "Thump", "quorinExciterThump", Style::Percent, 0xffdb9550, M::contact, 5 },
    { "Send", "quorinExciterBodySend", Style::Percent, 0xffebc27c, M::tone, 2 },
    { "Scrape", "quorinExciterScrape", Style::Percent, 0xffe0a86f, M::friction, 1 },
    { "Bow", "quorinExciterBow", Style::Percent, 0xffe9c07c, M::friction, 2 },
    { "Press", "quorinExciterPressure", Style::Percent, 0xffe6ad71, M::friction, 3 },
    { "Grain", "quorinExciterGrain", Style::Percent, 0xffe3b25f, M::friction, 4 },
    { "Bridge", "quorinExciterBridge", Style::Percent, 0xffebc27c, M::tone, 3 },
    { "Damp", "quorinExciterDamping", Style::Percent, 0xffe0a86f, M::tone, 4 },
} };

namespace
{
// The knobs whose rings follow the matrix, in polling order (Contact, Hard,
// Click, Friction, Energy, Velocity, Human, Mass, then Knock .. Damp); Type and
// Variant show no ring.
constexpr std::array<size_t, 19> polledKnobs { 5, 6, 7, 8, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 };
} // namespace

// Expands to one PageKnob per index 0..numKnobs-1, so knob i always takes the caption, colour and
// value style of knobSpecs[i]; every loop below indexes knobs and knobSpecs together on that
// basis.
template <size_t... I>
std::array<PageKnob, EnginePage::numKnobs> EnginePage::makeKnobs (std::index_sequence<I...>)
{
    return { PageKnob (knobSpecs[I].caption, juce::Colour (knobSpecs[I].colour), knobSpecs[I].style)... };
}

EnginePage::EnginePage (OndrelisQuorinXAudioProcessor& p)
    : processor (p),
      knobs (makeKnobs (std::make_index_sequence<numKnobs>()))
{
    setOpaque (true);
    // Each display layer is given a way to draw the still picture beneath itself, through
    // drawStillLayer, so a display can be composed over the panel it sits on.
    for (auto& layers : displayLayers)
        layers.setBeneath (stillLayer, [this] (juce::Graphics& g) { drawStillLayer (g); });

    for (auto& knob : knobs)
        addAndMakeVisible (knob);

    // Binding sets a slider's range from its parameter, so the seven positions
    // of Type and Variant are set after their attachments.
    const auto attach = [this] (size_t i)
    {
        attachKnob (processor.parameterState, sliderAttachments, knobSpecs[i].parameterId, knobs[i]);
    };

    attach (0);
    attach (1);
    setSevenPositionRange (knobs[0].getSlider());
    setSevenPositionRange (knobs[1].getSlider());

    for (size_t i = 2; i < knobs.size(); ++i)
        attach (i);

    ticker.follow();
}

EnginePage::~EnginePage()
{
    // The ticker stops first so timerCallback cannot reach the knobs during teardown; the
    // attachments are released here, before the knobs they bind are destroyed.
    ticker.stop();
    sliderAttachments.clear();
}

juce::Rectangle<int> EnginePage::getModuleArea (Module module) const noexcept
{
    switch (module)
    {
        case Module::exciter: return exciterModule;
        case Module::contact: return contactModule;
        case Module::friction: return frictionModule;
        case Module::tone: return toneModule;
    }
    // Reached only for a value outside the four enumerators: the empty rectangle gives that
    // module's knobs zero width and height.
    return {};
}

void EnginePage::resized()
{
    const auto grid = layoutModuleGrid (getWidth(), getHeight());
    exciterModule = grid.topLeft;
    contactModule = grid.topRight;
    frictionModule = grid.bottomLeft;
    toneModule = grid.bottomRight;

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto& spec = knobSpecs[i];
        const auto module = getModuleArea (spec.module);
        const int x = module.getX(), y = module.getY(), w = module.getWidth(), h = module.getHeight();

        // Title band 34, display band 108 and a gap of 8 come off the inner
        // height first; the knobs take what is left, up to 108.
        const int kh = std::min (108, std::max (0, std::max (0, h - 28) - 34 - 108 - 8));
        // The row ends 14 above the module's bottom. For h = 300: the inner height is 272, taking
        // 150 leaves 122, so kh = 108 and rowTop = y + 178.
        const int rowTop = y + h - 14 - kh;

        int kw = 0, firstX = 0;
        // CONTACT holds six knobs (slots 0..5) with five gaps of 10, the other modules five with
        // four gaps, so a row is 6 * kw + 50 or 5 * kw + 40 wide and firstX centres it on u. For w
        // = 500 in CONTACT: u = 460, kw = min (80, 410 / 6) = 68, the row is 458 wide and firstX =
        // x + 21.
        if (spec.module == Module::contact)
        {
            const int u = std::max (0, std::max (0, w - 28) - 12);
            kw = std::max (0, std::min (80, (u - 50) / 6));
            firstX = x + 20 + u / 2 - (6 * kw + 50) / 2;
        }
        else
        {
            const int u = std::max (0, std::max (0, w - 28) - 16);
            kw = std::max (0, std::min (88, (u - 40) / 5));
            firstX = x + 22 + u / 2 - (5 * kw + 40) / 2;
        }

        // Slot s starts s * (kw + 10) after firstX; a module too narrow for its gaps gets kw = 0.
        knobs[i].setBounds (firstX + spec.slot * (kw + 10), rowTop, kw, kh);
        knobs[i].setVisible (true);
    }
}

void EnginePage::timerCallback()
{
    // While the page is off screen, a tick neither polls the rings nor repaints.
    if (! isShownOnScreen (*this))
        return;

    for (const size_t index : polledKnobs)
        showModulation (processor, knobs[index], knobSpecs[index].parameterId);

    repaintChangedDisplays();
}

juce::Rectangle<int> EnginePage::displayArea (juce::Rectangle<int> module)
{
    return displayPanelBounds (module).expanded (3.0f).getSmallestIntegerContainer();
}

juce::Rectangle<int> EnginePage::movingArea (juce::Rectangle<int> module)
{
    return movingDisplayArea (displayPanelBounds (module));
}

void EnginePage::repaintChangedDisplays()
{
    const auto values = readDisplayValues();
    // An unchanged frame needs no repaint, and tickValues keeps the frame it already had.
    if (sameExciterFrame (values, tickValues))
        return;

    // With only the time moved, the panels and captions stay: the plots alone are drawn again.
    const bool onlyMoved = onlyTheClockMoved (tickValues, values, &ExciterDisplayValues::t, sameExciterFrame);
    // Stored before the repaints so the next tick compares against this frame; each of the four
    // modules then repaints either its plot alone or its whole display rectangle.
    tickValues = values;
    for (const auto& module : { exciterModule, contactModule, frictionModule, toneModule })
        repaint (onlyMoved ? movingArea (module) : displayArea (module));
}

ExciterDisplayValues EnginePage::readDisplayValues() const
{
    // Read afresh on every call. paint uses this rather than tickValues, so a paint shows values
    // newer than the last tick.
    return readExciterDisplayValues (processor.parameterState, processor.getEnvelopeTelemetrySnapshot(),
                                     getDisplayTime());
}

void EnginePage::drawModule (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title,
                             juce::Colour accent, float opacity) const
{
    drawTitledModule (g, area, title, accent, opacity);
}

void EnginePage::paintStill (juce::Graphics& g) const
{
    // Back to front: the window background, the page backdrop, then the four panels at full
    // opacity.
    paintWindowBackgroundUnder (g, *this);
    paintPageBackdrop (g, *this);

    drawModule (g, exciterModule, "EXCITER TYPE / PERFORMANCE", juce::Colour (226, 154, 82), 1.0f);
    drawModule (g, contactModule, "CONTACT / IMPACT", juce::Colour (233, 192, 124), 1.0f);
    drawModule (g, frictionModule, "FRICTION / BOW", juce::Colour (224, 168, 111), 1.0f);
    drawModule (g, toneModule, "TONE / BODY SEND", juce::Colour (227, 178, 95), 1.0f);
}

void EnginePage::drawStillLayer (juce::Graphics& g)
{
    // Gives paintStill to the layer as what to draw into it; paint and the display layers both
    // reach the still picture through here.
    stillLayer.draw (g, getLocalBounds(), [this] (juce::Graphics& still) { paintStill (still); });
}

void EnginePage::paint (juce::Graphics& g)
{
    // The still layer is drawn only outside the four display rectangles, and the displays then
    // fill those rectangles from values read now.
    drawAroundDisplays (g, { displayArea (exciterModule), displayArea (contactModule), displayArea (frictionModule),
                             displayArea (toneModule) },
                        [this] (juce::Graphics& page) { drawStillLayer (page); });
    paintExciterDisplays (g, displayLayers, { exciterModule, contactModule, frictionModule, toneModule },
                          readDisplayValues());
}

void EnginePage::visibilityChanged()
{
    // The ticker follows the new visibility, as it did when the page was built.
    ticker.follow();
}
} // namespace ondrelis::editor
