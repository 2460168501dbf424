// Cost of the Exciter and Body pages on the message thread: a full paint with one voice sounding so
// the animated displays draw their live parts (PageBenchmarkFixture.h), and a timer tick.

#include "AnimatedPageTicks.h"
#include "PageBenchmarkFixture.h"
#include "editor/pages/EnginePage.h"
#include "editor/pages/MorphPage.h"

using namespace quorin::bench;

BENCHMARK_TEMPLATE (buildAndDestroy, ondrelis::editor::EnginePage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (buildAndDestroy, ondrelis::editor::MorphPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paint, ondrelis::editor::EnginePage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paint, ondrelis::editor::MorphPage)->Unit (benchmark::kMillisecond);

// One timer tick each, at rest and with a chord, at the design size and at twice it, the new way and
// drawn whole as before (the measure: AnimatedPageTicks.h).
void exciterTick (benchmark::State& state)
{
    pageTick<ondrelis::editor::EnginePage> (state, state.range (0) != 0, static_cast<float> (state.range (1)),
                                            state.range (2) != 0, ondrelis::editor::EnginePage::timerHz,
                                            [] (auto& page) { page.repaintChangedDisplays(); });
}
BENCHMARK (exciterTick)
    ->ArgsProduct ({ { 0, 1 }, { 1, 2 }, { 0, 1 } })
    ->ArgNames ({ "chord", "scale", "whole" })
    ->Unit (benchmark::kMillisecond);

void bodyTick (benchmark::State& state)
{
    pageTick<ondrelis::editor::MorphPage> (state, state.range (0) != 0, static_cast<float> (state.range (1)),
                                           state.range (2) != 0, ondrelis::editor::MorphPage::timerHz,
                                           [] (auto& page) { page.advanceDisplays(); });
}
BENCHMARK (bodyTick)
    ->ArgsProduct ({ { 0, 1 }, { 1, 2 }, { 0, 1 } })
    ->ArgNames ({ "chord", "scale", "whole" })
    ->Unit (benchmark::kMillisecond);
