#include "editor/OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Seams.h"

namespace {

constexpr std::size_t kBufferBytes = 1 << 20;

long WriteBytes(int fd, const char* data, std::size_t size)
{
    if (seams::fileWrite)
        return seams::fileWrite(fd, data, size);
    return static_cast<long>(::write(fd, data, size));
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

OutputFile::~OutputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!inPlace_ && !placed_ && !written_.empty())
        ::unlink(written_.c_str());
}

bool OutputFile::Open(const std::string& target, bool inPlaceFallback)
{
    std::error_code error;
    // A link is followed, so that the file it names is replaced and the link stays.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
    target_ = error ? target : resolved.string();
    mode_t mode = NewFileMode();
    struct stat info {};
    if (::stat(target_.c_str(), &info) == 0) {
        const int probe = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0)
            return false;
        ::close(probe);
        mode = info.st_mode & 07777;
    }
    std::filesystem::path folder = std::filesystem::path(target_).parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / ("." + std::filesystem::path(target_).filename().string() + ".XXXXXX")).string();
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0) {
        written_ = pattern;
        if (::fchmod(fd_, mode) != 0)
            failed_ = true;
    } else if (inPlaceFallback) {
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            return false;
        written_ = target_;
        inPlace_ = true;
    } else {
        return false;
    }
    buffer_.reserve(kBufferBytes);
    return true;
}

void OutputFile::Write(std::string_view bytes)
{
    if (buffer_.size() + bytes.size() > kBufferBytes)
        Flush();
    if (bytes.size() >= kBufferBytes) {
        buffer_.assign(bytes);
        Flush();
        return;
    }
    buffer_.append(bytes);
}

void OutputFile::Flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const long n = WriteBytes(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

bool OutputFile::Close()
{
    if (fd_ < 0)
        return false;
    Flush();
    if (::close(fd_) != 0)
        failed_ = true;
    fd_ = -1;
    return !failed_;
}

bool OutputFile::Place()
{
    if (failed_ || fd_ >= 0)
        return false;
    if (!inPlace_ && ::rename(written_.c_str(), target_.c_str()) != 0)
        return false;
    placed_ = true;
    return true;
}
