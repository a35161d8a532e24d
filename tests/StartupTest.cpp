#include "FormsFixture.h"

using StartupTest = FormsTest;

TEST_F(StartupTest, MainWindowStartsEmpty)
{
    EXPECT_EQ(Cell(0, 0), "  LineNo");
    EXPECT_EQ(Cell(1, 0), "  dxf Data");
    EXPECT_EQ(Form1->StringGrid1->RowCount(), 21);
    EXPECT_EQ(Form1->StringGrid1->ColWidths(0), 64);
    EXPECT_EQ(Form1->StringGrid1->ColWidths(1), 256);
    EXPECT_TRUE(Form1->Label20->Caption().IsEmpty());
    EXPECT_FLOAT_EQ(Form1->FMinLength, 0.01f);
    EXPECT_EQ(Form1->FEntityNames[0], "3DFACE");
    EXPECT_EQ(Form1->FEntityNames[30], "XLINE");
    EXPECT_TRUE(messageBoxes.empty());
}
