#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string>

namespace ondrelis
{
// The favourites file's text: one id per line, CR LF between lines and none
// after the last, UTF-8 with no byte-order mark.
//
// A line cannot hold a line break, and readers trim the blanks around each
// line, so an id with a line break, with blanks at an end (a preset name can
// hold either: a hand-edited or shared preset file says "line1&#10;line2") or
// starting with '%' is written escaped: '%' and then the id's UTF-8 bytes, each
// byte outside printable ASCII, and '%' itself, as '%' and two upper-case hex
// digits ("%U:line1%0Aline2"). An ordinary id begins "F:" or "U:", never '%',
// so it is written as it stands and its line reads as before.
std::string favouritesFileBytes (const juce::StringArray& ids);

// The ids a favourites file's bytes hold, in file order, up to the given count.
// Accepts UTF-8 (with or without a byte-order mark) or UTF-16 with its mark,
// LF, CR LF or CR line ends, blank lines and blanks around each line, which
// are trimmed. A line that is not well-formed text in its encoding, or holds a
// zero character, is dropped alone: the other lines are read. A '%' line is
// read back as the id it escapes; one whose escapes are not two hex digits
// each is taken as it stands, and one whose bytes are not UTF-8 is dropped.
juce::StringArray favouriteIdsFromBytes (const char* bytes, size_t size, int maximumIds);
} // namespace ondrelis
