/*
 * Loading favourites from disk is defined here with an empty body.
 */
#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::loadPresetFavouritesFromDisk() {}
