// The cached resonator blend re-blends only the profiles whose inputs moved;
// whatever moves, it must hand back exactly what a blend made afresh from the
// same inputs gives. Each step below moves one kind of input from the last.

#include "presets/PresetData.h"
#include "voice/layers/ResonatorBlend.h"
#include "voice/modulation/MacroFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

namespace
{
using namespace ondrelis;

static_assert (std::is_trivially_copyable_v<ResonatorBlend>, "compared byte for byte");

struct Step
{
    const char* what;
    int entry;       // matrix entry moved (-1: none)
    float offset;
    float velocity;
    std::uint64_t call;
};

TEST (ResonatorBlendCache, EveryKindOfMoveGivesTheFreshBlend)
{
    PresetData sound;
    sound.aether = 0.5f;
    sound.drift = 0.3f;
    sound.morphMode = 2;
    const MacroFrame macros = buildMacroFrame (sound);

    const Step steps[] = {
        { "first call", -1, 0.0f, 0.7f, 1 },
        { "nothing moved", -1, 0.0f, 0.7f, 1 },
        { "body bloom alone", bodyBloom, 0.4f, 0.7f, 1 },
        { "body air alone", bodyAir, -0.6f, 0.7f, 1 },
        { "bloom and air again", bodyBloom, 0.1f, 0.7f, 1 },
        { "another body parameter", bodySize, 0.5f, 0.7f, 1 },
        { "string damping (all three profiles)", stringDamping, 1.0f, 0.7f, 1 },
        { "string overtone", stringOvertone, -0.3f, 0.7f, 1 },
        { "exciter energy", exciterEnergy, 0.9f, 0.7f, 1 },
        { "exciter friction (string and exciter)", exciterFriction, -0.2f, 0.7f, 1 },
        { "velocity alone", -1, 0.0f, 0.3f, 1 },
        { "an offset past its range: the entry moves, the parameter not", stringDamping, 5.0f, 0.3f, 1 },
        { "new call", bodyAir, 0.2f, 0.3f, 2 },
    };

    ResonatorBlendCache cache;
    QuorinMatrixFrame matrix;
    for (const auto& step : steps)
    {
        if (step.entry >= 0)
            matrix.entries[static_cast<size_t> (step.entry)] = step.offset;
        const auto& cached = cache.get (sound, macros, matrix, step.velocity, step.call);
        const auto fresh = blendResonator (sound, macros, matrix, step.velocity);
        EXPECT_EQ (std::memcmp (&cached, &fresh, sizeof fresh), 0) << step.what;
    }
}
} // namespace
