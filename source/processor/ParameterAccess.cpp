#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::syncParametersToCurrentSound() noexcept {}
