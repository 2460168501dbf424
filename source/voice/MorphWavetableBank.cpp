#include "voice/WaveShapes.h"

namespace ondrelis
{
// The morph bank is not built yet: every read is silent until it is.
float sampleMorphWavetableBank (double, float) noexcept
{
    return 0.0f;
}
} // namespace ondrelis
