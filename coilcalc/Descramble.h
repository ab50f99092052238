// The scrambled line form of catalogue tables. A scrambled line begins with
// a byte of 128 or more; its first byte is the plain byte plus 128 and every
// further byte is shifted by k = (line length mod 128) + 1, except where the
// shift would have produced a line or file end (13 or 26): such a byte is
// stored unshifted. Plain and scrambled lines may be mixed in one file.
#pragma once

#include <string>

namespace zrv {

// Turns one stored line back into its plain text, in place. An empty line,
// or one whose first byte is below 128, is left unchanged.
void Descramble(std::string& line);

// Writes the scrambled form of a plain line into `stored`. Returns false
// (leaving `stored` unspecified) when the line has no scrambled form that
// Descramble reads back exactly and that holds no byte 13 or 26 (a line or
// file end): an empty line, a first byte of 128 or more, or a byte whose
// shift collides with the unshifted bytes. Such a line is to be stored
// plain. A stored byte 10 is data: the table reader ends a scrambled line
// at CR only (a tab in a line whose length is a multiple of 128 is stored
// as 10).
bool Scramble(const std::string& plain, std::string& stored);

}  // namespace zrv
