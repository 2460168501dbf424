#pragma once

#include <juce_core/juce_core.h>

namespace quorin::test
{
// Points the user application-data folder at a fresh, empty folder of its own
// for as long as it lives, then removes it and restores the previous one, so
// each test sees only the preset files and favourites it wrote itself.
//
// The framework resolves the folder anew at every call, from the HOME
// variable ("~/.config"); XDG_CONFIG_HOME is set as well for frameworks that
// honour it. Build the processor after this object, so its constructor scans
// the fresh folder.
class ScopedUserDataFolder
{
public:
    ScopedUserDataFolder();
    ~ScopedUserDataFolder();

    // The instrument's preset folder inside the fresh home (not created here).
    juce::File presetFolder() const;
    juce::File favouritesFile() const { return presetFolder().getChildFile ("Favourites.txt"); }
    const juce::File& home() const noexcept { return homeFolder; }

private:
    juce::File homeFolder;
    juce::String previousHome, previousConfigHome;
    bool hadHome = false, hadConfigHome = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedUserDataFolder)
};

// Points HOME and XDG_CONFIG_HOME at this folder (the user application-data
// folder becomes folder/.config).
void pointUserDataAt (const juce::File& folder);
} // namespace quorin::test
