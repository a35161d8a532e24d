#pragma once
// Reads a file line by line in large chunks; every line comes whole, whatever its length.
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "editor/FileContent.h"

class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False when the file cannot be opened or is no regular file (a directory, a pipe, a device).
    bool Open(const char* path);
    // Size of the open file in bytes.
    long long Size() const { return size_; }
    // From here on, keeps a digest of the bytes handed out, up to `limit`; call before the first line.
    void Digest(long long limit = std::numeric_limits<long long>::max());
    // The bytes handed out so far, as Digest keeps them; they run to the file's end where Next has met it.
    FileContent Content();

    // The next line without its line end (LF, or CR LF), valid until the next call. False at the end of
    // the file and on a read error; a last line without a line end comes whole.
    bool Next(std::string_view& line)
    {
        if (mask_ == 0)
            return NextFromNewBytes(line);
        TakeLine(line);
        return true;
    }
    // The whole lines that end within the next `size` bytes, all at once, valid until the next call and
    // readable for 64 bytes past their end. False, taking nothing, when fewer bytes are left or none of them is
    // a line feed.
    bool TakeBlock(std::size_t size, std::string_view& lines);
    // Takes back the last `bytes` bytes of the block just taken, as if they had not been read: what a
    // digest keeps ends where the reader's user stopped.
    void GiveBack(std::size_t bytes)
    {
        begin_ -= bytes;
        mask_ = 0;
        next_ = begin_;
    }
    // Whether the next line is held whole, so that Next hands it out without a refill, which would move or
    // drop the bytes of the lines handed out before it.
    bool NextLineHeld()
    {
        while (mask_ == 0 && next_ < end_)
            ScanGroup();
        return mask_ != 0 || atEnd_ || fd_ < 0;
    }
    // Whether the line just read ended in a line feed.
    bool EndedInLineFeed() const { return endedInLineFeed_; }
    bool Failed() const { return failed_; }

private:
    bool Fill();
    // Digests the bytes handed out since the last call.
    void DigestHandedOut();
    bool NextFromNewBytes(std::string_view& line);
    // Hands out the line that ends at the first line feed of mask_.
    void TakeLine(std::string_view& line)
    {
        const std::size_t lf = maskBase_ + static_cast<std::size_t>(__builtin_ctzll(mask_));
        const std::uint64_t bit = mask_ & (~mask_ + 1);
        mask_ ^= bit;
        // A CR before the line feed is never before begin_: the byte there ended the line before.
        const std::size_t length = lf - begin_ - ((crlf_ & bit) != 0 ? 1 : 0);
        line = std::string_view(buffer_.get() + begin_, length);
        begin_ = lf + 1;
        endedInLineFeed_ = true;
    }
    // Sets mask_ and crlf_ for the (at most 64) bytes from next_ that are held.
    void ScanGroup();

    int fd_ = -1;
    long long size_ = 0;
    std::unique_ptr<ContentDigest> digest_;
    std::size_t digested_ = 0; // bytes of the buffer from here to begin_ are handed out, not digested yet
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0; // first byte not yet handed out
    std::size_t end_ = 0;
    // The line feeds not yet handed out in the 64 bytes from maskBase_; bytes from next_ on are unscanned.
    std::uint64_t mask_ = 0;
    std::uint64_t crlf_ = 0; // the line feeds of mask_ that follow a CR
    std::size_t maskBase_ = 0;
    std::size_t next_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    bool metEnd_ = false; // Next has handed out the file's last byte or found none left
    bool endedInLineFeed_ = false;
};
