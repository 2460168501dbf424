#include <gtest/gtest.h>

#include "editor/MainPageDrawing.h"
#include "support/JucePrinters.h"

namespace
{
TEST (MainPageDrawing, OutputLevelReadsInDecibelsWithNoNegativeZero)
{
    const std::pair<double, const char*> cases[] {
        { 0.7272727, "0.0 dB" }, { 0.727, "0.0 dB" }, // the snapped default is -0.009 dB
        { 0.5, "-7.5 dB" },      { 0.0, "-24.0 dB" }, { 1.0, "9.0 dB" }, { 0.7257, "-0.1 dB" },
    };

    for (const auto& [value, text] : cases)
        EXPECT_EQ (ondrelis::editor::formatOutputLevel (value), text) << value;
}

TEST (MainPageDrawing, TheFrameOutlineWrapsTheThreeLobesAndCloses)
{
    const auto outline = ondrelis::editor::makeMainFrameOutline();
    const auto bounds = outline.getBounds();

    // Left lobe from 63 at (243, 250), right lobe to 1117 at (937, 250), the
    // core lobe's top at 10 and the side lobes' bottoms at 430.
    EXPECT_NEAR (bounds.getX(), 63.0f, 0.5f);
    EXPECT_NEAR (bounds.getRight(), 1117.0f, 0.5f);
    EXPECT_NEAR (bounds.getY(), 10.0f, 0.5f);
    EXPECT_NEAR (bounds.getBottom(), 430.0f, 0.5f);

    EXPECT_TRUE (outline.contains (243.0f, 250.0f));
    EXPECT_TRUE (outline.contains (590.0f, 190.0f));
    EXPECT_TRUE (outline.contains (937.0f, 250.0f));
    EXPECT_FALSE (outline.contains (590.0f, 420.0f)); // below the core lobe, between the curves
}
} // namespace
