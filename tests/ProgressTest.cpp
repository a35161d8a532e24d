// The progress window: any close cancels a load; the bar shows at most full.
#include <QProgressBar>

#include "FormsFixture.h"

using ProgressTest = FormsTest;

TEST_F(ProgressTest, ClosingWindowSetsCancelFlagAndHidesIt)
{
    Form3->Show();
    ASSERT_TRUE(Form3->Visible());
    CloseWindow(Form3);
    EXPECT_EQ(Form1->FLoadCancel, 1);
    EXPECT_FALSE(Form3->Visible());

    // The program's own close at the end of a pass sets it too.
    Form1->FLoadCancel = 0;
    Form3->Show();
    Form3->Close();
    EXPECT_EQ(Form1->FLoadCancel, 1);
    EXPECT_FALSE(Form3->Visible());
    EXPECT_TRUE(Form1->Visible());
}

TEST_F(ProgressTest, BarShowsPositionUpToFull)
{
    auto* bar = static_cast<QProgressBar*>(Form3->ProgressBar1->Widget());
    for (const auto [position, shown] : {std::pair{0, 0}, {57, 57}, {100, 100}, {101, 100}, {250, 100}, {3, 3}}) {
        Form3->ProgressBar1->SetPosition(position);
        EXPECT_EQ(Form3->ProgressBar1->Position(), position);
        EXPECT_EQ(bar->value(), shown) << position;
    }
    // The window never resets the bar: the next pass sees the last position until it sets another.
    Form3->Show();
    Form3->Close();
    Form3->Show();
    EXPECT_EQ(bar->value(), 3);
}
