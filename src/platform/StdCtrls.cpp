/*
 * Builds the standard controls on Qt widgets and keeps each control's value (text, caption, check)
 * in a field beside the widget, so a control made without a parent, which gets no widget, still
 * holds and returns its values. Program setters write the field and then the widget; user signals
 * from the widget write the field and fire the control's events. Combo and list boxes rebuild
 * their Qt lists whenever Items.OnChange runs. ComboWidget and PushButtonWidget subclass Qt
 * widgets to change how the popup list opens and closes and to report mouse-ups.
 */
#include "platform/StdCtrls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/Forms.h"
#include "platform/TextCodec.h"

namespace {

template <class W>
W* MaybeWidget(TParent* parent)
{
    // A null parent yields no widget; the constructor then leaves its Qt pointer null and the
    // setters only update fields.
    return parent ? new W : nullptr;
}

QString Q(const AnsiString& s) { return BytesToQString(s.view()); }

// A text the program sets shows its beginning, not the end where Qt leaves the cursor.
void SetShownText(QLineEdit* edit, const AnsiString& text)
{
    edit->setText(Q(text));
    edit->setCursorPosition(0);
}

// The list opens on the item the text names, none when no item does, so that Return in the list keeps
// what was typed instead of an item picked earlier.
class ComboWidget : public QComboBox {
public:
    ComboWidget()
    {
        // After Qt's own filter is in place (it comes with the list), so that this one sees keys first.
        view()->installEventFilter(this);
    }

    void showPopup() override
    {
        // The typed text and cursor are saved because selecting an item replaces the edit text;
        // findText gives -1 when no item matches, which selects none.
        QLineEdit* edit = lineEdit();
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        {
            // Blocked so that choosing the index and putting the text back send no signals.
            const QSignalBlocker block(this);
            setCurrentIndex(findText(text));
            if (edit->text() != text) {
                edit->setText(text);
                edit->setCursorPosition(cursor);
            }
        }
        // Told so by the list itself, or its focus would make the first item current when none is; Qt then
        // makes the item above current, if there is one.
        view()->setCurrentIndex(QModelIndex());
        QComboBox::showPopup();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt leaves the list open on Return when no item is current; the list closes, the text stays.
        if (watched == view() && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Both Return and keypad Enter count; returning true consumes the key so Qt's own
            // handling never sees it.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !view()->currentIndex().isValid()) {
                hidePopup();
                return true;
            }
        }
        return QComboBox::eventFilter(watched, event);
    }
};

} // namespace

TLabel::TLabel(TParent* parent, const AnsiString& caption) : TControl(parent, MaybeWidget<QLabel>(parent))
{
    label_ = static_cast<QLabel*>(widget_);
    SetCaption(caption);
}

void TLabel::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    if (label_) {
        label_->setText(Q(caption));
        // Refitting after each caption keeps an auto-sized label as large as its new text.
        Fit();
    }
}

void TLabel::SetAlignment(TAlignment alignment)
{
    if (!label_)
        return;
    const Qt::Alignment h = alignment == TAlignment::taCenter        ? Qt::AlignHCenter
                            : alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                                      : Qt::AlignLeft;
    // Vertical placement is always top, whatever the horizontal choice.
    label_->setAlignment(h | Qt::AlignTop);
}

void TLabel::SetAutoSize(bool on)
{
    autoSize_ = on;
    Fit();
}

void TLabel::Fit()
{
    if (!label_)
        return;
    const QSize hint = label_->sizeHint();
    // Without auto size the width stays the caller's, but the height may not fall below the
    // text's.
    if (autoSize_)
        TControl::SetBounds(Left(), Top(), hint.width(), hint.height());
    else
        label_->setMinimumHeight(hint.height());
}

TEdit::TEdit(TParent* parent, const AnsiString& text) : TControl(parent, MaybeWidget<QLineEdit>(parent)), text_(text)
{
    edit_ = static_cast<QLineEdit*>(widget_);
    if (!edit_)
        return;
    // The starting text is shown without firing OnChange.
    SetShownText(edit_, text);
    // textEdited comes only from the user's typing, not from setText, so SetText's changes never
    // arrive here as well.
    QObject::connect(edit_, &QLineEdit::textEdited, [this](const QString& t) { UserEdited(t); });
}

