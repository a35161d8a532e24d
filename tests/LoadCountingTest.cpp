// Lines past the line limit, which both loaders only count: in whole blocks of bytes while the file has
// them, with the same counts, bytes read, bar, ends and cancels as when every line is held.
#include "LoadTestSupport.h"

namespace {

const std::string kEntitiesHeader = "0\nSECTION\n2\nENTITIES\n";
const std::string kEverything = "2000000000";

// Lines the section search must look at or pass over, "0" lines among near misses, each cycle of them
// followed by a line of its own length so that they fall differently on the blocks' bytes.
std::string Body(int lines, const std::string& eol)
{
    static const char* const kLines[] = {"  0", "0 ", "\t0", "LINE", "10", "0.0", " 00", "x 0 y", "", "  8", "330",
                                         "ENDSEC", "0\rx", "0"};
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += kLines[i % std::size(kLines)] + eol;
        if (i % std::size(kLines) == 0)
            text += std::string(static_cast<std::size_t>(i % 61), 'v') + eol;
    }
    return text;
}

// " 10" lines, four bytes each.
std::string Filler(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += " 10\n";
    return text;
}

// The counted bytes of "line1" to "line<count>", each ended by a line feed.
long long NumberedBytes(int count)
{
    long long bytes = 0;
    for (int i = 1; i <= count; ++i)
        bytes += static_cast<long long>(("line" + std::to_string(i)).size()) + 2;
    return bytes;
}

} // namespace

using LoadCountingTest = LoadTest;

