#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// Every test runs with JUCE initialised and with the user application-data
// folder pointed at a private temporary folder, so no test ever touches the
// real home folder.
int main (int argc, char** argv)
{
    const auto configHome = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("quorin-tests-" + juce::String (juce::Time::currentTimeMillis())
                                               + "-" + juce::String (juce::Random::getSystemRandom().nextInt()));
    configHome.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    ::testing::InitGoogleTest (&argc, argv);
    const int result = RUN_ALL_TESTS();

    configHome.deleteRecursively();
    return result;
}
