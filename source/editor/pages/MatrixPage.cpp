/*
 * Shows the twelve modulation-matrix routes in two modules of six rows. Each row has a mute
 * button, source and target boxes, and a depth knob bound to that route's matrixN parameters. The
 * M button hands the current source, target, depth and preset name to the row, which returns the
 * depth to set; the page writes that depth to the host as one gesture. A timer keeps each row's
 * remembered route in step and repaints a row only when it starts or stops sounding. Paint
 * recomputes every row's dimming and marks the cached picture, which holds the row plates, stale
 * when any row's activity has changed.
 */
#include "editor/pages/MatrixPage.h"

#include "editor/LookAndFeels.h"
#include "editor/PageRoutines.h"
#include "processor/PluginProcessor.h"

namespace ondrelis::editor
{
namespace
{
// One accent per route, indexed by route number minus one; it colours the row plate, outline and
// edge bar while the route is active.
const juce::Colour routeColours[MatrixPage::numRoutes] = {
    { 231, 157, 84 },  { 224, 152, 82 },  { 230, 173, 113 }, { 233, 192, 123 },
    { 230, 180, 96 },  { 215, 146, 78 },  { 232, 158, 85 },  { 235, 194, 124 },
    { 233, 192, 124 }, { 230, 173, 113 }, { 227, 171, 112 }, { 230, 191, 122 },
};

const juce::Colour leftModuleAccent { 230, 173, 113 };
const juce::Colour rightModuleAccent { 236, 195, 124 };

constexpr float dimmedControlAlpha = 0.38f;
constexpr float dimmedButtonAlpha = 0.58f;

// Route numbers are 1-based: route 3's depth is "matrix3Amount".
juce::String routeParameterId (int routeNumber, const char* field)
{
    return "matrix" + juce::String (routeNumber) + field;
}

// A choice parameter's current choice index, rounded to the nearest choice.
int choiceIndexOf (const juce::RangedAudioParameter& parameter)
{
    // getValue is normalized to 0..1, so it is mapped back to the choice range; index 0 is the
    // first choice.
    return juce::roundToInt (parameter.convertFrom0to1 (parameter.getValue()));
}

bool isSilent (float depth) { return std::abs (depth) <= matrixSilentDepth; }

// Six rows top-down in one module, each the module's inner width, with gaps of 6.
void layOutModuleRows (juce::Rectangle<int> module, MatrixRouteRow* const* rows)
{
    // The 52 px below the inner edge hold the module title and the column captions. The 30 is the
    // five 6 px gaps between rows. An inner height of 424 after that gives rows of (424 - 30) / 6
    // = 65 px.
    auto inner = module.reduced (14, 12);
    inner.removeFromTop (52);
    const int rowHeight = juce::jmax (0, inner.getHeight() - 30) / 6;

    for (int r = 0; r < 6; ++r)
    {
        auto rowBounds = inner.removeFromTop (rowHeight);
        inner.removeFromTop (6);
        auto& row = *rows[r];
        row.bounds = rowBounds;

        // Each row gets a 48 px slot for the M button, then source and target halves of what
        // remains, then a 78 px depth column, with gaps of 10 and 12 px.
        auto content = rowBounds.reduced (12, 8);
        auto slot = content.removeFromLeft (48);
        content.removeFromLeft (10);
        auto depthColumn = content.removeFromRight (78);
        content.removeFromRight (10);
        auto sourceColumn = content.removeFromLeft (juce::jmax (0, content.getWidth() - 12) / 2);
        content.removeFromLeft (12);
        auto targetColumn = content;

        row.muteButton.setBounds (slot.removeFromTop (24).reduced (1, 0));
        // The boxes sit 26 px below the row top, level with each other but below the M button,
        // which starts at the row's inner top.
        row.sourceBox.setBounds (sourceColumn.getX(), rowBounds.getY() + 26, sourceColumn.getWidth(), 28);
        row.targetBox.setBounds (targetColumn.getX(), rowBounds.getY() + 26, targetColumn.getWidth(), 28);
        row.amountKnob.setBounds (depthColumn.withSizeKeepingCentre (74, 58));
    }
}
} // namespace

MatrixPage::MatrixPage (OndrelisQuorinXAudioProcessor& p)
    : processor (p)
{
    setOpaque (false);

    const auto sourceNames = OndrelisQuorinXAudioProcessor::getMatrixSourceNames();
    const auto targetNames = OndrelisQuorinXAudioProcessor::getMatrixTargetNames();

    for (int k = 1; k <= numRoutes; ++k)
    {
        auto& row = routeRows[static_cast<size_t> (k - 1)];
        row = std::make_unique<MatrixRouteRow> ("ROUTE " + juce::String (k), routeColours[k - 1]);
        configureComboBox (row->sourceBox, sourceNames);
        configureComboBox (row->targetBox, targetNames);
        addAndMakeVisible (row->muteButton);
        addAndMakeVisible (row->sourceBox);
        addAndMakeVisible (row->targetBox);
        addAndMakeVisible (row->amountKnob);
        // The handler captures the 0-based index and does not read the button's toggle state;
        // toggleRouteMute sets that state afterwards.
        row->muteButton.onClick = [this, index = k - 1] { toggleRouteMute (index); };
    }

    // Attachments are made after every box holds its items, so each box has entries to select when
    // it is bound to its parameter.
    auto& state = processor.parameterState;
    for (int n = 1; n <= numRoutes; ++n)
    {
        auto& row = *routeRows[static_cast<size_t> (n - 1)];
        attachComboBox (state, comboAttachments, routeParameterId (n, "Source"), row.sourceBox);
        attachComboBox (state, comboAttachments, routeParameterId (n, "Target"), row.targetBox);
        attachKnob (state, sliderAttachments, routeParameterId (n, "Amount"), row.amountKnob);
    }

    ticker.follow();
}

MatrixPage::~MatrixPage()
{
    // The ticker is stopped first so no timer callback runs while the page comes apart.
    // Attachments are cleared next, while the controls they bind still exist. Then the shared
    // combo look-and-feel is detached from each control before the controls are destroyed.
    ticker.stop();
    comboAttachments.clear();
    sliderAttachments.clear();
    for (auto& row : routeRows)
    {
        row->muteButton.setLookAndFeel (nullptr);
        row->sourceBox.setLookAndFeel (nullptr);
        row->targetBox.setLookAndFeel (nullptr);
    }
}

void MatrixPage::configureComboBox (juce::ComboBox& box, const juce::StringArray& items)
{
    // Item IDs start at 1 because a JUCE ComboBox reserves ID 0 for no selection, so list entry i
    // gets ID i + 1.
    box.clear (juce::dontSendNotification);
    for (int i = 0; i < items.size(); ++i)
        box.addItem (items[i], i + 1);

    box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::white.withAlpha (0.10f));
    box.setColour (juce::ComboBox::textColourId, juce::Colours::white.withAlpha (0.78f));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colours::white.withAlpha (0.62f));
    box.setJustificationType (juce::Justification::centred);
    box.setLookAndFeel (&ondrelisComboLookAndFeel());
}

