/*
 * ensureFactoryPresetsBuilt has an empty body, so calling it changes nothing.
 */
#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::ensureFactoryPresetsBuilt() {}
