/*
 * Digests the first limit_ bytes given with 128-bit XXH3 while counting every byte. Result reports
 * the digested count, both hash halves, and whether the file ended within the limit.
 */
#include "editor/FileContent.h"

#include <algorithm>
#include <xxhash.h>
#if defined(__x86_64__)
#include <xxh_x86dispatch.h>
#endif

namespace {

// The widest vector unit the processor has (AVX2 where there is one), which doubles the rate over the
// library's plain build.
void Update(XXH3_state_t* state, const char* data, std::size_t size)
{
#if defined(__x86_64__)
    XXH3_128bits_update_dispatch(state, data, size);
#else
    XXH3_128bits_update(state, data, size);
#endif
}

} // namespace

struct ContentDigest::State {
    XXH3_state_t* xxh = XXH3_createState();
    ~State() { XXH3_freeState(xxh); }
};

ContentDigest::ContentDigest(long long limit) : state_(std::make_unique<State>()), limit_(limit)
{
    XXH3_128bits_reset(state_->xxh);
}

ContentDigest::~ContentDigest() = default;

void ContentDigest::Add(const char* data, std::size_t size)
{
    // Bytes past the limit are counted but not hashed: with limit 10 and 8 given, a 5-byte call
    // hashes 2.
    const long long room = std::max(0LL, limit_ - given_);
    const std::size_t taken = static_cast<std::size_t>(std::min<long long>(room, static_cast<long long>(size)));
    if (taken > 0)
        Update(state_->xxh, data, taken);
    given_ += static_cast<long long>(size);
}

FileContent ContentDigest::Result(bool atEnd) const
{
    const XXH128_hash_t hash = XXH3_128bits_digest(state_->xxh);
    // Once bytes ran past the limit, the digested bytes did not reach the file's end, so toEnd
    // stays false.
    return {std::min(given_, limit_), hash.low64, hash.high64, atEnd && given_ <= limit_};
}
