#include "editor/LineReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/ByteMasks.h"

namespace {

constexpr std::size_t kChunk = 1 << 20;
// Room past the buffer's end, so that the scan may read a whole 64-byte group.
constexpr std::size_t kSlack = 64;

} // namespace

LineReader::~LineReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool LineReader::Open(const char* path)
{
    // A named pipe would block the open until a writer comes; the kind of file is checked once open.
    fd_ = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        return false;
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    size_ = info.st_size;
    capacity_ = kChunk;
    buffer_ = std::make_unique<char[]>(capacity_ + kSlack);
    return true;
}

void LineReader::Digest(long long limit) { digest_ = std::make_unique<ContentDigest>(limit); }

void LineReader::DigestHandedOut()
{
    if (digest_ && begin_ > digested_)
        digest_->Add(buffer_.get() + digested_, begin_ - digested_);
    digested_ = begin_;
}

FileContent LineReader::Content()
{
    DigestHandedOut();
    return digest_ ? digest_->Result(metEnd_ && begin_ == end_) : FileContent{};
}

bool LineReader::Fill()
{
    // The bytes handed out are digested in one go as they leave the buffer, not line by line.
    DigestHandedOut();
    digested_ = 0;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (capacity_ - end_ < kChunk / 2) {
        // A line longer than the buffer: grow it so the line still comes whole.
        auto grown = std::make_unique<char[]>(capacity_ * 2 + kSlack);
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

void LineReader::ScanGroup()
{
    const char* const p = buffer_.get() + next_;
    std::uint64_t lf = EqualMask(p, '\n');
    const std::uint64_t cr = EqualMask(p, '\r');
    const std::size_t count = end_ - next_;
    if (count < 64)
        lf &= (std::uint64_t{1} << count) - 1;
    // A CR as the last byte before the group counts for a line feed at its first byte.
    const std::uint64_t crBefore = next_ > 0 && p[-1] == '\r' ? 1 : 0;
    maskBase_ = next_;
    mask_ = lf;
    crlf_ = lf & ((cr << 1) | crBefore);
    next_ += 64;
}

bool LineReader::NextFromNewBytes(std::string_view& line)
{
    if (fd_ < 0)
        return false;
    for (;;) {
        while (mask_ == 0 && next_ < end_)
            ScanGroup();
        if (mask_ != 0) {
            TakeLine(line);
            return true;
        }
        // Every byte held is scanned and none from begin_ on is a line feed.
        const std::size_t scanned = end_ - begin_;
        if (!atEnd_ && Fill()) {
            next_ = scanned;
            continue;
        }
        // The end is met by the user only here: a refill that finds no more bytes meets it for nobody.
        metEnd_ = !failed_;
        if (failed_ || begin_ == end_)
            return false;
        line = std::string_view(buffer_.get() + begin_, end_ - begin_);
        begin_ = end_;
        endedInLineFeed_ = false;
        return true;
    }
}

bool LineReader::TakeBlock(std::size_t size, std::string_view& lines)
{
    if (fd_ < 0)
        return false;
    if (end_ - begin_ < size) {
        if (atEnd_)
            return false;
        Fill();
        // The scan starts again from the first byte not handed out, wherever the refill put it.
        mask_ = 0;
        next_ = begin_;
        if (end_ - begin_ < size)
            return false;
    }
    const char* const first = buffer_.get() + begin_;
    const void* const lastLineFeed = ::memrchr(first, '\n', size);
    if (lastLineFeed == nullptr)
        return false;
    const std::size_t taken = static_cast<std::size_t>(static_cast<const char*>(lastLineFeed) - first) + 1;
    lines = std::string_view(first, taken);
    begin_ += taken;
    mask_ = 0;
    next_ = begin_;
    endedInLineFeed_ = true;
    return true;
}