TEST_F(LoadCountingTest, LinesPastTheCutCountAsWhenEveryLineIsHeld)
{
    const std::string longLine(150'000, 'w');
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"line feeds", kEntitiesHeader + Body(60'000, "\n") + "  0\nENDSEC\n0\nEOF\n"},
        {"CR LF", kEntitiesHeader + Body(60'000, "\r\n") + "0\r\nENDSEC\r\n0\r\nEOF\r\n"},
        {"CRs of their own", kEntitiesHeader + Body(30'000, "\r\r\n") + Body(30'000, "\n\r") + "0\nENDSEC\n"},
        {"a line longer than a block", kEntitiesHeader + Body(20'000, "\n") + longLine + "\n" + Body(20'000, "\n") +
                                           "0\nENDSEC\n0\nEOF"},
        {"no ENDSEC, no final line end", kEntitiesHeader + Body(60'000, "\n") + "0\nEOF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteFile("counted.dxf", c.bytes).string();
        for (const bool section : {false, true}) {
            SCOPED_TRACE(section ? "section" : "whole file");
            const auto load = [&](const std::string& limit) {
                SetLimit(limit);
                if (section)
                    LoadSection(Form1, path, "ENTITIES");
                else
                    LoadWholeFile(Form1, path);
            };
            load(kEverything);
            const int lines = Form1->FLineCount;
            const long long bytesRead = Form1->FBytesRead;
            const int last = Form1->FLastFileLine;
            const int bar = Form3->ProgressBar1->Position();
            ASSERT_GT(lines, 40'000);

            load("7");
            EXPECT_EQ(Form1->FLineCount, 7);
            EXPECT_EQ(Form1->FBytesRead, bytesRead);
            EXPECT_EQ(Form3->ProgressBar1->Position(), bar);
            if (section) {
                EXPECT_EQ(Form1->FLastFileLine, last == 0 ? 7 : last);
                EXPECT_EQ(Status(), last == 0 ? kLineOver : kLineOver + " " + std::to_string(lines) + "行あります");
            } else {
                EXPECT_EQ(Status(), kLineOver + " " + std::to_string(lines) + "行あります");
            }
        }
    }
}

TEST_F(LoadCountingTest, SectionEndAndRestartAreFoundWhereverTheBlocksBreak)
{
    // The feature is moved a line at a time over the end of the first block after the cut, so that each of
    // its lines in turn is the last of a block; a full block follows it.
    const std::string restart = kEntitiesHeader;
    const std::string end = "  0\nENDSEC\n";
    const std::string after = Filler(17'000) + "0\nEOF\n";
    SetLimit("5");
    for (int shift = 0; shift < 24; ++shift) {
        SCOPED_TRACE(shift);
        const int before = 16'370 + shift; // filler lines between the header and the feature
        {
            // 4 header lines, the filler, the end pair: the last row is the ENDSEC line.
            LoadSection(Form1, WriteFile("end.dxf", kEntitiesHeader + Filler(before) + end + after).string(),
                        "ENTITIES");
            const int rows = 4 + before + 2;
            EXPECT_EQ(Form1->FLastFileLine, rows);
            EXPECT_EQ(Status(), kLineOver + " " + std::to_string(rows) + "行あります");
        }
        {
            // The section starts again at the repeated header and ends 100 lines after it.
            const std::string text = kEntitiesHeader + Filler(before) + restart + Filler(94) + end + after;
            LoadSection(Form1, WriteFile("restart.dxf", text).string(), "ENTITIES");
            const int first = 4 + before + 1;
            EXPECT_EQ(Form1->FFirstFileLine, first);
            EXPECT_EQ(Form1->FLastFileLine, first + 99);
            EXPECT_EQ(Status(), kLineOver + " 100行あります");
            EXPECT_EQ(Rows(1, 5), (std::vector<std::string>{"0", "SECTION", "2", "ENTITIES", " 10"}));
        }
    }
    // The end pair's "0" on every byte of a 64-byte group: a line of `pad` bytes before it moves it.
    for (int pad = 0; pad < 64; ++pad) {
        SCOPED_TRACE(pad);
        const std::string text = kEntitiesHeader + Filler(100) + std::string(static_cast<std::size_t>(pad), 'x') +
                                 "\n" + end + after;
        LoadSection(Form1, WriteFile("group.dxf", text).string(), "ENTITIES");
        EXPECT_EQ(Form1->FLastFileLine, 4 + 100 + 1 + 2);
    }
}

TEST_F(LoadCountingTest, CancelDuringACountedBlockCountsTheLinesBeforeIt)
{
    // Pumps 1 to 5 are the stored lines, 6 the first counted block; the close at pump 7 stops the load
    // before the second block's lines are counted.
    const int total = 40'000;
    const std::string path = WriteFile("cancel.dxf", kEntitiesHeader + NumberedLines(total)).string();
    long long wholeFileBytes = 0;
    for (const bool section : {false, true}) {
        SCOPED_TRACE(section ? "section" : "whole file");
        beeps.clear();
        SetLimit("5");
        OnLinePump([this](int k) {
            if (k == 7)
                CloseWindow(Form3);
        });
        if (section)
            LoadSection(Form1, path, "ENTITIES");
        else
            LoadWholeFile(Form1, path);

        EXPECT_EQ(Form1->FLineCount, 5);
        EXPECT_EQ(BeepStatuses(), (std::vector<std::string>{kLineOver, kCancelled}));
        EXPECT_FALSE(Form1->Save1->Enabled());
        EXPECT_FALSE(Form3->Visible());
        if (section) {
            // The same lines as the whole-file load: the section starts at the file's first line.
            EXPECT_EQ(Status(), kCancelled);
            EXPECT_EQ(Form1->FBytesRead, wholeFileBytes);
            continue;
        }
        // The lines counted are whole: the bytes read are theirs and no more.
        const std::string status = Status();
        const std::string prefix = kCancelled + " ";
        ASSERT_EQ(status.rfind(prefix, 0), 0u) << status;
        const int counted = std::stoi(status.substr(prefix.size()));
        EXPECT_GT(counted, 5);
        EXPECT_LT(counted, total);
        wholeFileBytes = Form1->FBytesRead;
        EXPECT_EQ(wholeFileBytes, static_cast<long long>(kEntitiesHeader.size()) + 4 + NumberedBytes(counted - 4));
    }
}
