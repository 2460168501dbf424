#include "processor/PluginProcessor.h"

void OndrelisQuorinXAudioProcessor::publishEnvelopeTelemetry() noexcept {}
void OndrelisQuorinXAudioProcessor::publishLfoPhaseTelemetry() noexcept {}
void OndrelisQuorinXAudioProcessor::publishMatrixSourceTelemetry() noexcept {}
