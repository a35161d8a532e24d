#pragma once
// What a pass read of a file, told by its bytes rather than by its time stamps: how many, their digest,
// and whether they ran to the file's end.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

struct FileContent {
    long long bytes = 0;
    std::uint64_t low = 0, high = 0;
    bool toEnd = false;

    // Whether `read`, a later pass over the file's first `bytes` bytes, found what this pass did: the same
    // bytes, and the file ending there where this pass saw it end.
    bool MatchedBy(const FileContent& read) const
    {
        return read.bytes == bytes && read.low == low && read.high == high && (!toEnd || read.toEnd);
    }
};

// A running digest of bytes given in order, up to a limit; those past it are counted, not digested.
class ContentDigest {
public:
    explicit ContentDigest(long long limit = std::numeric_limits<long long>::max());
    ~ContentDigest();
    ContentDigest(const ContentDigest&) = delete;
    ContentDigest& operator=(const ContentDigest&) = delete;

    void Add(const char* data, std::size_t size);
    // The bytes up to the limit; `atEnd` when the file ended with the last byte given.
    FileContent Result(bool atEnd) const;

private:
    struct State;
    std::unique_ptr<State> state_;
    long long limit_;
    long long given_ = 0;
};
