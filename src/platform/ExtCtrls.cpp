/*
 * Wraps Qt frames, labels and group boxes as controls. A panel is a sunken frame that other
 * controls can use as a parent. A bevel is a frame that lets mouse input through. An image is a
 * label sized to its picture. A radio group manages its own buttons: exclusivity is switched off
 * in Qt, so SetItemIndex alone decides which button is checked and when OnClick runs. Arrange lays
 * the buttons out in columns inside the box.
 */
#include "platform/ExtCtrls.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "platform/TextCodec.h"

TPanel::TPanel(TParent* parent) : TControl(parent, new QFrame)
{
    auto* frame = static_cast<QFrame*>(widget_);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(1);
}

void TPanel::SetEnabled(bool on)
{
    // The base records the state, so Enabled() and PassesMouse() follow it; the widget is then
    // re-enabled for looks only.
    TControl::SetEnabled(on);
    // Keep the look of an enabled panel: only the mouse and the focus go elsewhere.
    widget_->setEnabled(true);
    SetMouseTransparent(!on);
}

TBevel::TBevel(TParent* parent, TBevelShape shape, TBevelStyle style) : TControl(parent, new QFrame)
{
    auto* frame = static_cast<QFrame*>(widget_);
    frame->setFrameShape(shape == TBevelShape::bsTopLine ? QFrame::HLine : QFrame::Box);
    frame->setFrameShadow(style == TBevelStyle::bsRaised ? QFrame::Raised : QFrame::Sunken);
    // A bevel is decoration: clicks reach whatever lies beneath it.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
}

TImage::TImage(TParent* parent) : TControl(parent, new QLabel) {}

void TImage::SetPicture(const QPixmap& picture)
{
    static_cast<QLabel*>(widget_)->setPixmap(picture);
    // The control keeps its position and takes the picture's size.
    SetBounds(Left(), Top(), picture.width(), picture.height());
}

TRadioGroup::TRadioGroup(TParent* parent) : TControl(parent, new QGroupBox)
{
    box_ = static_cast<QGroupBox*>(widget_);
    group_ = new QButtonGroup(box_);
    // With Qt's exclusivity off, clicking the checked button would uncheck it; idClicked goes to
    // SetItemIndex, which checks it again.
    group_->setExclusive(false);
    QObject::connect(group_, &QButtonGroup::idClicked, [this](int id) { ClickItem(id); });
}

void TRadioGroup::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    box_->setTitle(BytesToQString(caption.view()));
}

void TRadioGroup::SetItems(const std::vector<AnsiString>& items)
{
    // The old buttons go before the new ones are made; ids restart at 0 in item order.
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(BytesToQString(items[i].view()), box_);
        b->setAutoExclusive(false);
        b->setFocusPolicy(Qt::StrongFocus);
        group_->addButton(b, static_cast<int>(i));
        b->show();
        buttons_.push_back(b);
    }
    Arrange();
}

void TRadioGroup::SetColumns(int columns)
{
    columns_ = columns < 1 ? 1 : columns;
    Arrange();
}

void TRadioGroup::Arrange()
{
    if (buttons_.empty())
        return;
    const int count = static_cast<int>(buttons_.size());
    // Rows per column, rounded up, and items fill column by column: 5 items in 2 columns give 3
    // rows, with items 0 to 2 in the first column and 3 and 4 in the second.
    const int rows = (count + columns_ - 1) / columns_;
    // The first 14 pixels are left above the buttons, and 4 pixels at each side.
    const int top = 14;
    const int cellW = (Width() - 8) / columns_;
    // rows is at least 1 here because count is not zero; a box too short for its rows gives each
    // button 16 pixels of height.
    const int cellH = rows ? (Height() - top - 4) / rows : 0;
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<std::size_t>(i)]->setGeometry(4 + (i / rows) * cellW, top + (i % rows) * cellH, cellW,
                                                           cellH > 0 ? cellH : 16);
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index past the last item clears the selection.
    if (index >= static_cast<int>(buttons_.size()))
        index = -1;
    const bool changed = index != itemIndex_;
    itemIndex_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(static_cast<int>(i) == index);
    // OnClick runs only for a real change to a selected item, so clearing the selection or
    // repeating it stays silent.
    if (changed && index >= 0)
        Fire(OnClick);
}

void TRadioGroup::ClickItem(int index) { SetItemIndex(index); }

QRadioButton* TRadioGroup::ItemButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

void TRadioGroup::SetFocus()
{
    if (!buttons_.empty())
        buttons_[static_cast<std::size_t>(itemIndex_ >= 0 ? itemIndex_ : 0)]->setFocus(Qt::OtherFocusReason);
}
