#include "editor/LineReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = 1 << 20;

} // namespace

LineReader::~LineReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool LineReader::Open(const char* path)
{
    fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat info {};
    if (::fstat(fd_, &info) == 0)
        size_ = info.st_size;
    capacity_ = kChunk;
    buffer_ = std::make_unique<char[]>(capacity_);
    return true;
}

bool LineReader::Fill()
{
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (capacity_ - end_ < kChunk / 2) {
        // A line longer than the buffer: grow it so the line still comes whole.
        auto grown = std::make_unique<char[]>(capacity_ * 2);
        std::memcpy(grown.get(), buffer_.get(), end_);
        buffer_ = std::move(grown);
        capacity_ *= 2;
    }
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.get() + end_, capacity_ - end_);
        if (n > 0) {
            end_ += static_cast<std::size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed_ = true;
        atEnd_ = true;
        return false;
    }
}

bool LineReader::Next(std::string_view& line)
{
    if (fd_ < 0)
        return false;
    for (;;) {
        char* const start = buffer_.get() + begin_;
        if (auto* lf = static_cast<char*>(std::memchr(start + scanned_, '\n', end_ - begin_ - scanned_))) {
            std::size_t length = static_cast<std::size_t>(lf - start);
            if (length > 0 && start[length - 1] == '\r')
                --length;
            line = std::string_view(start, length);
            begin_ += static_cast<std::size_t>(lf - start) + 1;
            scanned_ = 0;
            endedInLineFeed_ = true;
            return true;
        }
        scanned_ = end_ - begin_;
        if (!atEnd_ && Fill())
            continue;
        if (failed_ || begin_ == end_)
            return false;
        line = std::string_view(buffer_.get() + begin_, end_ - begin_);
        begin_ = end_;
        scanned_ = 0;
        endedInLineFeed_ = false;
        return true;
    }
}
