/*
 * Reads a hosted plug-in's program names, preferring the VST3 unit information over JUCE's program
 * interface. readProgramList hands a visitor to the instance's extensions. For a VST3 instance,
 * the visitor queries IUnitInfo on the component and copies the names of its first program list.
 * Without IUnitInfo, the instance's own program names are used. The current index is then clamped
 * into whichever list resulted.
 */
#include "ProgramList.h"

// The VST3 SDK's headers are not written for our warning level.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow")
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace quorinhost
{
namespace
{
juce::String fromString128 (const Steinberg::Vst::String128 text)
{
    // String128 is a null-terminated array of UTF-16 code units, read here in place.
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// Reads the first program list of the component's unit information, if any.
struct UnitProgramReader : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override
    {
        auto* component = client.getIComponentPtr();

        if (component == nullptr)
            return;

        Steinberg::Vst::IUnitInfo* unitInfo = nullptr;

        if (component->queryInterface (Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**> (&unitInfo)) != Steinberg::kResultOk
            || unitInfo == nullptr)
            return;

        // Set as soon as IUnitInfo exists, even with no program list, so such a plug-in reports no
        // programs instead of falling back to JUCE's list.
        found = true;

        if (unitInfo->getProgramListCount() > 0)
        {
            Steinberg::Vst::ProgramListInfo listInfo {};

            if (unitInfo->getProgramListInfo (0, listInfo) == Steinberg::kResultOk)
            {
                for (Steinberg::int32 i = 0; i < listInfo.programCount; ++i)
                {
                    Steinberg::Vst::String128 name {};
                    // The result is not checked; a failed call leaves the zero-filled name, an
                    // empty entry that keeps positions aligned.
                    unitInfo->getProgramName (listInfo.id, i, name);
                    names.add (fromString128 (name));
                }
            }
        }

        // Balances the reference that the successful queryInterface added.
        unitInfo->release();
    }

    bool found = false;
    juce::StringArray names;
};
} // namespace

ProgramList readProgramList (juce::AudioPluginInstance& instance)
{
    UnitProgramReader reader;
    instance.getExtensions (reader);

    ProgramList list;

    if (reader.found)
    {
        list.names = reader.names;
    }
    else
    {
        for (int i = 0; i < instance.getNumPrograms(); ++i)
            list.names.add (instance.getProgramName (i));
    }

    // With an empty list the upper bound is 0, so current becomes 0; three names and a reported
    // program 5 give 2.
    list.current = juce::jlimit (0, juce::jmax (0, list.names.size() - 1), instance.getCurrentProgram());
    return list;
}
} // namespace quorinhost
