#pragma once
// Reads a file line by line in large chunks; every line comes whole, whatever its length.
#include <memory>
#include <string_view>

class LineReader {
public:
    LineReader() = default;
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // False when the file cannot be opened.
    bool Open(const char* path);
    // Size of the open file in bytes.
    long long Size() const { return size_; }

    // The next line without its line end (LF, or CR LF), valid until the next call. False at the end of
    // the file and on a read error; a last line without a line end comes whole.
    bool Next(std::string_view& line);
    // Whether the line just read ended in a line feed.
    bool EndedInLineFeed() const { return endedInLineFeed_; }
    bool Failed() const { return failed_; }

private:
    bool Fill();

    int fd_ = -1;
    long long size_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;   // first byte not yet handed out
    std::size_t scanned_ = 0; // bytes from begin_ known to hold no line feed
    std::size_t end_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    bool endedInLineFeed_ = false;
};
