// Drawings written by another CAD writer (R12 and R2000 in Shift-JIS, R2018 in UTF-8) open readably.
#include <QString>
#include <set>

#include "FormsFixture.h"
#include "platform/TextCodec.h"

namespace {

// One drawing under the data's cad directory. It holds whether the program should report Shift-JIS
// input after loading it, and the captions of the buttons expected enabled once the section and
// table menu is picked.
struct CadFile {
    const char* name;
    bool shiftJis;
    std::set<std::string> buttons; // captions of the section and table buttons the file's content enables
};

// All fifteen captions, one for each of the fifteen buttons the test reads. Both newer writers'
// files are expected to enable every one of them.
const std::set<std::string> kEveryButton = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS",
                                            "VPORT",  "LTYPE",   "LAYER",  "STYLE",  "VIEW",     "UCS",
                                            "APPID",  "DIMSTYLE", "BLOCK_RE"};

// The R12 file enables twelve buttons, without CLASSES, OBJECTS and BLOCK_RE.
const CadFile kFiles[] = {
    {"r12_sjis.dxf", true,
     {"HEADER", "TABLES", "BLOCKS", "ENTITIES", "VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID",
      "DIMSTYLE"}},
    {"r2000_sjis.dxf", true, kEveryButton},
    {"r2018_utf8.dxf", false, kEveryButton},
};

// GoogleTest uses this to print a parameter by its file name rather than as raw struct bytes.
void PrintTo(const CadFile& file, std::ostream* os) { *os << file.name; }

// Decodes the program's raw bytes with its own text codec, so Shift-JIS and UTF-8 files compare
// alike against UTF-8 literals.
QString Shown(const AnsiString& bytes) { return BytesToQString(bytes.view()); }

} // namespace

class CadFilesTest : public FormsTest, public ::testing::WithParamInterface<CadFile> {};

TEST_P(CadFilesTest, OpensReadablyAndEnablesWhatItHolds)
{
    const CadFile& file = GetParam();
    Drop({DataPath(std::string("cad/") + file.name)});

    // More than 100 lines shows the file was really read before its content is checked.
    ASSERT_GT(Form1->FLineCount, 100);
    EXPECT_EQ(Status(), "入力ﾌｧｲﾙ名 = " + DataPath(std::string("cad/") + file.name));
    EXPECT_EQ(ShiftJisInput(), file.shiftJis);

    QStringList layers;
    for (const AnsiString& name : Form1->ListBox1->Items.Items())
        layers << Shown(name);
    EXPECT_TRUE(layers.contains(QString::fromUtf8("壁"))) << layers.join(',').toStdString();
    EXPECT_TRUE(layers.contains(QString::fromUtf8("窓")));
    // The two other list boxes hold as many entries as the layer list.
    EXPECT_EQ(Form1->ListBox1->Items.Count(), Form1->ListBox2->Items.Count());
    EXPECT_EQ(Form1->ListBox1->Items.Count(), Form1->ListBox3->Items.Count());

    bool textFound = false;
    // Rows 1 to FLineCount of column 1 are searched, and the loop stops at the first match.
    for (int r = 1; r <= Form1->FLineCount && !textFound; ++r)
        textFound = Shown(Form1->StringGrid1->Cells(1, r)) == QString::fromUtf8("テキスト1");
    EXPECT_TRUE(textFound);

    // The button states are read only after this pick, which sets them from the loaded file.
    Pick(Form1->KSectionTable1);
    std::set<std::string> enabled;
    for (TBitBtn* button : {Form1->BitBtn5, Form1->BitBtn6, Form1->BitBtn7, Form1->BitBtn8, Form1->BitBtn9,
                            Form1->BitBtn10, Form1->BitBtn12, Form1->BitBtn13, Form1->BitBtn14, Form1->BitBtn15,
                            Form1->BitBtn16, Form1->BitBtn17, Form1->BitBtn19, Form1->BitBtn20, Form1->BitBtn21})
        if (button->Enabled())
            enabled.insert(button->Caption().str());
    EXPECT_EQ(enabled, file.buttons);
}

INSTANTIATE_TEST_SUITE_P(Writers, CadFilesTest, ::testing::ValuesIn(kFiles),
                         [](const auto& info) {
                             const std::string name = info.param.name;
                             // The test name is the part before the first underscore:
                             // "r2000_sjis.dxf" gives "r2000".
                             return name.substr(0, name.find('_'));
                         });
