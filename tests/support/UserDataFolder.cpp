#include "support/UserDataFolder.h"

#include <cstdlib>

namespace quorin::test
{
namespace
{
bool readVariable (const char* name, juce::String& value)
{
    if (const char* text = std::getenv (name))
    {
        value = juce::CharPointer_UTF8 (text);
        return true;
    }

    return false;
}

void restoreVariable (const char* name, bool had, const juce::String& value)
{
    if (had)
        ::setenv (name, value.toRawUTF8(), 1);
    else
        ::unsetenv (name);
}
} // namespace

void pointUserDataAt (const juce::File& folder)
{
    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
}

ScopedUserDataFolder::ScopedUserDataFolder()
{
    hadHome = readVariable ("HOME", previousHome);
    hadConfigHome = readVariable ("XDG_CONFIG_HOME", previousConfigHome);

    homeFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getNonexistentChildFile ("quorin-user-data", {}, false);
    homeFolder.createDirectory();
    pointUserDataAt (homeFolder);
}

ScopedUserDataFolder::~ScopedUserDataFolder()
{
    restoreVariable ("HOME", hadHome, previousHome);
    restoreVariable ("XDG_CONFIG_HOME", hadConfigHome, previousConfigHome);
    homeFolder.deleteRecursively();
}

juce::File ScopedUserDataFolder::presetFolder() const
{
    return homeFolder.getChildFile (".config")
        .getChildFile ("Pelmark Audio")
        .getChildFile ("Ondrelis Quorin X - Resonant String & Pluck Synth")
        .getChildFile ("Presets");
}
} // namespace quorin::test
