/*
 * Binds each control to a Qt widget: the constructor places the widget in its parent's client area
 * and installs an EventBridge, whose filter hands every widget event to WidgetEvent. WidgetEvent
 * turns double clicks, releases inside the widget and focus moves to a sibling into OnDblClick,
 * OnClick and OnExit, each run through Fire. Setters store the value first and touch the widget
 * only when there is one, so a control without a widget still keeps its state. ApplyColors puts
 * both the control colour and the font colour into the palette.
 */
#include "platform/Controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>

#include "platform/Forms.h"
#include "platform/TextCodec.h"

// True from WidgetEvent stops the event before the widget sees it.
bool EventBridge::eventFilter(QObject*, QEvent* event) { return control_->WidgetEvent(event); }

// ownedWidget_ is a QPointer, so it turns null if Qt deletes the widget first, and the destructor
// then deletes nothing.
TControl::TControl(TParent* parent, QWidget* widget) : widget_(widget), parent_(parent), ownedWidget_(widget)
{
    // Registration comes before the widget check, so a control without a widget is also handed to
    // the form under construction, if any.
    if (TForm* form = TForm::Constructing())
        form->Own(this);
    if (!widget_)
        return;
    widget_->setParent(parent_->ClientWidget());
    bridge_ = new EventBridge(this, widget_);
    widget_->installEventFilter(bridge_);
    widget_->show();
    if (parent_->PassesMouse())
        SetMouseTransparent(true);
}

TControl::~TControl()
{
    if (ownedWidget_) {
        // The filter goes first, so events sent while the widget is deleted do not reach
        // WidgetEvent of a control already being destroyed.
        ownedWidget_->removeEventFilter(bridge_);
        delete ownedWidget_;
    }
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (widget_)
        widget_->setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool v)
{
    visible_ = v;
    if (widget_)
        widget_->setVisible(v);
}

void TControl::SetEnabled(bool v)
{
    enabled_ = v;
    if (widget_)
        widget_->setEnabled(v);
}

void TControl::SetTabStop(bool v)
{
    tabStop_ = v;
    if (widget_)
        widget_->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

void TControl::SetHint(const AnsiString& hint)
{
    hint_ = hint;
    if (widget_)
        widget_->setToolTip(BytesToQString(hint.view()));
}

void TControl::SetColor(TColor c)
{
    color_ = c;
    ApplyColors();
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    if (widget_)
        widget_->setFont(MakeQFont(font));
    ApplyColors();
}

void TControl::SetFontColor(TColor c)
{
    font_.Color = c;
    ApplyColors();
}

void TControl::ApplyColors()
{
    if (!widget_)
        return;
    QPalette pal = widget_->palette();
    // Background roles change only for a set colour; autofill makes the widget paint its Window
    // colour.
    if (color_ != clDefault) {
        const QColor c = ToQColor(color_);
        pal.setColor(QPalette::Window, c);
        pal.setColor(QPalette::Base, c);
        pal.setColor(QPalette::Button, c);
        widget_->setAutoFillBackground(true);
    }
    if (font_.Color != clDefault) {
        const QColor c = ToQColor(font_.Color);
        // The style draws a radio button's or a check box's mark in the text colour: only their captions
        // take the font colour, so that a white caption still shows its check. A group box passes its
        // colours on to the radio buttons it holds.
        const bool drawsChecks = qobject_cast<QRadioButton*>(widget_) || qobject_cast<QCheckBox*>(widget_) ||
                                 qobject_cast<QGroupBox*>(widget_);
        // The Disabled group is left alone, so disabled text keeps the style's colour.
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::WindowText, c);
            pal.setColor(group, QPalette::ButtonText, c);
            if (!drawsChecks)
                pal.setColor(group, QPalette::Text, c);
        }
    }
    widget_->setPalette(pal);
}

void TControl::SetMouseTransparent(bool on)
{
    widget_->setAttribute(Qt::WA_TransparentForMouseEvents, on);
    // Children are made transparent too; turning it off leaves their focus policy as it is.
    for (QWidget* child : widget_->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents, on);
        child->setFocusPolicy(on ? Qt::NoFocus : child->focusPolicy());
    }
}

void TControl::SetFocus()
{
    if (widget_)
        widget_->setFocus(Qt::OtherFocusReason);
}

bool TControl::Focused() const { return widget_ && widget_->hasFocus(); }

void TControl::Fire(const TNotifyEvent& event)
{
    if (event)
        Application->Guard([&] { event(this); });
}

bool TControl::LeavesForSibling(Qt::FocusReason reason) const
{
    // Menus, popups, dialogs and other applications take the focus only for a while: no exit.
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    const QWidget* next = QApplication::focusWidget();
    // Focus passing to the control's own child widgets or to the menu bar is no exit.
    return next && next->window() == widget_->window() && !widget_->isAncestorOf(next) &&
           !qobject_cast<const QMenuBar*>(next);
}

bool TControl::WidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        Fire(OnDblClick);
        return false;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        // A release outside the widget, after dragging off it, is no click.
        if (OnClick && widget_->rect().contains(me->position().toPoint()))
            Fire(OnClick);
        return false;
    }
    case QEvent::FocusOut:
        if (LeavesForSibling(static_cast<QFocusEvent*>(event)->reason()))
            Fire(OnExit);
        return false;
    default:
        return false;
    }
}

QFont MakeQFont(const TFont& font)
{
    QFont f;
    QStringList families;
    // The IPA fonts share the metrics of the named ones: a 12-pixel line is about 12 pixels high, so the
    // layout's labels and boxes fit as placed.
    if (font.Name == kPGothic)
        families = {QString::fromUtf8(kPGothic), "MS PGothic", "IPAPGothic", "Noto Sans CJK JP", "IPAexGothic"};
    else
        families = {QString::fromUtf8(kGothic), "MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP", "IPAexGothic"};
    f.setFamilies(families);
    // Height is in pixels, so the size is set in pixels, not points.
    f.setPixelSize(font.Height);
    return f;
}