void MatrixPage::toggleRouteMute (int index)
{
    const int n = index + 1;
    auto& state = processor.parameterState;
    auto* rawDepth = state.getRawParameterValue (routeParameterId (n, "Amount"));
    auto* sourceParameter = state.getParameter (routeParameterId (n, "Source"));
    auto* targetParameter = state.getParameter (routeParameterId (n, "Target"));
    auto* depthParameter = state.getParameter (routeParameterId (n, "Amount"));
    // If any of the route's parameters is missing, the click has no effect.
    if (rawDepth == nullptr || sourceParameter == nullptr || targetParameter == nullptr || depthParameter == nullptr)
        return;

    const int source = choiceIndexOf (*sourceParameter);
    const int target = choiceIndexOf (*targetParameter);
    // Choice 0 of source or target leaves the route unrouted, and the click is ignored.
    if (source < 1 || target < 1)
        return;

    auto& row = *routeRows[static_cast<size_t> (index)];
    // The row decides the new depth from its route, the current raw depth and the preset name.
    const float newDepth = row.toggleMute (source, target, rawDepth->load(), processor.getCurrentPresetName());

    // The value is converted to the parameter's 0..1 form and written inside one begin/end
    // gesture, so the host records a single edit.
    depthParameter->beginChangeGesture();
    depthParameter->setValueNotifyingHost (depthParameter->convertTo0to1 (newDepth));
    depthParameter->endChangeGesture();

    // The button is set here, without notification, so it shows the new state before the next
    // tick.
    row.muteButton.setToggleState (! isSilent (newDepth), juce::dontSendNotification);
    repaint();
}

void MatrixPage::updateRouteMemories()
{
    const auto presetName = processor.getCurrentPresetName();
    for (auto& row : routeRows)
        row->followRoute (matrixRouteIndexOf (row->sourceBox), matrixRouteIndexOf (row->targetBox), presetName);
}

