/*
 * Moves Form3's progress bar to the percentage read and sets when the next move is due.
 */
#include "editor/ByteProgress.h"

#include <algorithm>
#include <climits>

#include "windows/Unit3.h"

void ByteProgress::Move(long long bytesRead)
{
    if (size_ <= 0) {
        Form3->ProgressBar1->SetPosition(100);
        nextStep_ = LLONG_MAX;
        return;
    }
    // Rounds up: for size 200 and 1 byte read, position is 1 and nextStep_ becomes 3.
    const long long position = (bytesRead * 100 + size_ - 1) / size_;
    Form3->ProgressBar1->SetPosition(static_cast<int>(std::min(position, 101LL)));
    nextStep_ = position > 100 ? LLONG_MAX : position * size_ / 100 + 1;
}
