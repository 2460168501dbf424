#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string>

namespace ondrelis
{
// Far more ids than presets anyone keeps. A longer list is read up to here
// (an instance shows the first ones as favourites); the rest stay in the file.
constexpr int maximumFavouriteIds = 100000;

// The largest favourites file read, and so the largest written: 100,000 ids
// of 160 bytes each, 5,000 of 3,000 bytes each, while a hostile file of that
// size still opens in a few hundredths of a second.
constexpr juce::int64 maximumFavouritesFileBytes = 16 * 1024 * 1024;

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
// Lines past those read (see favouriteIdsFromBytes) follow the ids as they
// came.
std::string favouritesFileBytes (const juce::StringArray& ids, const std::string& linesBeyond = {});

// The ids a favourites file's bytes hold, in file order, up to the given count.
// Accepts UTF-8 (with or without a byte-order mark) or UTF-16 with its mark,
// LF, CR LF or CR line ends, blank lines and blanks around each line, which
// are trimmed. A line that is not well-formed text in its encoding, or holds a
// zero character, is dropped alone: the other lines are read. A '%' line is
// read back as the id it escapes; one whose escapes are not two hex digits
// each is taken as it stands, and one whose bytes are not UTF-8 is dropped.
//
// At most maximumIds ids are read, from at most four times as many lines
// (empty lines aside), so a list of any length, or a file of nothing but
// blank or damaged lines, costs no more than that to open. The lines after
// those read are ids all the same: when linesBeyond is given, each of them
// that is well-formed text and not blank is added to it as UTF-8, as it
// stands, with CR LF between lines, so that a file written from the ids read
// and these lines loses none.
juce::StringArray favouriteIdsFromBytes (const char* bytes, size_t size, int maximumIds,
                                         std::string* linesBeyond = nullptr);

// The lines (as favouriteIdsFromBytes leaves them beyond the ids it read)
// without those that stand for one of these ids.
std::string linesWithoutIds (const std::string& lines, const juce::StringArray& ids);
} // namespace ondrelis