void MatrixPage::timerCallback()
{
    // Nothing is updated while the page is off screen.
    if (! isShownOnScreen (*this))
        return;

    updateRouteMemories();

    // A row whose route started or stopped sounding is redrawn (its plate and its dimmed
    // controls); a tick that changed no row repaints nothing.
    for (size_t i = 0; i < routeRows.size(); ++i)
    {
        auto& row = *routeRows[i];
        updateRowControlStates (row);
        const bool active = isRouteActive (row);
        if (active != shownRowsActive[i])
        {
            shownRowsActive[i] = active;
            // Expanded by 2 px to include the plate's outline and its shadow, which is drawn 1.5
            // px below the row.
            repaint (row.bounds.expanded (2));
        }
    }
}

bool MatrixPage::isRouteActive (const MatrixRouteRow& row)
{
    // Depth is read from the knob's slider, so this matches what the row displays.
    return matrixRouteIndexOf (row.sourceBox) > 0 && matrixRouteIndexOf (row.targetBox) > 0
        && ! isSilent (static_cast<float> (row.amountKnob.getSlider().getValue()));
}

void MatrixPage::resized()
{
    // A layout change makes the cached picture stale, since it holds the modules and row plates at
    // their old positions.
    staticPicture.markStale();

    const auto area = getLocalBounds().reduced (18);
    auto rest = area;
    // Two halves with a 10 px gap between them: a 1000 px page leaves 964 px inside, giving
    // modules of 477 px each.
    leftModuleBounds = rest.removeFromLeft (juce::jmax (0, area.getWidth() - 10) / 2);
    rest.removeFromLeft (10);
    rightModuleBounds = rest;

    // Raw pointers in route order: routes 1-6 go to the left module and 7-12 to the right.
    MatrixRouteRow* rows[numRoutes];
    for (int i = 0; i < numRoutes; ++i)
        rows[i] = routeRows[static_cast<size_t> (i)].get();

    layOutModuleRows (leftModuleBounds, rows);
    layOutModuleRows (rightModuleBounds, rows + 6);
}

void MatrixPage::paint (juce::Graphics& g)
{
    // Activity is worked out afresh on every paint. The row plates live in the cached picture, so
    // a change in any row marks it stale and records the set it will be drawn with.
    std::array<bool, numRoutes> rowsActive {};
    for (size_t i = 0; i < routeRows.size(); ++i)
    {
        auto& row = *routeRows[i];
        updateRowControlStates (row);
        rowsActive[i] = isRouteActive (row);
    }

    if (rowsActive != pictureRowsActive)
    {
        staticPicture.markStale();
        pictureRowsActive = rowsActive;
    }
    staticPicture.draw (g, getLocalBounds(), [this] (juce::Graphics& layer) { drawStaticPicture (layer); });
}

void MatrixPage::drawStaticPicture (juce::Graphics& g) const
{
    paintPageBackdrop (g, *this);

    drawModule (g, leftModuleBounds, "MATRIX ROUTES 1 - 6", "SOURCE / TARGET / DEPTH", leftModuleAccent);
    drawModule (g, rightModuleBounds, "MATRIX ROUTES 7 - 12", "SOURCE / TARGET / DEPTH", rightModuleAccent);
    drawColumnCaptions (g, leftModuleBounds, leftModuleAccent);
    drawColumnCaptions (g, rightModuleBounds, rightModuleAccent);

    for (int i = 0; i < numRoutes; ++i)
        drawRouteRow (g, *routeRows[static_cast<size_t> (i)], i);
}

// The paint keeps each row's controls in step with its route: a route with a source or target of
// "Off" or a silent depth is dimmed, and the M button shows whether the route sounds.
void MatrixPage::updateRowControlStates (MatrixRouteRow& row)
{
    // Routed means both boxes are past their first choice. An unrouted row shows its M button off
    // and dimmed, whatever its depth.
    const bool routed = matrixRouteIndexOf (row.sourceBox) >= 1 && matrixRouteIndexOf (row.targetBox) >= 1;
    bool on = false;

    if (routed)
    {
        on = ! isSilent (static_cast<float> (row.amountKnob.getSlider().getValue()));
        // The toggle is written only when it differs.
        if (row.muteButton.getToggleState() != on)
            row.muteButton.setToggleState (on, juce::dontSendNotification);
    }
    else if (row.muteButton.getToggleState())
    {
        row.muteButton.setToggleState (false, juce::dontSendNotification);
    }

    const float controlAlpha = on ? 1.0f : dimmedControlAlpha;
    row.sourceBox.setAlpha (controlAlpha);
    row.targetBox.setAlpha (controlAlpha);
    row.amountKnob.setAlpha (controlAlpha);
    row.muteButton.setAlpha (on ? 1.0f : dimmedButtonAlpha);
}

