// Where each section starts in the grid, and the section label of a row.
#include <array>
#include <utility>

#include "FormsFixture.h"
#include "GridRows.h"

namespace {

// n filler lines with section headers put in at the given rows.
std::vector<std::string> WithHeaders(int n, const std::vector<std::pair<int, std::vector<std::string>>>& headers)
{
    // Every filler line is "10" so none can match a section word; header rows are 1-based, so a
    // header at row r fills indexes r-1 onward and must end within n lines.
    std::vector<std::string> lines(static_cast<std::size_t>(n), "10");
    for (const auto& [row, header] : headers)
        for (std::size_t i = 0; i < header.size(); ++i)
            lines[static_cast<std::size_t>(row) - 1 + i] = header[i];
    return lines;
}

// The four lines of one section header: group code 0, SECTION, group code 2, then the section
// name.
std::vector<std::string> Header(const std::string& name) { return {"0", "SECTION", "2", name}; }

// One scenario: the grid lines, the start row expected for each of the six sections (0 where none
// is found), and rows paired with the label each must show.
struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::array<int, 6> starts; // HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS
    std::vector<std::pair<int, const char*>> labels;
};

} // namespace

using SectionsTest = FormsTest;

TEST_F(SectionsTest, StartsAndLabels)
{
    // The first case leaves starts value-initialized to six zeros, so an empty grid must clear
    // every slot.
    const Case cases[] = {
        {"nothing loaded", {}, {}, {{0, ""}, {1, ""}, {20, ""}}},
        {"blanks around the words count, other cases do not",
         WithHeaders(40, {{1, {" 0", "SECTION  ", "\t2", "  HEADER "}},
                          {10, {"0", "section", "2", "CLASSES"}},
                          {20, {"0", "SECTION", "2", "Tables"}},
                          {30, {"0", "SECTION", "2", "BLOCKS"}}}),
         {1, 0, 0, 30, 0, 0},
         {{0, ""}, {1, "HEADER SECTION"}, {29, "HEADER SECTION"}, {30, "BLOCKS SECTION"}}},
        {"the later of two headers wins", WithHeaders(30, {{3, Header("HEADER")}, {20, Header("HEADER")}}),
         {20, 0, 0, 0, 0, 0},
         {{2, ""}, {19, ""}, {20, "HEADER SECTION"}}},
        {"section load",
         {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "8", "0", "0", "ENDSEC"},
         {0, 0, 0, 0, 1, 0},
         {{1, "ENTITIES SECTION"}, {10, "ENTITIES SECTION"}}},
        {"lines before the first section, end of file after the last",
         {"999", "comment", "0", "SECTION", "2", "TABLES", "0", "ENDSEC", "0", "EOF"},
         {0, 0, 3, 0, 0, 0},
         {{2, ""}, {3, "TABLES SECTION"}, {10, "TABLES SECTION"}}},
        {"section order decides, not the order in the grid",
         WithHeaders(130, {{1, Header("HEADER")}, {50, Header("ENTITIES")}, {100, Header("BLOCKS")}}),
         {1, 0, 0, 100, 50, 0},
         {{40, "HEADER SECTION"}, {70, "ENTITIES SECTION"}, {120, "ENTITIES SECTION"}}},
        {"header cut off by the end of the data", {"0", "SECTION", "2"}, {}, {{3, ""}}},
    };
    // All cases run one after another on the same Form1, so a start or label left over from an
    // earlier case would fail a later one.
    for (const Case& c : cases) {
        PutRows(c.lines);
        // Filling every slot with 7 first proves FindSectionStarts writes all six, zeros included,
        // instead of keeping old values.
        Form1->FSectionRows = {7, 7, 7, 7, 7, 7};
        FindSectionStarts(Form1);
        EXPECT_EQ(Form1->FSectionRows, c.starts) << c.what;
        for (const auto& [row, label] : c.labels) {
            // Writing "stale" first proves ShowSectionOfRow sets the caption even where the
            // expected label is empty.
            Form1->Label20->SetCaption("stale");
            ShowSectionOfRow(Form1, row);
            EXPECT_EQ(Form1->Label20->Caption(), label) << c.what << ", row " << row;
        }
    }
}
