#include "editor/LineReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

bool LineReader::Fill()
{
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
    std::uint64_t lf = 0, cr = 0;
#if defined(__SSE2__)
    const __m128i lfs = _mm_set1_epi8('\n'), crs = _mm_set1_epi8('\r');
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        lf |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lfs))))
              << (16 * i);
        cr |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, crs))))
              << (16 * i);
    }
#else
    for (int i = 0; i < 64; ++i) {
        lf |= static_cast<std::uint64_t>(p[i] == '\n') << i;
        cr |= static_cast<std::uint64_t>(p[i] == '\r') << i;
    }
#endif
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
        if (failed_ || begin_ == end_)
            return false;
        line = std::string_view(buffer_.get() + begin_, end_ - begin_);
        begin_ = end_;
        endedInLineFeed_ = false;
        return true;
    }
}
