#pragma once
// Lines handled in bulk: counted without being handed out one at a time.
#include <cstddef>
#include <string_view>

struct LineTally {
    long long lines = 0;
    long long bytes = 0; // as CountedLineBytes counts them
};

// `lines` are whole lines, each ended by a line feed, readable for 64 bytes past their end (LineReader::TakeBlock).
LineTally TallyLines(std::string_view lines);

// Where in `lines`, from the line that starts at `from`, the first line begins that may read "0" once trimmed;
// lines.size() when none does. Lines it passes over certainly do not.
std::size_t NextZeroLine(std::string_view lines, std::size_t from);
