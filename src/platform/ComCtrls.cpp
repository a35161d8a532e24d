/*
 * Wraps a QLabel as the status bar's one panel and a QProgressBar as the progress bar; each keeps
 * its value in its own fields and passes it on to the widget.
 */
#include "platform/ComCtrls.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "platform/TextCodec.h"

TStatusBar::TStatusBar(TParent* parent) : TControl(parent, new QLabel)
{
    label_ = static_cast<QLabel*>(widget_);
    label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label_->setContentsMargins(2, 0, 2, 0);
}

void TStatusBar::SetSimpleText(const AnsiString& text)
{
    text_ = text;
    label_->setText(BytesToQString(text.view()));
}

TProgressBar::TProgressBar(TParent* parent) : TControl(parent, new QProgressBar)
{
    bar_ = static_cast<QProgressBar*>(widget_);
    bar_->setTextVisible(false);
    bar_->setRange(min_, max_);
}

void TProgressBar::SetPosition(int position)
{
    if (position == position_)
        return;
    position_ = position;
    // Position keeps the value as set, while the widget gets it clamped, so 150 on 0..100 shows
    // full.
    bar_->setValue(std::clamp(position, min_, max_));
}

void TProgressBar::SetRange(int min, int max)
{
    min_ = min;
    max_ = max;
    bar_->setRange(min, max);
    bar_->setValue(std::clamp(position_, min_, max_));
}
