#pragma once
// The application object and the form: top-level windows, their close query and the run loop.
#include <QWidget>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/Controls.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"
#include "platform/WinApi.h"

class TForm;
class TMainMenu;
class QMenuBar;

enum class TBorderStyle { bsSizeable, bsDialog };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TPosition { poDesigned, poScreenCenter };

class TApplication : public TObject {
public:
    TApplication();
    ~TApplication() override;

    void Initialize() {}
    AnsiString Title() const { return title_; }
    void SetTitle(const AnsiString& title) { title_ = title; }

    // Creates a form; the first one created becomes the main form.
    template <class T>
    void CreateForm(T*& reference)
    {
        auto form = std::make_unique<T>(this);
        reference = form.get();
        Adopt(std::move(form));
    }
    TForm* MainForm() const { return mainForm_; }
    // Frees every form, newest first (tests start each case from fresh forms).
    void DestroyForms();

    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // Lets every pending event run; cheap enough to call once per line of a big file.
    void ProcessMessages()
    {
        if (seams::processMessages)
            seams::processMessages();
        // Looking at the clock on every call would cost more than the work it interleaves with.
        if ((++pumpCalls_ & 0x3F) == 0)
            PumpIfDue();
    }

    void ShowException(const Exception& e);
    // Held while a modal dialog or message box runs: the windows that stay on top step down beneath it
    // and come back on top, in the order they stood, when the last one closes.
    class ModalScope {
    public:
        ModalScope();
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;
    };
    // Runs code at a catch boundary: an escaping exception is shown and the program goes on.
    template <class F>
    void Guard(F&& f)
    {
        try {
            f();
        } catch (const Exception& e) {
            ShowException(e);
        } catch (const std::exception& e) {
            ShowException(Exception(e.what()));
        }
    }

private:
    void Adopt(std::unique_ptr<TForm> form);
    void PumpIfDue();

    AnsiString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    int modalDepth_ = 0;
    unsigned pumpCalls_ = 0;
    std::chrono::steady_clock::time_point lastPump_;
    QObject* inputFilter_ = nullptr;
};

extern TApplication* Application;

class FormWindow;

class TForm : public TObject, public TParent {
public:
    explicit TForm(TApplication* owner);
    ~TForm() override;

    QWidget* ClientWidget() const override { return client_; }
    QWidget* Window() const;

    AnsiString Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);
    // Outer frame in screen pixels.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int v);
    void SetTop(int v);
    void SetClientSize(int width, int height);
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetColor(TColor c);
    void SetFont(const TFont& font);
    void SetBorderStyle(TBorderStyle style);
    void SetFormStyle(TFormStyle style);
    void SetPosition(TPosition position) { position_ = position; }
    void SetMenu(TMainMenu* menu);
    TMainMenu* Menu() const { return menu_; }
    void SetResizable(bool on);
    void SetMaximizeBox(bool on);
    // A window that stays on top leaves the top layer while `down`, and returns to it after, raised.
    void StepDown(bool down);
    // When the window was last brought to the front: a higher number stands higher.
    unsigned long RaisedAt() const { return raisedAt_; }
    // Shown or activated: the window system brought it to the front.
    void NoteRaised();

    bool Visible() const;
    void Show();
    void Hide();
    // Runs the close query; when it agrees the form hides, and the main form ends the run.
    void Close();
    void Repaint();

    // Window messages that are not Qt events (dropped files).
    virtual void Dispatch(TMessage& message);

    TNotifyEvent OnCreate;
    TCloseQueryEvent OnCloseQuery;

    // Called by the application once construction has finished.
    void DoCreate();
    bool AcceptsFiles() const { return acceptsFiles_; }
    // The form whose layout is being built: its controls become its components.
    static TForm* Constructing() { return constructing_; }
    static void EndConstruction() { constructing_ = nullptr; }
    // The form frees what it owns, newest first, before its window.
    template <class T>
    T* Own(T* component)
    {
        components_.emplace_back(component);
        return component;
    }
    void SetAcceptsFiles(bool on);
    TSystemMenu& SystemMenu() { return systemMenu_; }

private:
    void UpdateFlags();
    void Place();
    QSize OuterSize() const;

    std::unique_ptr<FormWindow> window_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    TMainMenu* menu_ = nullptr;
    AnsiString caption_;
    int clientWidth_ = 0, clientHeight_ = 0;
    TBorderStyle borderStyle_ = TBorderStyle::bsSizeable;
    TFormStyle formStyle_ = TFormStyle::fsNormal;
    TPosition position_ = TPosition::poDesigned;
    bool resizable_ = true;
    bool maximizeBox_ = true;
    bool placed_ = false;
    bool shown_ = false;
    bool acceptsFiles_ = false;
    unsigned long raisedAt_ = 0;
    TSystemMenu systemMenu_;
    std::vector<std::unique_ptr<TObject>> components_;
    static inline TForm* constructing_ = nullptr;
};
