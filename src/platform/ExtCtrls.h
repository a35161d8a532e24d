#pragma once
// Panels, bevels, images and radio groups.
#include <vector>

#include "platform/Controls.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

class TPanel : public TControl, public TParent {
public:
    explicit TPanel(TParent* parent);
    QWidget* ClientWidget() const override { return widget_; }
    // A disabled panel is a display: clicks pass through it and its contents to what lies beneath.
    void SetEnabled(bool on) override;
    bool PassesMouse() const override { return !Enabled(); }
};

enum class TBevelShape { bsBox, bsTopLine };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
public:
    TBevel(TParent* parent, TBevelShape shape, TBevelStyle style);
};

class TImage : public TControl {
public:
    explicit TImage(TParent* parent);
    void SetPicture(const QPixmap& picture);
};

class TRadioGroup : public TControl {
public:
    explicit TRadioGroup(TParent* parent);
    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    void SetItems(const std::vector<AnsiString>& items);
    int ItemIndex() const { return itemIndex_; }
    // Selecting another item runs OnClick inside the setter; -1 clears without it.
    void SetItemIndex(int index);
    void SetColumns(int columns);
    // The user's click on item `index`.
    void ClickItem(int index);
    QRadioButton* ItemButton(int index) const;
    // The focus goes to the selected item, or to the first.
    void SetFocus() override;

private:
    void Arrange();
    QGroupBox* box_;
    QButtonGroup* group_;
    std::vector<QRadioButton*> buttons_;
    AnsiString caption_;
    int itemIndex_ = -1;
    int columns_ = 1;
};
