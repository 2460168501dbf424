#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::reloadUserPresetsFromDisk() {}
