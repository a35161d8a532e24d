/*
 * TApplication owns every form and treats the first form adopted as the main one. It installs an
 * application-wide event filter that sends menu shortcuts and file drops to the form under the
 * event. It runs Qt's event loop until the main form closes. Each TForm owns a FormWindow that
 * turns the close button into TForm::Close and stamps each activation with a raise counter.
 * ModalScope uses those stamps to put stay-on-top windows back in order after a modal box. Handler
 * code runs inside Guard, so an exception reaches ShowException as a message box instead of
 * leaving the loop.
 */
#include "platform/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <algorithm>

#include "platform/Icons.h"
#include "platform/Menus.h"
#include "platform/Seams.h"
#include "platform/TextCodec.h"

// Set by the TApplication constructor, and cleared by its destructor only while it still points at
// that object.
TApplication* Application = nullptr;

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form) : form_(form) {}
    TForm* Form() const { return form_; }

protected:
    void changeEvent(QEvent* event) override
    {
        // Only gaining activation counts as being raised; losing it changes nothing.
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            form_->NoteRaised();
        QWidget::changeEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The form decides: its close query runs, and it hides itself instead of being destroyed.
        event->ignore();
        form_->Close();
    }

private:
    TForm* form_;
};

namespace {

// Walks from the event's target to its top-level window; non-widgets and top-level windows that
// are not forms (dialogs, popups) give null.
TForm* FormOf(QObject* target)
{
    auto* widget = qobject_cast<QWidget*>(target);
    if (!widget)
        return nullptr;
    auto* window = dynamic_cast<FormWindow*>(widget->window());
    return window ? window->Form() : nullptr;
}

// Only local files are kept, with names in the local file-name encoding from QFile::encodeName;
// the list can be empty.
std::vector<AnsiString> DroppedFiles(const QMimeData* mime)
{
    std::vector<AnsiString> names;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile())
            continue;
        const QByteArray name = QFile::encodeName(url.toLocalFile());
        names.emplace_back(std::string(name.constData(), static_cast<std::size_t>(name.size())));
    }
    return names;
}

// Menu shortcuts win over the focused control's own keys; dropped files go to the form's dispatch.
class ApplicationFilter : public QObject {
public:
    bool eventFilter(QObject* target, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            return Key(target, static_cast<QKeyEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            TForm* form = FormOf(target);
            // Returning false leaves the event to Qt, so a form that takes no files refuses the
            // drag.
            if (!form || !form->AcceptsFiles() || !drag->mimeData()->hasUrls())
                return false;
            // The drag must be accepted on enter and move, or Qt never delivers the drop.
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            TForm* form = FormOf(target);
            if (!form || !form->AcceptsFiles() || !drop->mimeData()->hasUrls())
                return false;
            drop->acceptProposedAction();
            TMessage message;
            message.Msg = WM_DROPFILES;
            message.WParam = MakeDrop(DroppedFiles(drop->mimeData()));
            // A handler's exception is shown and the drop still counts as handled.
            Application->Guard([&] { form->Dispatch(message); });
            return true;
        }
        default:
            return false;
        }
    }

private:
    static bool Key(QObject* target, QKeyEvent* key)
    {
        TForm* form = FormOf(target);
        // A form without a main menu lets every key through to its controls.
        if (!form || !form->Menu())
            return false;
        // The key and its modifiers form one number, compared against the menu's shortcuts.
        const int combination = key->keyCombination().toCombined();
        TMenuItem* item = form->Menu()->FindShortCut(combination);
        if (!item)
            return false;
        if (key->type() == QEvent::ShortcutOverride) {
            // Claim the key so that no Qt shortcut takes it; the key press follows.
            key->accept();
            return true;
        }
        // The menu item runs on the key press, and returning true keeps the key from the focused
        // control.
        item->Click();
        return true;
    }
};

} // namespace

TApplication::TApplication() : lastPump_(std::chrono::steady_clock::now())
{
    Application = this;
    // Closing windows never quits; only Terminate, called when the main form closes, ends the
    // loop.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());
    inputFilter_ = new ApplicationFilter;
    // A filter on the application sees each object's events before its own handlers do.
    qApp->installEventFilter(inputFilter_);
}

TApplication::~TApplication()
{
    // Forms go first, while the filter and the global pointer still exist.
    DestroyForms();
    qApp->removeEventFilter(inputFilter_);
    delete inputFilter_;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    // The form's constructor has finished, so controls created from now on no longer register with
    // it.
    TForm::EndConstruction();
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
    // OnCreate runs once the form is in forms_ and MainForm is set, so a handler already sees
    // both.
    forms_.back()->DoCreate();
}

