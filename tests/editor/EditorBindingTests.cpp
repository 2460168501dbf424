// Opening the editor must never change the sound. A host may build (and tear
// down) the editor on a thread that the framework does not treat as the
// message thread; the attachments then take their parameters' values through
// queued updates, and anything a control queues while it is built, attached,
// laid out, shown or hidden runs first. Nothing of that may reach a parameter.

#include "editor/PluginEditor.h"
#include "processor/PluginProcessor.h"

#include "editor/EditorTestSupport.h"
#include "support/MainPageTestAccess.h"
#include "support/ShowingEditorWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

using namespace quorin::test;

namespace
{
std::vector<juce::RangedAudioParameter*> allParameters (OndrelisQuorinXAudioProcessor& processor)
{
    std::vector<juce::RangedAudioParameter*> parameters;
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameters.push_back (ranged);
    return parameters;
}

std::map<juce::String, float> valuesOf (const std::vector<juce::RangedAudioParameter*>& parameters)
{
    std::map<juce::String, float> values;
    for (auto* parameter : parameters)
        values[parameter->paramID] = parameter->getValue();
    return values;
}

void setNormalised (OndrelisQuorinXAudioProcessor& processor, const char* parameterId, float value)
{
    auto* parameter = processor.parameterState.getParameter (parameterId);
    ASSERT_NE (parameter, nullptr) << parameterId;
    parameter->setValueNotifyingHost (value);
}

// Runs the job on a thread of its own while it holds the message manager's
// lock, as a host's GUI thread does, and keeps the message loop running here
// meanwhile.
void runOffTheMessageThread (const std::function<void()>& job)
{
    std::atomic<bool> done { false };
    std::thread worker ([&] {
        const juce::MessageManagerLock lock;
        job();
        done = true;
    });
    while (! done)
        pumpMessages (5);
    worker.join();
}

// The sounds the editor is opened on: a factory preset, and every parameter
// away from its default with the controls' resting positions avoided (no
// macro at 0.5, a body type other than "Hybrid", orbs off position 0).
struct StartingSound
{
    const char* name;
    std::function<void (OndrelisQuorinXAudioProcessor&)> apply;
};

const StartingSound startingSounds[] = {
    { "Cedar Halo",
      [] (OndrelisQuorinXAudioProcessor& processor) {
          const int index = processor.findFactoryPresetIndex ("All Sounds", "Cedar Halo");
          ASSERT_GE (index, 0);
          processor.loadFactoryPreset (index);
      } },
    { "every parameter moved",
      [] (OndrelisQuorinXAudioProcessor& processor) {
          int n = 0;
          for (auto* parameter : allParameters (processor))
              parameter->setValueNotifyingHost (std::fmod (0.137f + 0.311f * static_cast<float> (n++), 0.96f) + 0.02f);
          setNormalised (processor, "morphMode", 0.0f);
          setNormalised (processor, "aether", 4.0f / 6.0f);
          setNormalised (processor, "drift", 2.0f / 6.0f);
          setNormalised (processor, "tone", 0.22f);
      } },
};

void expectNoParameterMoved (const std::map<juce::String, float>& before, const std::vector<juce::RangedAudioParameter*>& parameters,
                             const ParameterEventLog& log, const juce::String& when)
{
    for (auto* parameter : parameters)
        EXPECT_EQ (parameter->getValue(), before.at (parameter->paramID)) << parameter->paramID << " " << when;

    for (const auto& entry : log.entries)
        ADD_FAILURE() << when << ": " << entry.parameterId
                      << (entry.kind == ParameterEventLog::Entry::begin ? " began a gesture"
                          : entry.kind == ParameterEventLog::Entry::end ? " ended a gesture"
                                                                         : " was written " + juce::String (entry.normalisedValue));
}
} // namespace

TEST (EditorBinding, OpeningAndClosingOffTheMessageThreadChangesNoParameter)
{
    for (const auto& sound : startingSounds)
    {
        OndrelisQuorinXAudioProcessor processor;
        sound.apply (processor);
        const auto parameters = allParameters (processor);
        const auto before = valuesOf (parameters);
        ParameterEventLog log (parameters);

        for (int cycle = 1; cycle <= 10; ++cycle)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor;
            runOffTheMessageThread ([&] { editor.reset (processor.createEditor()); });
            ASSERT_NE (editor, nullptr);

            // Every queued update, timer tick and change message has its turn.
            pumpMessages (150);
            expectNoParameterMoved (before, parameters, log,
                                    juce::String (sound.name) + ", editor " + juce::String (cycle) + " open");
            if (HasFailure())
                return; // one opening tells all; the cycles after it would repeat it

            // The controls show the parameters, not their resting positions.
            auto& main = dynamic_cast<OndrelisQuorinXAudioProcessorEditor&> (*editor);
            EXPECT_NEAR (MainPageTestAccess::macroKnobs (main)[0].getSlider().getValue(),
                         processor.parameterState.getRawParameterValue ("tone")->load(), 1.0e-3);
            EXPECT_NEAR (MainPageTestAccess::visionCore (main).getSlider().getValue(),
                         processor.parameterState.getRawParameterValue ("morphMode")->load(), 1.0e-6);

            runOffTheMessageThread ([&] { editor.reset(); });
            pumpMessages (50);
            expectNoParameterMoved (before, parameters, log,
                                    juce::String (sound.name) + ", editor " + juce::String (cycle) + " closed");
        }
    }
}

// The same on the message thread, with the editor on screen: it is laid out,
// shown, and every page is shown and hidden in turn.
TEST (EditorBinding, ShowingEveryPageChangesNoParameter)
{
    QUORIN_REQUIRE_DISPLAY();

    OndrelisQuorinXAudioProcessor processor;
    startingSounds[1].apply (processor);
    const auto parameters = allParameters (processor);
    const auto before = valuesOf (parameters);
    ParameterEventLog log (parameters);

    for (int cycle = 1; cycle <= 2; ++cycle)
    {
        std::unique_ptr<OndrelisQuorinXAudioProcessorEditor> editor (
            dynamic_cast<OndrelisQuorinXAudioProcessorEditor*> (processor.createEditor()));
        ASSERT_NE (editor, nullptr);
        {
            ShowingEditorWindow window (*editor);
            pumpMessages (100);

            for (int page = 0; page < OndrelisQuorinXAudioProcessorEditor::numPages; ++page)
            {
                editor->setActivePage (static_cast<OndrelisQuorinXAudioProcessorEditor::Page> (page));
                pumpMessages (60);
            }

            editor->setActivePage (OndrelisQuorinXAudioProcessorEditor::Page::Main);
            editor->setSize (885, 579);
            pumpMessages (60);
        }
        editor.reset();
        pumpMessages (50);
        expectNoParameterMoved (before, parameters, log, "after cycle " + juce::String (cycle));
    }
}
