#pragma once
// Fresh forms for every test, with the outside world scripted and recorded.
#include <QTest>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "datasheet/Unit2.h"
#include "editor/Unit1.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"

struct Beep {
    std::string status; // the status line when the beep sounded
};

struct MessageBoxShown {
    std::string caption;
    std::string text;
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Input as a user gives it.
    void ClickCell(int col, int row);
    void DoubleClickCell(int col, int row);
    // Clicks the line grid's cell (1, row), types the first character to open its editor, the rest into it.
    void TypeIntoCell(int row, const std::string& text);
    // Opens the editor of the cell (1, row) with F2, selects its text and pastes `text` over it by Shift+Insert;
    // the editor stays open.
    void PasteOverCell(int row, const std::string& text);
    void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Pick(TMenuItem* item);
    void Click(TControl* control);
    void ClickRadioItem(TRadioGroup* group, int index);
    void CloseWindow(TForm* form);
    void Drop(const std::vector<std::string>& paths);

    // What the user sees.
    std::string Status() const;
    std::string Cell(int col, int row) const;

    // Scripted answers of the open dialog, each a path or "" for Cancel.
    void ScriptOpenDialog(std::vector<std::string> answers);
    std::string LastDialogTitle() const { return lastDialogTitle_; }

    // Every call of ProcessMessages runs this too (counted from 1 within the test).
    void OnPump(std::function<void(int call)> action);

    std::filesystem::path TempDir();
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes);
    static std::string DataPath(const std::string& name);

    std::vector<Beep> beeps;
    std::vector<MessageBoxShown> messageBoxes;

private:
    std::vector<std::string> openAnswers_;
    std::string lastDialogTitle_;
    std::filesystem::path tempDir_;
    int pumpCalls_ = 0;
};
