#pragma once
// What tells a file from another put in its place or from itself changed since: where it lives, its size
// and the time of its last change.
#include <sys/stat.h>

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;

    static FileIdentity Of(const struct stat& info)
    {
        return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
