/*
 * Redirects HOME and XDG_CONFIG_HOME to a temporary folder for tests. ScopedUserDataFolder records
 * whether each variable was set and its value, then creates a folder named from the process id and
 * a UUID and points both variables at it. On destruction it puts the variables back, unsetting any
 * that were absent, and deletes the folder with everything in it.
 */
#include "support/UserDataFolder.h"

#include <cstdlib>
#include <unistd.h>

namespace quorin::test
{
namespace
{
// Tells an unset variable apart from one that is set but empty, so restoreVariable can unset it
// instead of setting it empty.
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

// Both variables are overwritten; the .config child is only named here, not created.
void pointUserDataAt (const juce::File& folder)
{
    ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    ::setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
}

ScopedUserDataFolder::ScopedUserDataFolder()
{
    hadHome = readVariable ("HOME", previousHome);
    hadConfigHome = readVariable ("XDG_CONFIG_HOME", previousConfigHome);

    // A name of its own: test processes run in parallel and must never share
    // a folder (picking the next free name is a race between processes).
    homeFolder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("quorin-user-data-" + juce::String (static_cast<int> (::getpid())) + "-"
                                    + juce::Uuid().toString());
    homeFolder.createDirectory();
    pointUserDataAt (homeFolder);
}

ScopedUserDataFolder::~ScopedUserDataFolder()
{
    restoreVariable ("HOME", hadHome, previousHome);
    restoreVariable ("XDG_CONFIG_HOME", hadConfigHome, previousConfigHome);
    // The variables are restored before the folder is removed.
    homeFolder.deleteRecursively();
}

// The path is built under home/.config, which is where pointUserDataAt sends the user
// application-data folder.
juce::File ScopedUserDataFolder::presetFolder() const
{
    return homeFolder.getChildFile (".config")
        .getChildFile ("Pelmark Audio")
        .getChildFile ("Ondrelis Quorin X - Resonant String & Pluck Synth")
        .getChildFile ("Presets");
}
} // namespace quorin::test
