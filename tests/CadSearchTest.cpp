// Searches over drawings written by another CAD writer: two layers, each with a line, a circle and a text.
#include "SearchSupport.h"
#include "platform/TextCodec.h"

class CadSearchTest : public SearchTest, public ::testing::WithParamInterface<const char*> {
protected:
    // TOP, then Next until a miss: `seen` looks at each hit.
    template <class Seen>
    int EachHit(Seen seen)
    {
        int hits = 0;
        for (int row = After('T'); row != 0; row = After('N')) {
            ++hits;
            seen(row);
        }
        return hits;
    }

    static std::string Shown(TEdit* edit) { return BytesToQString(edit->Text().view()).toStdString(); }
};

TEST_P(CadSearchTest, FindsWhatTheWriterWrote)
{
    Drop({DataPath(std::string("cad/") + GetParam())});
    ASSERT_GT(Form1->FLineCount, 100);

    // Each type once on each layer: lines 10 long, circles of radius 2.5 and 3.5, texts at Y 0 and 1.
    struct Type {
        const char* name;
        TEdit* detail;
        std::vector<std::string> details;
    };
    const Type types[] = {{"LINE", Form1->Edit18, {"10", "10"}},
                          {"CIRCLE", Form1->Edit19, {"2.5", "3.5"}},
                          {"TEXT", Form1->Edit13, {"0.0", "1.0"}}};
    for (const Type& t : types) {
        SCOPED_TRACE(t.name);
        TypeSearch(t.name);
        std::vector<std::string> layers, details;
        const int hits = EachHit([&](int row) {
            EXPECT_EQ(Form1->Label20->Caption(), "ENTITIES SECTION") << row;
            layers.push_back(Shown(Form1->Edit11));
            details.push_back(Shown(t.detail));
        });
        EXPECT_EQ(hits, 2);
        EXPECT_EQ(layers, (std::vector<std::string>{"壁", "窓"}));
        EXPECT_EQ(details, t.details);
    }

    Pick(Form1->ds2);
    std::vector<std::string> found;
    EachHit([&](int) { found.push_back(Form1->Edit2->Text().str()); });
    EXPECT_EQ(found, (std::vector<std::string>{"LINE", "CIRCLE", "TEXT", "LINE", "CIRCLE", "TEXT"}));

    // The layer panel shows the writer's layer colours: 1 for the first layer, 3 for the second.
    Pick(Form1->ds1);
    TypeSearch("LINE");
    Top();
    Click(Form1->Edit11);
    EXPECT_TRUE(Form1->RadioButton11->Checked());
    Next();
    EXPECT_TRUE(Form1->RadioButton13->Checked());
    EXPECT_TRUE(messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Writers, CadSearchTest, ::testing::Values("r12_sjis.dxf", "r2000_sjis.dxf", "r2018_utf8.dxf"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.substr(0, name.find('_'));
                         });