void MatrixPage::drawColumnCaptions (juce::Graphics& g, juce::Rectangle<int> module, juce::Colour accent) const
{
    auto inner = module.reduced (14, 12);
    // The caption strip sits 32 px into the module, inside the 52 px that layOutModuleRows keeps
    // free above the rows. Both the offset and the strip height shrink to fit a short module.
    const int stripTop = inner.getY() + juce::jmin (32, inner.getHeight());
    const int stripHeight = juce::jmin (16, inner.getBottom() - stripTop);
    juce::Rectangle<int> strip (inner.getX(), stripTop, inner.getWidth(), stripHeight);

    g.setFont (juce::Font (8.8f));
    g.setColour (accent.withAlpha (0.68f));

    // The columns follow layOutModuleRows' split into slot, depth, source and target, but are
    // measured on the module's full inner width rather than a row's content.
    g.drawFittedText ("SLOT", strip.removeFromLeft (58), juce::Justification::centredLeft, 1);
    g.drawFittedText ("DEPTH", strip.removeFromRight (78), juce::Justification::centred, 1);
    strip.removeFromRight (10);
    g.drawFittedText ("SOURCE", strip.removeFromLeft (juce::jmax (0, strip.getWidth() - 12) / 2),
                      juce::Justification::centredLeft, 1);
    strip.removeFromLeft (12);
    g.drawFittedText ("TARGET", strip, juce::Justification::centredLeft, 1);
}

void MatrixPage::drawRouteRow (juce::Graphics& g, const MatrixRouteRow& row, int index) const
{
    const auto& b = row.bounds;
    if (b.getWidth() <= 0 || b.getHeight() <= 0)
        return;

    // An active row takes its route colour for gradient, outline and edge bar; an inactive one
    // uses near-transparent white and a darker shadow.
    const bool active = isRouteActive (row);

    const juce::Rectangle<float> r (static_cast<float> (b.getX()) + 0.5f, static_cast<float> (b.getY()) + 0.5f,
                                    static_cast<float> (juce::jmax (b.getWidth() - 1, 0)),
                                    static_cast<float> (juce::jmax (b.getHeight() - 1, 0)));
    constexpr float corner = 9.0f;

    g.setColour (juce::Colours::black.withAlpha (active ? 0.28f : 0.34f));
    g.fillRoundedRectangle (r.translated (0.0f, 1.5f), corner);

    juce::ColourGradient body = active
        ? juce::ColourGradient (row.colour.withAlpha (0.13f), r.getTopLeft(), juce::Colour (19, 14, 10).withAlpha (0.78f),
                                r.getBottomRight(), false)
        : juce::ColourGradient (juce::Colours::white.withAlpha (0.012f), r.getTopLeft(),
                                juce::Colour (17, 12, 9).withAlpha (0.88f), r.getBottomRight(), false);
    body.addColour (0.52, juce::Colour (22, 18, 13).withAlpha (active ? 0.76f : 0.34f));
    g.setGradientFill (body);
    g.fillRoundedRectangle (r, corner);

    g.setColour (active ? row.colour.withAlpha (0.30f) : juce::Colours::white.withAlpha (0.045f));
    g.drawRoundedRectangle (r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (r.getWidth() - 1.0f, 0.0f),
                            juce::jmax (r.getHeight() - 1.0f, 0.0f), corner, 1.0f);

    g.setColour (active ? row.colour.withAlpha (0.86f) : juce::Colours::white.withAlpha (0.07f));
    // The 3 px edge bar runs down the left side, 8 px clear of the top and bottom.
    g.fillRoundedRectangle (r.getX(), r.getY() + 8.0f, 3.0f, juce::jmax (r.getHeight() - 16.0f, 0.0f), 1.5f);

    // The label sits under the M button in the 48 px slot. The button ends 32 px below the row
    // top, and the label starts at 33 px once the row is at least 41 px high. A 65 px row gives a
    // 24 px label strip.
    const int h8 = juce::jmax (b.getHeight() - 16, 0);
    const int c = juce::jmin (h8, 25);
    const juce::Rectangle<int> labelArea (b.getX() + 12, b.getY() + 8 + c, juce::jmin (juce::jmax (b.getWidth() - 24, 0), 48),
                                          h8 - c);
    g.setFont (juce::Font (8.8f));
    g.setColour (juce::Colours::white.withAlpha (active ? 0.42f : 0.22f));
    g.drawFittedText ("ROUTE " + juce::String (index + 1), labelArea, juce::Justification::centred, 1);
}

void MatrixPage::visibilityChanged()
{
    ticker.follow();
}
} // namespace ondrelis::editor
