// Every DXF file of the test data comes back from a save byte for byte, but for LF written as CR LF.
#include <filesystem>
#include <fstream>

#include "FormsFixture.h"
#include "platform/Seams.h"

namespace fs = std::filesystem;

namespace {

// Loads each DXF file under the test data folder through Open and saves it through Save As, whose
// dialog seam always answers one temporary path. Each file runs with limits 2000000000 and 100 in
// the combo box; only the 100 pass cuts, at row 100. The saved bytes must equal the input's with
// each bare LF made CR LF.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts a CR before each LF that lacks one: "a\nb\r\n" becomes "a\r\nb\r\n", and an LF at the very
// start also gets one.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

std::vector<fs::path> DxfFiles()
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(MERVO_TEST_DATA))
        if (entry.path().extension() == ".dxf")
            files.push_back(entry.path());
    // Sorted, so the files run in the same order whatever order the directory walk yields.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

class RoundTripTest : public FormsTest {};

TEST_F(RoundTripTest, LoadedAndSavedFilesComeBackByteForByte)
{
    const auto files = DxfFiles();
    ASSERT_GE(files.size(), 4u);
    seams::exeName = [this] { return (TempDir() / "mervo").string(); };
    const fs::path output = TempDir() / "out.dxf";
    seams::saveDialog = [&output](TSaveDialog& dialog) {
        dialog.FileName = output.string();
        return true;
    };
    for (const fs::path& file : files) {
        const std::string expected = WithCrLf(ReadBytes(file));
        for (const char* limit : {"2000000000", "100"}) {
            SCOPED_TRACE(file.filename().string() + ", limit " + limit);
            Form1->ComboBox2->SetText(limit);
            ScriptOpenDialog({file.string()});
            Pick(Form1->Open1);
            ASSERT_GT(Form1->FLineCount, 0);
            EXPECT_EQ(Form1->FCutRow, std::string(limit) == "100" ? 100 : 0);
            Pick(Form1->SaveAs1);
            EXPECT_TRUE(ReadBytes(output) == expected);
        }
    }
}