void TEdit::SetText(const AnsiString& text)
{
    if (text == text_)
        return;
    text_ = text;
    if (edit_)
        SetShownText(edit_, text);
    Fire(OnChange);
}

void TEdit::UserEdited(const QString& text)
{
    const AnsiString bytes(QStringToBytes(text));
    // Compared as bytes, so an edit whose conversion equals the stored text fires nothing.
    if (bytes == text_)
        return;
    text_ = bytes;
    Fire(OnChange);
}

void TEdit::SetReadOnly(bool on)
{
    // Kept in the field even without a widget, so ReadOnly() answers for a parentless edit too.
    readOnly_ = on;
    if (edit_)
        edit_->setReadOnly(on);
}

void TEdit::SetBorder(bool on)
{
    if (edit_)
        edit_->setFrame(on);
}

TComboBox::TComboBox(TParent* parent) : TControl(parent, MaybeWidget<ComboWidget>(parent))
{
    combo_ = static_cast<QComboBox*>(widget_);
    if (!combo_)
        return;
    combo_->setEditable(true);
    // NoInsert keeps typed text out of the item list.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // Qt would complete a typed start to an item while the program reads only what was typed.
    combo_->setCompleter(nullptr);
    // clear() empties the edit text too, so the stored text is written back; signals are blocked
    // so the rebuild fires nothing.
    Items.OnChange = [this] {
        const QSignalBlocker block(combo_);
        combo_->clear();
        for (const AnsiString& item : Items.Items())
            combo_->addItem(Q(item));
        combo_->setEditText(Q(text_));
    };
    // A pick from the list arrives through textActivated, typing through the line edit's
    // textEdited; either fires OnChange.
    QObject::connect(combo_, &QComboBox::textActivated, [this](const QString& t) { UserChanged(t); });
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, [this](const QString& t) { UserChanged(t); });
}

void TComboBox::SetText(const AnsiString& text)
{
    text_ = text;
    if (combo_) {
        const QSignalBlocker block(combo_);
        combo_->setEditText(Q(text));
        // While the user is in the box the cursor stays where it is; otherwise the start of a long
        // text shows.
        if (!combo_->hasFocus())
            ShowBeginning();
    }
}

void TComboBox::ShowBeginning() { combo_->lineEdit()->setCursorPosition(0); }

bool TComboBox::WidgetEvent(QEvent* event)
{
    const bool consumed = TControl::WidgetEvent(event);
    // Left holding a long text, the box shows its beginning, as an edit without the focus does.
    if (event->type() == QEvent::FocusOut && LeavesForSibling(static_cast<QFocusEvent*>(event)->reason()))
        ShowBeginning();
    return consumed;
}

void TComboBox::SetDropDownCount(int count)
{
    if (combo_)
        combo_->setMaxVisibleItems(count);
}

void TComboBox::UserChanged(const QString& text)
{
    text_ = AnsiString(QStringToBytes(text));
    // Unlike TEdit there is no comparison: each pick or edit fires, even one that leaves the text
    // unchanged.
    Fire(OnChange);
}

TListBox::TListBox(TParent* parent) : TControl(parent, MaybeWidget<QListWidget>(parent))
{
    list_ = static_cast<QListWidget*>(widget_);
    if (!list_)
        return;
    Items.OnChange = [this] {
        // The whole Qt list is rebuilt on each change of Items.
        list_->clear();
        for (const AnsiString& item : Items.Items())
            list_->addItem(Q(item));
    };
}

class PushButtonWidget : public QPushButton {
public:
    explicit PushButtonWidget(TButton* owner) : owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QPushButton::mousePressEvent(e);
        e->accept(); // keep the release of any button here, for the mouse-up event
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QPushButton::mouseReleaseEvent(e);
        // The base release runs first, so the clicked signal and OnClick come before OnMouseUp; a
        // release outside the button reports nothing.
        if (owner_->OnMouseUp && rect().contains(e->position().toPoint())) {
            // Any other button, the left included, reports as mbLeft.
            const auto button = e->button() == Qt::RightButton    ? TMouseButton::mbRight
                                : e->button() == Qt::MiddleButton ? TMouseButton::mbMiddle
                                                                  : TMouseButton::mbLeft;
            const QPoint p = e->position().toPoint();
            // Shift state is always passed as 0; coordinates are relative to the button.
            Application->Guard([&] { owner_->OnMouseUp(owner_, button, 0, p.x(), p.y()); });
        }
    }

