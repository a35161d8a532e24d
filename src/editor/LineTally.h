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

// Counts the lines of `lines` from the line that starts at `at` up to the first that may read "0" once
// trimmed, and moves `at` to its start, or to the end when no line may. The lines passed over certainly do
// not read "0".
LineTally TallyToZeroLine(std::string_view lines, std::size_t& at);
