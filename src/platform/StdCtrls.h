#pragma once
// Labels, edits, combo boxes, list boxes, buttons, radio buttons, check boxes, group boxes, memos.
#include "platform/Controls.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QListWidget;
class QAbstractButton;
class QGroupBox;
class QPlainTextEdit;

enum class TAlignment { taLeftJustify, taCenter, taRightJustify };

class TLabel : public TControl {
public:
    explicit TLabel(TParent* parent, const AnsiString& caption = "");
    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    void SetAlignment(TAlignment alignment);
    // Sizes the label to its text, as an auto-sized label does.
    void SetAutoSize(bool on);

private:
    void Fit();
    QLabel* label_;
    AnsiString caption_;
    bool autoSize_ = true;
};

class TEdit : public TControl {
public:
    explicit TEdit(TParent* parent, const AnsiString& text = "");
    AnsiString Text() const { return text_; }
    // A real change runs OnChange at once; the same text is no change.
    void SetText(const AnsiString& text);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    void SetBorder(bool on);

    TNotifyEvent OnChange;

private:
    void UserEdited(const QString& text);
    QLineEdit* edit_;
    AnsiString text_;
    bool readOnly_ = false;
};

class TComboBox : public TControl {
public:
    explicit TComboBox(TParent* parent);
    AnsiString Text() const { return text_; }
    // The program's own setting: runs no change event.
    void SetText(const AnsiString& text);
    void SetDropDownCount(int count);

    TStrings Items;
    // Only the user's picks and typing run it.
    TNotifyEvent OnChange;
    bool WidgetEvent(QEvent* event) override;

private:
    void UserChanged(const QString& text);
    void ShowBeginning();
    QComboBox* combo_;
    AnsiString text_;
};

class TListBox : public TControl {
public:
    explicit TListBox(TParent* parent);
    TStrings Items;

private:
    QListWidget* list_;
};

class TButton : public TControl {
public:
    explicit TButton(TParent* parent, const AnsiString& caption = "");
    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    // Runs the click as a press of the button would.
    void Click();
    bool WidgetEvent(QEvent* event) override;

    // Any mouse button released over the button, after its click.
    TMouseEvent OnMouseUp;

private:
    AnsiString caption_;
};

using TBitBtn = TButton;

class TRadioButton : public TControl {
public:
    explicit TRadioButton(TParent* parent, const AnsiString& caption = "");
    AnsiString Caption() const { return caption_; }
    bool Checked() const { return checked_; }
    // Checking one unchecks the other radio buttons of its parent.
    void SetChecked(bool on);

private:
    QAbstractButton* button_;
    AnsiString caption_;
    bool checked_ = false;
};

class TCheckBox : public TControl {
public:
    explicit TCheckBox(TParent* parent, const AnsiString& caption = "");
    bool Checked() const { return checked_; }
    void SetChecked(bool on);

private:
    QAbstractButton* box_;
    bool checked_ = false;
};

class TGroupBox : public TControl, public TParent {
public:
    explicit TGroupBox(TParent* parent, const AnsiString& caption = "");
    QWidget* ClientWidget() const override { return widget_; }
};

class TMemo : public TControl {
public:
    explicit TMemo(TParent* parent);
    void SetLines(const std::vector<AnsiString>& lines);
    AnsiString Text() const;
    void SetVerticalScrollBar(bool on);

private:
    QPlainTextEdit* memo_;
};
