#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <unistd.h>

#include "support/UserDataFolder.h"

// Every test runs with JUCE initialised and with the user application-data
// folder pointed at a private temporary folder, so no test ever touches the
// real home folder. The framework finds that folder under HOME ("~/.config")
// and reads no XDG_CONFIG_HOME, so both are moved; child processes such as
// the test host inherit them.
int main (int argc, char** argv)
{
    const auto configHome = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("quorin-tests-" + juce::String (static_cast<int> (::getpid())) + "-"
                                               + juce::Uuid().toString());
    configHome.createDirectory();
    quorin::test::pointUserDataAt (configHome);

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();

    configHome.deleteRecursively();
    return result;
}
