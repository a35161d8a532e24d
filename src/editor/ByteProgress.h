#pragma once
// The progress bar of a pass over a file, and the bytes a line counts for as read.
#include <string_view>

// Text mode hands a line over with its line feed, and one byte more is counted for the CR.
inline long long CountedLineBytes(std::string_view line, bool endedInLineFeed)
{
    return static_cast<long long>(line.size()) + (endedInLineFeed ? 1 : 0) + 1;
}

// The bar shows the bytes read as a whole percentage, rounded up; it is only touched when that
// percentage changes, and nextStep_ is the first byte count at which it does.
class ByteProgress {
public:
    explicit ByteProgress(long long size) : size_(size) {}

    void Update(long long bytesRead)
    {
        if (bytesRead >= nextStep_)
            Move(bytesRead);
    }

private:
    [[gnu::noinline]] void Move(long long bytesRead);

    long long size_;
    long long nextStep_ = 1;
};
