#pragma once
// Base of every control: place, visibility, colours, hint, and the events the forms bind.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/Classes.h"

class TControl;

// Anything that holds controls: a form's client area, a panel, a group box.
class TParent {
public:
    virtual ~TParent() = default;
    virtual QWidget* ClientWidget() const = 0;
    // A disabled display panel lets clicks through to what lies beneath it.
    virtual bool PassesMouse() const { return false; }
};

class EventBridge : public QObject {
public:
    EventBridge(TControl* control, QObject* parent) : QObject(parent), control_(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TControl* control_;
};

class TControl : public TObject {
public:
    // A control without parent has no widget: it only holds state.
    TControl(TParent* parent, QWidget* widget);
    ~TControl() override;

    QWidget* Widget() const { return widget_; }
    TParent* Parent() const { return parent_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }

    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);

    AnsiString Hint() const { return hint_; }
    void SetHint(const AnsiString& hint);
    void SetColor(TColor c);
    void SetFont(const TFont& font);
    void SetFontColor(TColor c);
    TColor Color() const { return color_; }
    const TFont& Font() const { return font_; }

    virtual void SetFocus();
    bool Focused() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnExit;

    // The widget's events in the form's terms; true when consumed.
    virtual bool WidgetEvent(QEvent* event);
    // Runs a bound event at the catch boundary.
    void Fire(const TNotifyEvent& event);

protected:
    virtual void ApplyColors();
    // A focus move away that counts as leaving the control: to another control of the same window.
    bool LeavesForSibling(Qt::FocusReason reason) const;
    // Makes the widget and its descendants pass mouse events through.
    void SetMouseTransparent(bool on);

    QWidget* widget_;
    TParent* parent_;
    QPointer<QWidget> ownedWidget_;
    EventBridge* bridge_ = nullptr;

private:
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = true;
    AnsiString hint_;
    TColor color_ = clDefault;
    TFont font_;
};

QFont MakeQFont(const TFont& font);
inline QColor ToQColor(TColor c) { return QColor::fromRgb(static_cast<QRgb>(c)); }
