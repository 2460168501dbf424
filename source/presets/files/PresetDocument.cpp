/*
 * Turns a preset record into XML text and back. Writing converts the record to its value-tree form
 * and writes it with exact numbers. Reading first checks the text as untrusted XML. If the root
 * holds attributes alone, the record is read straight from them; otherwise the text is parsed into
 * an element and converted through a value tree. Both reading paths report whether name and
 * category were present.
 */
#include "presets/files/PresetDocument.h"

#include "presets/files/ExactXml.h"
#include "presets/files/PresetValueTree.h"
#include "presets/files/UntrustedXml.h"

#include <algorithm>
#include <string_view>

namespace ondrelis
{
namespace
{
bool hasAttribute (const UntrustedXmlDocument& document, std::string_view name)
{
    const auto& attributes = document.rootAttributes();
    return std::any_of (attributes.begin(), attributes.end(), [name] (const auto& each) { return each.name == name; });
}
} // namespace

void writePresetDocument (const PresetData& preset, juce::OutputStream& out)
{
    if (const auto xml = createXmlWithExactNumbers (presetDataToValueTree (preset)))
        xml->writeTo (out, juce::XmlElement::TextFormat());
}

std::optional<StoredPreset> readPresetDocument (const juce::String& text)
{
    const UntrustedXmlDocument document (text);

    if (! document.isSafe())
        return std::nullopt;

    if (document.hasFlatRoot())
    {
        if (document.rootTagName() != std::string_view (presetTreeType.getCharPointer().getAddress()))
            return std::nullopt;

        // If the attributes cannot be read directly, for example because one is a base64
        // attribute, control falls through to the full parse below rather than returning nothing.
        if (auto record = attributesToPresetData (document.rootAttributes()))
            return StoredPreset { std::move (*record), hasAttribute (document, "name"), hasAttribute (document, "category") };
    }

    const auto xml = document.parse();

    if (xml == nullptr)
        return std::nullopt;

    const auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.isValid() || tree.getType() != presetTreeType)
        return std::nullopt;

    return StoredPreset { valueTreeToPresetData (tree), tree.hasProperty ("name"), tree.hasProperty ("category") };
}
} // namespace ondrelis
