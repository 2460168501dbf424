#pragma once

namespace ondrelis
{
// One voice slot: the per-note state the render loop advances sample by sample.
struct OndrelisVoice
{
    bool active = false;

    void reset() noexcept { active = false; }
};
} // namespace ondrelis
