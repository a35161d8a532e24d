#pragma once
// A file written through a large buffer, with explicit lengths (NUL bytes included), under a new name
// beside its target; the target is replaced only once everything was written and closed.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "editor/FileContent.h"

class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False when the target cannot be written. An existing target must itself open for writing. With
    // `inPlaceFallback`, a target that is no regular file, a file of more than one name, or a file in a
    // folder that refuses new files by permission is written in place; without it, a target that is no
    // regular file or in such a folder cannot be written, and one of more names is replaced. No room for
    // the new file fails. A regular file written in place keeps its old text whole until Close: the new
    // text waits in the system's temporary folder until room for it is reserved in the target.
    bool Open(const std::string& target, bool inPlaceFallback);
    void Write(std::string_view bytes)
    {
        if (bytes.size() <= kBufferBytes - used_) {
            // The view of an empty line may hold no pointer, and memcpy must never be given none.
            if (!bytes.empty())
                std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
            return;
        }
        WriteLarge(bytes);
    }
    // The text and a carriage return and line feed.
    void WriteLine(std::string_view text)
    {
        Write(text);
        Write("\r\n");
    }
    // The bytes of the open file `fd` from `offset` to its end.
    void WriteRest(int fd, long long offset);
    // Writes out the buffer (over the target, when written in place) and closes the file; false when
    // anything failed since Open.
    bool Close();
    // From here on, keeps a digest of the text written; call before the first write.
    void DigestWrites() { digest_ = std::make_unique<ContentDigest>(); }
    // The text written, as DigestWrites keeps it.
    FileContent Content() const { return digest_ ? digest_->Result(true) : FileContent{}; }
    // The file written so far (the new name, or the target when written in place).
    const std::string& WrittenPath() const { return written_; }
    // Puts the closed file in place under the target's name; false on failure, leaving the target as it was.
    bool Place();
    bool Commit() { return Close() && Place(); }

private:
    static constexpr std::size_t kBufferBytes = 1 << 20;
    bool OpenInPlace();
    void WriteLarge(std::string_view bytes);
    void Flush();
    void WriteOut(const char* data, std::size_t size);
    // `newText`: bytes of the text being written, rather than its copy over an in-place target.
    void CopyByHand(int from, long long offset, int to, bool newText);
    void Overwrite();

    int fd_ = -1;
    // The target of an in-place write of a regular file, while fd_ holds its new text.
    int placeFd_ = -1;
    std::string target_;
    std::string written_;
    std::unique_ptr<char[]> buffer_ = std::make_unique<char[]>(kBufferBytes);
    std::size_t used_ = 0;
    std::unique_ptr<ContentDigest> digest_;
    bool inPlace_ = false;
    bool failed_ = false;
    bool placed_ = false;
};
