/*
 * Test helpers for preset files. They write a preset or raw bytes to disk and read a file back as
 * bytes. They also reduce a processor's whole preset state to one text, so a test can compare it
 * before and after a failing file operation. ScopedFileSizeLimit lowers the soft file-size limit
 * while it lives.
 */
#include "support/PresetFileFixtures.h"

#include "presets/files/PresetDocument.h"
#include "support/ProcessorTestAccess.h"
#include "support/RecordDescription.h"

namespace quorin::test
{
void writePresetFile (const juce::File& file, const ondrelis::PresetData& preset)
{
    file.getParentDirectory().createDirectory();
    juce::MemoryOutputStream document;
    ondrelis::writePresetDocument (preset, document);
    file.replaceWithData (document.getData(), document.getDataSize());
}

std::string repeated (const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

void writeBytes (const juce::File& file, const std::string& bytes)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (bytes.data(), bytes.size());

    // An empty string must still leave an empty file on disk; create() makes one when the
    // zero-byte write left none.
    if (bytes.empty())
        file.create();
}

std::string readBytes (const juce::File& file)
{
    juce::MemoryBlock data;

    // A missing or unreadable file gives the same empty result as an empty file.
    if (! file.loadFileAsData (data))
        return {};

    return std::string (static_cast<const char*> (data.getData()), data.getSize());
}

std::string describePresetState (OndrelisQuorinXAudioProcessor& processor)
{
    juce::String text;
    text << "name=" << processor.getCurrentPresetName() << "\ncategory=" << processor.getCurrentPresetCategory()
         << "\nindex=" << processor.getCurrentFactoryPresetIndex()
         << "\nfactory=" << (processor.isCurrentPresetFactory() ? "yes" : "no")
         << "\nseed=" << processor.getSoundSeed()
         << "\nsoundChangePending=" << (ProcessorTestAccess::soundChangeIsPending (processor) ? "yes" : "no")
         << "\nfavourites=" << ProcessorTestAccess::favourites (processor).joinIntoString ("|") << "\n";

    // Only parameters with an identifier are listed, each value with nine decimals, so the text
    // catches tiny changes.
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            text << withId->paramID << "=" << juce::String (parameter->getValue(), 9) << "\n";

    // These accessors mark the processor's preset look-ups for rebuilding, which leaves the
    // described values as they were.
    const auto& user = ProcessorTestAccess::userPresets (processor);
    for (size_t j = 0; j < user.size(); ++j)
        for (const auto& [key, value] : describeRecord (user[j]))
            text << "user[" << static_cast<int> (j) << "]." << key << "=" << value << "\n";

    return text.toStdString();
}
} // namespace quorin::test

#include <csignal>
#include <sys/resource.h>

namespace quorin::test
{
ScopedFileSizeLimit::ScopedFileSizeLimit (long long bytes)
{
    rlimit limit {};
    getrlimit (RLIMIT_FSIZE, &limit);
    previousSoftLimit = static_cast<unsigned long long> (limit.rlim_cur);
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the
    // process; only the soft limit is lowered and the hard one stays.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t> (bytes);
    setrlimit (RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit limit {};
    getrlimit (RLIMIT_FSIZE, &limit);
    // The soft limit is put back before the old handler, so no write in between can raise the
    // signal under the old handler.
    limit.rlim_cur = static_cast<rlim_t> (previousSoftLimit);
    setrlimit (RLIMIT_FSIZE, &limit);
    std::signal (SIGXFSZ, previousHandler);
}
} // namespace quorin::test
