/*
 * Fresh forms are created for each test, with the seams routed to recorders. Beeps keep the status
 * line at the time they sounded, message boxes keep their caption and text, and open dialogs take
 * the scripted answers in order. Save and print dialogs fail the test unless a test installs its
 * own handler. The input helpers drive widgets through QTest at cell centres, trigger menu actions
 * directly, or send drag-enter and drop events to the main form. The temporary folder is made on
 * first use and removed in TearDown, which also destroys the forms and resets the seams.
 */
#include "FormsFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>
#include <fstream>
#include <random>

#include "GridRows.h"
#include "app/Startup.h"
#include "platform/Seams.h"
#include "platform/TextCodec.h"

void FormsTest::SetUp()
{
    // The seams are reset before the recorders go in, so no handler from an earlier test remains.
    seams::Reset();
    SetShiftJisInput(false);
    seams::beep = [this] { beeps.push_back({Status()}); };
    seams::messageBox = [this](const AnsiString& caption, const AnsiString& text) {
        messageBoxes.push_back({caption.str(), text.str()});
    };
    // Each call takes the front answer off the list. An empty answer is Cancel and returns false,
    // and a call with no answers left fails the test.
    seams::openDialog = [this](TOpenDialog& dialog) {
        lastDialogTitle_ = dialog.Title.str();
        if (openAnswers_.empty()) {
            ADD_FAILURE() << "unscripted open dialog: " << dialog.Title.str();
            return false;
        }
        const std::string answer = openAnswers_.front();
        openAnswers_.erase(openAnswers_.begin());
        if (answer.empty())
            return false;
        dialog.FileName = answer;
        return true;
    };
    seams::saveDialog = [](TSaveDialog& dialog) {
        ADD_FAILURE() << "unscripted save dialog: " << dialog.Title.str();
        return false;
    };
    seams::printDialog = [](TPrintDialog&) {
        ADD_FAILURE() << "unscripted print dialog";
        return false;
    };
    CreateForms();
    Form1->Show();
    // Pending events from showing the form are handled before the test sends input.
    QCoreApplication::processEvents();
}

void FormsTest::TearDown()
{
    // The forms are destroyed while the recorders are still installed; the seams are reset after.
    Application->DestroyForms();
    seams::Reset();
    SetShiftJisInput(false);
    if (!tempDir_.empty())
        std::filesystem::remove_all(tempDir_);
}

void FormsTest::ClickCell(int col, int row)
{
    QTest::mouseClick(Form1->StringGrid1->Viewport(), Qt::LeftButton, {},
                      Form1->StringGrid1->CellRect(col, row).center());
}

void FormsTest::DoubleClickCell(int col, int row)
{
    // Through the window, so that Qt itself turns the second press into a double-click, as it does for a
    // real mouse: press, release, press, double-click, release.
    QWidget* viewport = Form1->StringGrid1->Viewport();
    QWidget* window = viewport->window();
    // The window's double-click takes window coordinates, so the cell centre is mapped from the
    // viewport.
    const QPoint p = viewport->mapTo(window, Form1->StringGrid1->CellRect(col, row).center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, p);
}

void FormsTest::TypeIntoCell(int row, const std::string& text)
{
    ClickCell(1, row);
    QWidget* grid = Form1->StringGrid1->Widget();
    // Only the first character goes to the grid, which opens the editor. With empty text no key is
    // sent, so the check below fails.
    QTest::keyClicks(grid, QString::fromStdString(text.substr(0, 1)));
    ASSERT_TRUE(Form1->StringGrid1->Editing());
    QTest::keyClicks(CellEditor(), QString::fromStdString(text.substr(1)));
}

void FormsTest::PasteOverCell(int row, const std::string& text)
{
    // The clipboard is set before Shift+Insert pastes from it.
    QApplication::clipboard()->setText(QString::fromStdString(text));
    ClickCell(1, row);
    PressKey(Form1->StringGrid1->Widget(), Qt::Key_F2);
    ASSERT_TRUE(Form1->StringGrid1->Editing());
    QWidget* editor = CellEditor();
    // Home, then Shift+End, selects the cell's whole text, so the paste replaces it.
    PressKey(editor, Qt::Key_Home);
    PressKey(editor, Qt::Key_End, Qt::ShiftModifier);
    PressKey(editor, Qt::Key_Insert, Qt::ShiftModifier);
}

void FormsTest::PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(target, key, modifiers);
}

// The menu action fires directly, without opening a menu.
void FormsTest::Pick(TMenuItem* item) { item->Action()->trigger(); }

void FormsTest::Click(TControl* control)
{
    QTest::mouseClick(control->Widget(), Qt::LeftButton, {}, control->Widget()->rect().center());
}

void FormsTest::ClickRadioItem(TRadioGroup* group, int index)
{
    QRadioButton* button = group->ItemButton(index);
    // The click lands 8 pixels in from the left, at mid height.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void FormsTest::CloseWindow(TForm* form)
{
    QCloseEvent event;
    // The close event goes straight to the form's window.
    QCoreApplication::sendEvent(form->Window(), &event);
}

void FormsTest::Drop(const std::vector<std::string>& paths)
{
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    mime->setUrls(urls);
    QWidget* target = Form1->ClientWidget();
    const QPointF at(10, 10);
    // Drag-enter comes before the drop, as in a real drag. The MIME data is deleted only after
    // both events are sent.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    delete mime;
}

std::string FormsTest::Status() const { return Form1->StatusBar1->SimpleText().str(); }

std::string FormsTest::Cell(int col, int row) const { return Form1->StringGrid1->Cells(col, row).str(); }

void FormsTest::ScriptOpenDialog(std::vector<std::string> answers) { openAnswers_ = std::move(answers); }

void FormsTest::OnPump(std::function<void(int)> action)
{
    pumpCalls_ = 0;
    // The counter restarts for each hook, so the action's first call receives 1.
    seams::processMessages = [this, action] { action(++pumpCalls_); };
}

std::filesystem::path FormsTest::TempDir()
{
    if (tempDir_.empty()) {
        std::random_device rd;
        // A random number in the folder name keeps separate runs apart.
        tempDir_ = std::filesystem::temp_directory_path() / ("mervo-test-" + std::to_string(rd()));
        std::filesystem::create_directories(tempDir_);
    }
    return tempDir_;
}

std::filesystem::path FormsTest::WriteFile(const std::string& name, const std::string& bytes)
{
    const auto path = TempDir() / name;
    // Binary mode writes the bytes exactly as given, newlines included.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string FormsTest::DataPath(const std::string& name) { return std::string(MERVO_TEST_DATA) + "/" + name; }
