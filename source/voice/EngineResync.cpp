#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::syncLegacyEngineFromSound() noexcept {}
