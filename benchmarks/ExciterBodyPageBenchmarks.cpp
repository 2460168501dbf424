// Cost of the Exciter and Body pages on the message thread, with one voice sounding so the
// animated displays draw their live parts (the measures: PageBenchmarkFixture.h).

#include "PageBenchmarkFixture.h"
#include "editor/pages/EnginePage.h"
#include "editor/pages/MorphPage.h"

using namespace quorin::bench;

BENCHMARK_TEMPLATE (buildAndDestroy, ondrelis::editor::EnginePage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (buildAndDestroy, ondrelis::editor::MorphPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paint, ondrelis::editor::EnginePage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paint, ondrelis::editor::MorphPage)->Unit (benchmark::kMillisecond);