void TApplication::DestroyForms()
{
    // pop_back frees the newest form first; clearing terminated_ lets a later Run start the loop
    // again.
    while (!forms_.empty())
        forms_.pop_back();
    mainForm_ = nullptr;
    terminated_ = false;
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    // If Terminate already ran while forms were created or shown, the loop is not entered at all.
    if (!terminated_)
        QApplication::exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::PumpIfDue()
{
    const auto now = std::chrono::steady_clock::now();
    // At most one pump every 15 milliseconds, however often ProcessMessages reaches here.
    if (now - lastPump_ < std::chrono::milliseconds(15))
        return;
    lastPump_ = now;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

TApplication::ModalScope::ModalScope()
{
    // Only the outermost scope sends the windows down; nested scopes only count depth.
    if (Application && Application->modalDepth_++ == 0)
        for (const auto& form : Application->forms_)
            form->StepDown(true);
}

TApplication::ModalScope::~ModalScope()
{
    if (!Application || --Application->modalDepth_ != 0)
        return;
    // Back in the order they stood, the lowest first, so that each comes back above those beneath it.
    std::vector<TForm*> forms;
    for (const auto& form : Application->forms_)
        forms.push_back(form.get());
    // Forms are sorted by raise stamp, keeping creation order on ties; each StepDown(false) raises
    // its form, so stamps 3 then 5 leave the form stamped 5 on top.
    std::stable_sort(forms.begin(), forms.end(),
                     [](const TForm* a, const TForm* b) { return a->RaisedAt() < b->RaisedAt(); });
    for (TForm* form : forms)
        form->StepDown(false);
}

void TApplication::ShowException(const Exception& e)
{
    // The box is modal too, so windows that stay on top step beneath it while it runs.
    const ModalScope modal;
    // When a test has set the message-box seam, it gets the title and message instead of a real
    // box.
    if (seams::messageBox) {
        seams::messageBox(title_, e.Message());
        return;
    }
    // The box sits over the main form's window, or has no parent before one exists.
    QWidget* parent = mainForm_ ? mainForm_->Window() : nullptr;
    QMessageBox box(QMessageBox::Critical, BytesToQString(title_.view()), BytesToQString(e.Message().view()),
                    QMessageBox::Ok, parent);
    box.exec();
}

TForm::TForm(TApplication*) : window_(std::make_unique<FormWindow>(this))
{
    // Controls made until Adopt ends construction become this form's components.
    constructing_ = this;
    client_ = new QWidget(window_.get());
    client_->setAutoFillBackground(true);
    // Closing only hides the window; window_ owns it and frees it with the form.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
}

TForm::~TForm()
{
    // An explicit newest-first order, since a vector's own destruction order is not fixed; window_
    // is freed after this body.
    while (!components_.empty())
        components_.pop_back();
}

QWidget* TForm::Window() const { return window_.get(); }

void TForm::SetCaption(const AnsiString& caption)
{
    caption_ = caption;
    window_->setWindowTitle(BytesToQString(caption.view()));
}

// Frame geometry, so the position is that of the title bar's corner, not of the client area.
int TForm::Left() const { return window_->frameGeometry().left(); }
int TForm::Top() const { return window_->frameGeometry().top(); }
int TForm::Width() const { return OuterSize().width(); }
int TForm::Height() const { return OuterSize().height(); }

QSize TForm::OuterSize() const
{
    // Qt learns a window's frame only when it is first shown; until then it is expected to get the frame
    // that the windows shown so far got (the main window's first), so that a window is placed right on its
    // first showing. Its position needs no such help: until then a move places the frame's corner.
    static QMargins shownFrame;
    // Before the first show, the size is the window plus the last frame margins seen, which are
    // zero until some window has been measured.
    if (!shown_) {
        TForm* main = Application ? Application->MainForm() : nullptr;
        // Measuring a shown main form refreshes shownFrame before it is used.
        if (main && main != this && main->shown_)
            main->OuterSize();
        return window_->size().grownBy(shownFrame);
    }
    const QRect outer = window_->frameGeometry(), inner = window_->geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // A null frame, one not yet decorated, never overwrites the remembered one.
    if (!frame.isNull())
        shownFrame = frame;
    return outer.size();
}

void TForm::SetLeft(int v)
{
    // A position set here turns off centering on the screen in Place.
    placed_ = true;
    window_->move(v, Top());
}

void TForm::SetTop(int v)
{
    placed_ = true;
    window_->move(Left(), v);
}

void TForm::SetClientSize(int width, int height)
{
    clientWidth_ = width;
    clientHeight_ = height;
    // The menu bar takes its preferred height above the client area, and the window grows by that
    // much.
    const int menuHeight = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width, menuHeight);
    client_->setGeometry(0, menuHeight, width, height);
    // Lifts any fixed size from UpdateFlags so that resize can work; UpdateFlags fixes it again at
    // the new size.
    window_->setMinimumSize(0, 0);
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_->resize(width, height + menuHeight);
    UpdateFlags();
}

void TForm::SetColor(TColor c)
{
    // clDefault leaves the palette as it is.
    if (c == clDefault)
        return;
    QPalette pal = client_->palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    client_->setPalette(pal);
}

void TForm::SetFont(const TFont& font)
{
    window_->setFont(MakeQFont(font));
    if (font.Color != clDefault) {
        QPalette pal = client_->palette();
        pal.setColor(QPalette::WindowText, ToQColor(font.Color));
        client_->setPalette(pal);
    }
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    borderStyle_ = style;
    UpdateFlags();
}

void TForm::SetFormStyle(TFormStyle style)
{
    formStyle_ = style;
    UpdateFlags();
}

void TForm::SetMenu(TMainMenu* menu)
{
    menu_ = menu;
    menuBar_ = new QMenuBar(window_.get());
    menu->Build(menuBar_);
    // Lays out again with the stored client size, so the bar gets room above it.
    SetClientSize(clientWidth_, clientHeight_);
}

void TForm::SetResizable(bool on)
{
    resizable_ = on;
    UpdateFlags();
}

void TForm::SetMaximizeBox(bool on)
{
    maximizeBox_ = on;
    UpdateFlags();
}

void TForm::UpdateFlags()
{
    // A dialog border has no minimize or maximize button and cannot be resized.
    const bool dialog = borderStyle_ == TBorderStyle::bsDialog;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (!dialog) {
        flags |= Qt::WindowMinimizeButtonHint;
        if (maximizeBox_)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (formStyle_ == TFormStyle::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    // Changing a widget's flags hides it, so a window that was showing is shown again.
    const bool wasVisible = window_->isVisible();
    if (window_->windowFlags() != flags)
        window_->setWindowFlags(flags);
    if (dialog || !resizable_)
        window_->setFixedSize(window_->size());
    else {
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (wasVisible && !window_->isVisible())
        window_->show();
}

void TForm::StepDown(bool down)
{
    QWindow* handle = window_->windowHandle();
    // Only windows that stay on top are affected, and only once Qt has made their native window.
    if (formStyle_ != TFormStyle::fsStayOnTop || !handle)
        return;
    // On the native window only: changing the widget's own flags would hide it and show it again.
    Qt::WindowFlags flags = window_->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, !down);
    handle->setFlags(flags);
    if (!down && window_->isVisible())
        window_->raise();
}

void TForm::NoteRaised()
{
    // One counter for all forms, so a later raise always has a larger stamp.
    static unsigned long raises = 0;
    raisedAt_ = ++raises;
}

void TForm::Place()
{
    // Runs once, and only for centered forms that SetLeft or SetTop has not placed.
    if (placed_ || position_ != TPosition::poScreenCenter)
        return;
    placed_ = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Centers the window on the available area of the primary screen; width and height here
        // leave out the frame.
        window_->move(area.center() - QPoint(window_->width() / 2, window_->height() / 2));
    }
}

bool TForm::Visible() const { return window_->isVisible(); }

void TForm::Show()
{
    Place();
    // Set first, so OuterSize reads real frame geometry from now on.
    shown_ = true;
    window_->show();
    window_->raise();
    NoteRaised();
}

void TForm::Hide() { window_->hide(); }

void TForm::Close()
{
    bool canClose = true;
    // The handler may clear canClose; if it throws, the message is shown and canClose keeps the
    // last value it was given.
    if (OnCloseQuery)
        Application->Guard([&] { OnCloseQuery(this, canClose); });
    if (!canClose)
        return;
    window_->hide();
    // Closing the main form ends the run loop; closing any other form only hides it.
    if (Application->MainForm() == this)
        Application->Terminate();
}

void TForm::Repaint() { window_->repaint(); }

// Forms ignore messages unless a subclass overrides this.
void TForm::Dispatch(TMessage&) {}

void TForm::DoCreate()
{
    if (OnCreate)
        Application->Guard([&] { OnCreate(this); });
}

void TForm::SetAcceptsFiles(bool on)
{
    acceptsFiles_ = on;
    // The window takes drops only when asked; the filter checks AcceptsFiles as well.
    window_->setAcceptDrops(on);
}
