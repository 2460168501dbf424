// Cost of the Motion, Fx and Matrix pages on the message thread (the measures:
// PageBenchmarkFixture.h); each repaints at 30 Hz while it shows.

#include "PageBenchmarkFixture.h"
#include "editor/pages/FxPage.h"
#include "editor/pages/LfoPage.h"
#include "editor/pages/MatrixPage.h"

using namespace quorin::bench;

BENCHMARK_TEMPLATE (buildAndDestroy, ondrelis::editor::LfoPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (buildAndDestroy, ondrelis::editor::FxPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (buildAndDestroy, ondrelis::editor::MatrixPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paint, ondrelis::editor::LfoPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paint, ondrelis::editor::FxPage)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (paint, ondrelis::editor::MatrixPage)->Unit (benchmark::kMillisecond);
