#include "editor/OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Seams.h"

namespace {

long WriteBytes(int fd, const char* data, std::size_t size)
{
    if (seams::fileWrite)
        return seams::fileWrite(fd, data, size);
    return static_cast<long>(::write(fd, data, size));
}

int NewFile(std::string& pattern)
{
    if (seams::newFile)
        return seams::newFile(pattern.data());
    return ::mkostemp(pattern.data(), O_CLOEXEC);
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
    struct stat info {};
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (exists) {
        // Not blocking on a pipe that nobody reads.
        const int probe = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0)
            return false;
        ::close(probe);
        // A device or a pipe is written to, never replaced by a file; so is a file of more than one
        // name, so that every name sees the new text.
        if (!S_ISREG(info.st_mode))
            return inPlaceFallback && OpenInPlace();
        if (info.st_nlink > 1 && inPlaceFallback)
            return OpenInPlace();
    }
    std::filesystem::path folder = std::filesystem::path(target_).parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / ("." + std::filesystem::path(target_).filename().string() + ".XXXXXX")).string();
    fd_ = NewFile(pattern);
    // Only a folder that refuses new files is written in place: where there is no room for the new
    // file, writing in place would empty the old one and then fail.
    if (fd_ < 0)
        return inPlaceFallback && (errno == EACCES || errno == EPERM) && OpenInPlace();
    written_ = pattern;
    if (::fchmod(fd_, exists ? info.st_mode & 07777 : NewFileMode()) != 0)
        failed_ = true;
    // Kept where allowed; as another user, the new file stays one's own.
    if (exists && ::fchown(fd_, info.st_uid, info.st_gid) != 0 && errno != EPERM)
        failed_ = true;
    return true;
}

bool OutputFile::OpenInPlace()
{
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return false;
    written_ = target_;
    inPlace_ = true;
    return true;
}

void OutputFile::WriteLarge(std::string_view bytes)
{
    Flush();
    if (bytes.size() <= kBufferBytes)
        Write(bytes);
    else
        WriteOut(bytes.data(), bytes.size());
}

void OutputFile::Flush()
{
    WriteOut(buffer_.get(), used_);
    used_ = 0;
}

void OutputFile::WriteOut(const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const long n = WriteBytes(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void OutputFile::WriteRest(int fd, long long offset)
{
    Flush();
    loff_t from = offset;
    // In the kernel where it can; a test's write seam sees every byte through the loop below.
    while (!seams::fileWrite) {
        const ssize_t n = ::copy_file_range(fd, &from, fd_, nullptr, std::size_t{1} << 30, 0);
        if (n == 0)
            return;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && from == offset && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            break;
        if (n < 0) {
            failed_ = true;
            return;
        }
    }
    for (;;) {
        const ssize_t n = ::pread(fd, buffer_.get(), kBufferBytes, from);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed_ = true;
        if (n <= 0)
            return;
        WriteOut(buffer_.get(), static_cast<std::size_t>(n));
        from += n;
    }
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