private:
    TButton* owner_;
};

// The widget is given this while the base is still being built; it reads owner_ only later, on a
// mouse release.
TButton::TButton(TParent* parent, const AnsiString& caption)
    : TControl(parent, parent ? new PushButtonWidget(this) : nullptr)
{
    if (auto* button = static_cast<QPushButton*>(widget_)) {
        QObject::connect(button, &QPushButton::clicked, [this] { Fire(OnClick); });
        QPalette pal = button->palette();
        // The button face takes the program's clBtnFace colour instead of the style's.
        pal.setColor(QPalette::Button, ToQColor(clBtnFace));
        button->setPalette(pal);
    }
    SetCaption(caption);
}

void TButton::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    if (auto* button = static_cast<QPushButton*>(widget_))
        button->setText(Q(caption));
}

void TButton::Click() { Fire(OnClick); }

bool TButton::WidgetEvent(QEvent* event)
{
    // The click comes from the button's own signal, keyboard presses included.
    if (event->type() == QEvent::MouseButtonRelease)
        return false;
    return TControl::WidgetEvent(event);
}

TRadioButton::TRadioButton(TParent* parent, const AnsiString& caption)
    : TControl(parent, MaybeWidget<QRadioButton>(parent)), caption_(caption)
{
    button_ = static_cast<QAbstractButton*>(widget_);
    if (!button_)
        return;
    button_->setText(Q(caption));
    // Qt's automatic exclusivity is off; SetChecked clears the siblings itself, so program and
    // user checks go the same way.
    button_->setAutoExclusive(false);
    QObject::connect(button_, &QAbstractButton::clicked, [this] {
        // With exclusivity off, a click on a checked button unchecks it in Qt, so it is checked
        // again; a click on an unchecked one goes through SetChecked to clear the siblings.
        if (!checked_)
            SetChecked(true);
        else
            button_->setChecked(true);
    });
}

void TRadioButton::SetChecked(bool on)
{
    checked_ = on;
    if (button_)
        button_->setChecked(on);
    // Unchecking touches no siblings, and without a widget there are none to reach.
    if (!on || !widget_)
        return;
    // Only the sibling QRadioButton widgets are unchecked; no TRadioButton field is written here.
    for (QObject* sibling : widget_->parent()->children())
        if (auto* other = qobject_cast<QRadioButton*>(sibling); other && other != button_)
            other->setChecked(false);
}

TCheckBox::TCheckBox(TParent* parent, const AnsiString& caption) : TControl(parent, MaybeWidget<QCheckBox>(parent))
{
    box_ = static_cast<QAbstractButton*>(widget_);
    if (box_) {
        box_->setText(Q(caption));
        // toggled also comes from setChecked, so the field follows both user clicks and the
        // program.
        QObject::connect(box_, &QAbstractButton::toggled, [this](bool on) { checked_ = on; });
    }
}

void TCheckBox::SetChecked(bool on)
{
    checked_ = on;
    if (box_)
        box_->setChecked(on);
}

// Unlike most controls here, a group box gets a widget even without a parent, as TMemo does.
TGroupBox::TGroupBox(TParent* parent, const AnsiString& caption) : TControl(parent, new QGroupBox)
{
    static_cast<QGroupBox*>(widget_)->setTitle(Q(caption));
}

TMemo::TMemo(TParent* parent) : TControl(parent, new QPlainTextEdit)
{
    memo_ = static_cast<QPlainTextEdit*>(widget_);
}

void TMemo::SetLines(const std::vector<AnsiString>& lines)
{
    QStringList text;
    for (const AnsiString& line : lines)
        text << Q(line);
    // Lines are joined with '\n', so an empty vector gives an empty memo.
    memo_->setPlainText(text.join('\n'));
}

AnsiString TMemo::Text() const { return AnsiString(QStringToBytes(memo_->toPlainText())); }

void TMemo::SetVerticalScrollBar(bool on)
{
    // Off means scroll bars as needed, not none.
    memo_->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}
