#pragma once
// What the saving tests share: saves through the save dialog's seam, the work file in a temporary folder.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "EditingSupport.h"
#include "platform/Seams.h"

namespace fs = std::filesystem;

inline const std::string kCannotSave = "保存できません！";
inline const std::string kSavedAs = "出力ﾌｧｲﾙ名 = ";

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Large contents compared without printing them whole.
inline ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    const auto diff = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(diff.first - actual.begin());
    return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                         << ", first difference at " << at << ": \""
                                         << actual.substr(at, 40) << "\" instead of \"" << expected.substr(at, 40)
                                         << "\"";
}

// "line<from>" to "line<to>", each ended by eol.
inline std::string LinesText(int from, int to, const std::string& eol)
{
    std::string text;
    for (int i = from; i <= to; ++i)
        text += "line" + std::to_string(i) + eol;
    return text;
}

class SavingTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        programDir_ = TempDir() / "program";
        fs::create_directories(programDir_);
        seams::exeName = [this] { return (programDir_ / "mervo").string(); };
        seams::saveDialog = [this](TSaveDialog& dialog) {
            dialogTitles.push_back(dialog.Title.str());
            dialogNames.push_back(dialog.FileName.str());
            if (saveAnswer_.empty())
                return false;
            dialog.FileName = saveAnswer_;
            return true;
        };
    }

    // Opens the file whole (or one section, by its Open item) with the given line limit.
    void Open(const fs::path& path, const std::string& limit = "10000", TMenuItem* TForm1::*item = &TForm1::Open1)
    {
        Form1->ComboBox2->SetText(limit);
        ScriptOpenDialog({path.string()});
        Pick(Form1->*item);
    }

    // Saves through the menu item, the dialog answering `output` ("" cancels).
    void Save(const fs::path& output, TMenuItem* TForm1::*item = &TForm1::SaveAs1)
    {
        saveAnswer_ = output.string();
        Pick(Form1->*item);
    }

    fs::path WorkFile() const { return programDir_ / "workdxf000"; }

    // Files in a folder, by name.
    static std::vector<std::string> Names(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path programDir_;
    std::vector<std::string> dialogTitles, dialogNames;

private:
    std::string saveAnswer_;
};
