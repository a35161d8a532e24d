/*
 * Keeps a cell's bytes and its decoded text side by side, together with the byte offset where each
 * UTF-16 unit begins. Open decodes the bytes and records those offsets. Each Change finds the
 * prefix and suffix the new text shares with the old one. It encodes only the part between them
 * and splices that into the bytes. It then shifts the offsets that follow, so that Change can be
 * called again and again after a single Open.
 */
#include "platform/EditedCell.h"

#include <algorithm>

#include "platform/TextCodec.h"

QString EditedCell::Open(std::string_view bytes)
{
    bytes_.assign(bytes);
    starts_.clear();
    text_ = CellText(bytes, &starts_);
    // A sentinel at the end, so starts_[text_.size()] is the end of the bytes when nothing is kept
    // at the tail.
    starts_.push_back(bytes_.size());
    return text_;
}

const std::string& EditedCell::Change(const QString& text)
{
    // An editor changes one stretch of its text at a time: what lies before and after it keeps its bytes.
    const qsizetype oldSize = text_.size();
    const qsizetype shorter = std::min(oldSize, text.size());
    qsizetype head = 0;
    while (head < shorter && text_[head] == text[head])
        ++head;
    // Never keep only the first half of a surrogate pair; the whole pair is then encoded again.
    if (head > 0 && text_[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = 0;
    // The tail may not overlap the head. For old "abc" and new "abXc": head is 2, tail is 1, and
    // only "X" is encoded and inserted between bytes starts_[2] and starts_[2].
    while (tail < shorter - head && text_[oldSize - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    // `tail < oldSize` keeps oldSize - tail - 1 in range; a kept low surrogate whose high half is
    // replaced is encoded again with it.
    if (tail > 0 && tail < oldSize && text_[oldSize - tail].isLowSurrogate() && text_[oldSize - tail - 1].isHighSurrogate())
        --tail;

    std::string typed;
    std::vector<std::size_t> typedStarts;
    AppendTypedBytes(QStringView(text).sliced(head, text.size() - tail - head), typed, &typedStarts);
    const std::size_t from = starts_[static_cast<std::size_t>(head)];
    const std::size_t to = starts_[static_cast<std::size_t>(oldSize - tail)];
    bytes_.replace(from, to - from, typed);

    const auto first = starts_.begin() + head;
    // Drops the offsets of the replaced units; `rest` is the first kept unit after them, or the
    // sentinel.
    const auto rest = starts_.erase(first, starts_.begin() + (oldSize - tail));
    for (auto it = rest; it != starts_.end(); ++it)
        *it = *it - to + from + typed.size();
    for (std::size_t& start : typedStarts)
        start += from;
    starts_.insert(starts_.begin() + head, typedStarts.begin(), typedStarts.end());
    text_ = text;
    return bytes_;
}
