// The real open and save dialogs, driven by the keyboard: their entries, what they list, the names they give.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "FormsFixture.h"
#include "platform/Seams.h"

class FileDialogTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        seams::openDialog = nullptr;
        seams::saveDialog = nullptr;
        for (const char* name : {"plan", "part.DXF", "tiny.dxf", "notes.txt"})
            WriteFile(name, "  0\nEOF\n");
    }

    // Runs the dialog with `act` done inside it once it shows; a dialog still open after that is cancelled.
    bool Run(TFileDialog& dialog, bool save, const std::function<void(QFileDialog*)>& act)
    {
        dialog.FileName = (TempDir() / "x").string();
        QTimer::singleShot(0, [act] {
            auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!shown) {
                ADD_FAILURE() << "no file dialog shown";
                return;
            }
            QApplication::setActiveWindow(shown);
            act(shown);
            if (shown->isVisible())
                shown->reject();
        });
        return save ? static_cast<TSaveDialog&>(dialog).Execute() : static_cast<TOpenDialog&>(dialog).Execute();
    }

    static void TypeName(QFileDialog* dialog, const std::string& name)
    {
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(name));
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The names the dialog lists once `shown` is among them.
    static std::set<std::string> Listed(QFileDialog* dialog, const std::string& shown)
    {
        auto* view = dialog->findChild<QListView*>("listView");
        std::set<std::string> names;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            names.clear();
            for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r)
                names.insert(view->model()->index(r, 0, view->rootIndex()).data().toString().toStdString());
            return names.count(shown) == 1;
        })) << shown << " never listed";
        return names;
    }
};

TEST_F(FileDialogTest, EntriesReadAsGivenAndListWhatTheySay)
{
    std::vector<std::string> entries;
    std::set<std::string> dxfListed, allListed;
    Run(*Form1->OpenDialog1, false, [&](QFileDialog* dialog) {
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        for (int i = 0; i < types->count(); ++i)
            entries.push_back(types->itemText(i).toStdString());
        dxfListed = Listed(dialog, "part.DXF");
        QTest::keyClick(types, Qt::Key_Down);
        allListed = Listed(dialog, "plan");
    });
    EXPECT_EQ(entries, (std::vector<std::string>{"DXFﾌｧｲﾙ(*.DXF)", "全てのﾌｧｲﾙ(*.*)"}));
    EXPECT_EQ(dxfListed, (std::set<std::string>{"part.DXF", "tiny.dxf"}));
    EXPECT_EQ(allListed, (std::set<std::string>{"plan", "part.DXF", "tiny.dxf", "notes.txt"}));
}

TEST_F(FileDialogTest, TypedNameExistingIsTakenElseDefaultExtensionIsAdded)
{
    // A typed folder is kept, absolute or relative to the dialog's folder, whose own files of the same
    // name are decoys.
    const std::string out = (TempDir() / "out").string();
    std::filesystem::create_directory(out);
    for (const char* name : {"out/part.DXF", "out/old.dxf"})
        WriteFile(name, "  0\nEOF\n");
    const struct {
        bool save;
        std::string typed;
        const char* given;
    } cases[] = {
        {false, "plan", "plan"},          {false, "part", "part.DXF"},         {false, "tiny", "tiny.dxf"},
        {false, "new", "new.DXF"},        {false, "notes.txt", "notes.txt"},   {false, out + "/plan", "out/plan.DXF"},
        {false, "out/part", "out/part.DXF"},
        {true, "new", "new.dxf"},         {true, "tiny", "tiny.dxf"},          {true, "other.txt", "other.txt"},
        {true, out + "/tiny", "out/tiny.dxf"}, {true, "out/old", "out/old.dxf"},
    };
    std::vector<std::string> questions;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TFileDialog& dialog = c.save ? static_cast<TFileDialog&>(*Form1->SaveDialog1) : *Form1->OpenDialog1;
        // The overwrite question of an existing name is answered with Yes.
        QTimer yes;
        QObject::connect(&yes, &QTimer::timeout, [&questions] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions.push_back(box->text().toStdString());
                if (QAbstractButton* button = box->button(QMessageBox::Yes))
                    button->click();
                else
                    box->reject();
            }
        });
        yes.start(10);
        const bool accepted = Run(dialog, c.save, [&](QFileDialog* shown) { TypeName(shown, c.typed); });
        EXPECT_TRUE(accepted);
        EXPECT_EQ(dialog.FileName.str(), (TempDir() / c.given).string());
    }
    // Saving as "tiny" meets the existing "tiny.dxf", as "out/old" the existing "out/old.dxf"; each
    // question names the file it is about.
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[0].find("tiny.dxf"), std::string::npos) << questions[0];
    EXPECT_NE(questions[1].find("old.dxf"), std::string::npos) << questions[1];
}
