#include "editor/OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Seams.h"

namespace {

// Writes all the bytes at the file's position; `throughSeam` lets a test's write seam see them.
bool WriteAll(int fd, const char* data, std::size_t size, bool throughSeam)
{
    std::size_t done = 0;
    while (done < size) {
        const long n = throughSeam && seams::fileWrite ? seams::fileWrite(fd, data + done, size - done)
                                                       : static_cast<long>(::write(fd, data + done, size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int NewFile(std::string& pattern)
{
    if (seams::newFile)
        return seams::newFile(pattern.data());
    return ::mkostemp(pattern.data(), O_CLOEXEC);
}

int Reserve(int fd, long long length)
{
    if (seams::fileReserve)
        return seams::fileReserve(fd, length);
    int error;
    while ((error = ::posix_fallocate(fd, 0, length)) == EINTR) {
    }
    return error;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

enum class KernelCopy { kDone, kUnsupported, kFailed };

// Copies `from` from `*in` to its end onto `to`, at `*out` or, when that is null, at `to`'s position.
// kUnsupported, having copied nothing, where the kernel cannot copy between these two files.
KernelCopy CopyInKernel(int from, loff_t* in, int to, loff_t* out)
{
    const loff_t start = *in;
    for (;;) {
        const ssize_t n = ::copy_file_range(from, in, to, out, std::size_t{1} << 30, 0);
        if (n == 0)
            return KernelCopy::kDone;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && *in == start && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            return KernelCopy::kUnsupported;
        if (n < 0)
            return KernelCopy::kFailed;
    }
}

} // namespace

OutputFile::~OutputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (placeFd_ >= 0)
        ::close(placeFd_);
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
        // A device or a pipe is written to as it comes, never replaced by a file.
        if (!S_ISREG(info.st_mode)) {
            if (!inPlaceFallback || (fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC)) < 0)
                return false;
            written_ = target_;
            inPlace_ = true;
            return true;
        }
        // A file of more than one name is written in place, so that every name sees the new text.
        if (info.st_nlink > 1 && inPlaceFallback)
            return OpenInPlace();
    }
    std::filesystem::path folder = std::filesystem::path(target_).parent_path();
    if (folder.empty())
        folder = ".";
    std::string pattern = (folder / ("." + std::filesystem::path(target_).filename().string() + ".XXXXXX")).string();
    fd_ = NewFile(pattern);
    // Only a folder that refuses new files is written in place: no room for a new file is no room for
    // the new text either.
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
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error)
        folder = "/tmp";
    std::string pattern = (folder / "mervo.XXXXXX").string();
    fd_ = NewFile(pattern);
    if (fd_ < 0)
        return false;
    // Nameless from the start: nothing is left behind, whatever ends the save.
    ::unlink(pattern.c_str());
    placeFd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (placeFd_ < 0)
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
    if (digest_)
        digest_->Add(data, size);
    if (!WriteAll(fd_, data, size, true))
        failed_ = true;
}

void OutputFile::CopyByHand(int from, long long offset, int to, bool newText)
{
    for (;;) {
        const ssize_t n = seams::fileRead ? seams::fileRead(from, buffer_.get(), kBufferBytes, offset)
                                          : ::pread(from, buffer_.get(), kBufferBytes, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed_ = true;
        if (n <= 0)
            return;
        if (newText && digest_)
            digest_->Add(buffer_.get(), static_cast<std::size_t>(n));
        if (!WriteAll(to, buffer_.get(), static_cast<std::size_t>(n), newText)) {
            failed_ = true;
            return;
        }
        offset += n;
    }
}

void OutputFile::WriteRest(int fd, long long offset)
{
    Flush();
    loff_t from = offset;
    // In the kernel where it can, but for bytes to digest; a test's write seam sees every byte copied by hand.
    const KernelCopy copy = seams::fileWrite || digest_ ? KernelCopy::kUnsupported : CopyInKernel(fd, &from, fd_, nullptr);
    if (copy == KernelCopy::kUnsupported)
        CopyByHand(fd, from, fd_, true);
    else if (copy == KernelCopy::kFailed)
        failed_ = true;
}

// The new text over the target once there is room for all of it: a failure before the first byte is
// written over leaves the old text whole.
void OutputFile::Overwrite()
{
    struct stat before {}, text {};
    if (::fstat(placeFd_, &before) != 0 || ::fstat(fd_, &text) != 0) {
        failed_ = true;
        return;
    }
    if (text.st_size > 0 && Reserve(placeFd_, text.st_size) != 0) {
        // A reserve may have grown the file part way before it failed; should the cut fail too, the old
        // text is still whole in front of what the reserve added.
        struct stat after {};
        if (::fstat(placeFd_, &after) != 0 || after.st_size != before.st_size) {
            const int cut = ::ftruncate(placeFd_, before.st_size);
            static_cast<void>(cut);
        }
        failed_ = true;
        return;
    }
    // The room is there: the writes over it stand outside a test's write seam, which plays the full disk.
    loff_t in = 0, out = 0;
    const KernelCopy copy = CopyInKernel(fd_, &in, placeFd_, &out);
    if (copy == KernelCopy::kUnsupported)
        CopyByHand(fd_, 0, placeFd_, false);
    else if (copy == KernelCopy::kFailed)
        failed_ = true;
    if (::ftruncate(placeFd_, text.st_size) != 0)
        failed_ = true;
}

bool OutputFile::Close()
{
    if (fd_ < 0)
        return false;
    Flush();
    if (placeFd_ >= 0 && !failed_)
        Overwrite();
    const int written = placeFd_ >= 0 ? placeFd_ : fd_;
    if (::close(written) != 0)
        failed_ = true;
    // The new text's first copy has served: only the target's close tells whether the save holds.
    if (placeFd_ >= 0)
        ::close(fd_);
    fd_ = placeFd_ = -1;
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
