// Drawings written by another CAD writer: the sheet sums them up as that writer reads them back
// (tests/data/cad/counts.json, made by count_cad_fixtures.py with the writer's own reading API).
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "DataSheetSupport.h"

namespace {

const char* const kFiles[] = {"r12_sjis.dxf", "r2000_sjis.dxf", "r2018_utf8.dxf", "sheet_r2000.dxf"};

QJsonObject WriterFigures(const std::string& file)
{
    QFile json(QString::fromStdString(std::string(MERVO_TEST_DATA) + "/cad/counts.json"));
    if (!json.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "counts.json missing";
    return QJsonDocument::fromJson(json.readAll()).object().value(QString::fromStdString(file)).toObject();
}

// The release names of the codes that the writer wrote; a later code names none.
std::string ReleaseName(const QString& code)
{
    const std::map<QString, std::string> names = {{"AC1009", "GX-5 R12J LT2"}, {"AC1015", "2000 LT2000"}};
    const auto it = names.find(code);
    return it == names.end() ? "" : it->second;
}

// The writer's counts per type as the count table's column: a type without a row of its own goes to
// "その他", the OLE frames to "OLEFRAME", and the last row holds the total.
std::vector<int> Column(const QJsonObject& byType)
{
    std::vector<int> column(34, 0);
    for (auto it = byType.begin(); it != byType.end(); ++it) {
        std::string type = it.key().toStdString();
        if (type == "OLE1FRAME" || type == "OLE2FRAME")
            type = "OLEFRAME";
        int row = 33;
        for (int r = 1; r <= 32; ++r)
            if (Form2->StringGrid8->Cells(0, r) == type.c_str())
                row = r;
        column[static_cast<std::size_t>(row - 1)] += it.value().toInt();
        column[33] += it.value().toInt();
    }
    return column;
}

std::vector<int> SheetColumn(int col)
{
    std::vector<int> column;
    for (int r = 1; r <= 34; ++r)
        column.push_back(StrToInt(Form2->StringGrid8->Cells(col, r)));
    return column;
}

} // namespace

class DataSheetWriterTest : public DataSheetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DataSheetWriterTest, SheetAgreesWithTheWriter)
{
    const QJsonObject figures = WriterFigures(GetParam());
    ASSERT_FALSE(figures.isEmpty());
    Drop({DataPath(std::string("cad/") + GetParam())});
    Pick(Form1->N6);
    ASSERT_TRUE(Form2->Visible());

    EXPECT_EQ(Form2->Edit1->Text(), AnsiString(ReleaseName(figures["release"].toString())));
    const std::vector<std::pair<const char*, std::pair<TEdit*, TEdit*>>> corners = {
        {"limmin", {Form2->Edit2, Form2->Edit3}},
        {"limmax", {Form2->Edit4, Form2->Edit5}},
        {"extmin", {Form2->Edit6, Form2->Edit7}},
        {"extmax", {Form2->Edit8, Form2->Edit9}},
    };
    for (const auto& [name, edits] : corners) {
        const QJsonArray xy = figures[name].toArray();
        EXPECT_DOUBLE_EQ(StrToFloat(edits.first->Text()), xy[0].toDouble()) << name;
        EXPECT_DOUBLE_EQ(StrToFloat(edits.second->Text()), xy[1].toDouble()) << name;
    }
    EXPECT_DOUBLE_EQ(StrToFloat(Form2->Edit10->Text()), figures["ltscale"].toDouble());

    EXPECT_EQ(StrToInt(Form2->Edit12->Text()), figures["linetypes"].toInt());
    EXPECT_EQ(StrToInt(Form2->Edit11->Text()), figures["layers"].toInt());
    EXPECT_EQ(StrToInt(Form2->Edit13->Text()), figures["styles"].toInt());
    EXPECT_EQ(StrToInt(Form2->Edit14->Text()), figures["blocks"].toInt());
    EXPECT_EQ(SheetColumn(1), Column(figures["in_blocks"].toObject()));
    EXPECT_EQ(SheetColumn(2), Column(figures["in_entities"].toObject()));
    for (TCheckBox* box : {Form2->CheckBox1, Form2->CheckBox2, Form2->CheckBox3, Form2->CheckBox4})
        EXPECT_FALSE(box->Checked());
    EXPECT_EQ(Form2->StatusBar1->SimpleText(), "MaxLineNo = " + std::to_string(Form1->FLineCount));
}

INSTANTIATE_TEST_SUITE_P(Writers, DataSheetWriterTest, ::testing::ValuesIn(kFiles), [](const auto& info) {
    const std::string name = info.param;
    return name.substr(0, name.find('.'));
});
