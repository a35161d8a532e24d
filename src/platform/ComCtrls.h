#pragma once
// Status bar with one simple panel, and the progress bar.
#include "platform/Controls.h"

class QLabel;
class QProgressBar;

class TStatusBar : public TControl {
public:
    explicit TStatusBar(TParent* parent);
    AnsiString SimpleText() const { return text_; }
    void SetSimpleText(const AnsiString& text);

private:
    QLabel* label_;
    AnsiString text_;
};

class TProgressBar : public TControl {
public:
    explicit TProgressBar(TParent* parent);
    int Position() const { return position_; }
    // Above Max the bar shows full.
    void SetPosition(int position);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);

private:
    QProgressBar* bar_;
    int position_ = 0, min_ = 0, max_ = 100;
};
