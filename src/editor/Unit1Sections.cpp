// Where each section starts in the grid, and which section a row lies in.
#include "editor/Unit1.h"

namespace {

// The index into this list is the index into FSectionRows, so its order must match that array.
const char* const kSectionNames[6] = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};

bool IsStructureWord(std::string_view text)
{
    // Most lines are shorter than the shortest word.
    if (text.size() < 5)
        return false;
    const std::string_view t = TrimView(text);
    return t == "SECTION" || t == "ENDSEC" || t == "TABLE" || t == "ENDTAB";
}

} // namespace

// The grid store's index of column 1 is rebuilt only when it was last built with another match;
// otherwise the rows already indexed are returned.
const std::vector<int>& StructureRows(TForm1* form)
{
    GridStore& store = form->StringGrid1->Store();
    if (store.IndexMatch() != IsStructureWord)
        store.IndexCells(1, IsStructureWord);
    return store.IndexedRows();
}

// A start is four rows "0", "SECTION", "2", name; the row recorded is that of the "0". A name met
// again overwrites the earlier row, and a missing section stays 0.
void FindSectionStarts(TForm1* form)
{
    form->FSectionRows.fill(0);
    for (const int word : StructureRows(form)) {
        const int r = word - 1;
        if (r < 1 || r > form->FLineCount || TrimmedDataRow(form, word) != "SECTION" || TrimmedDataRow(form, r) != "0" ||
            TrimmedDataRow(form, r + 2) != "2")
            continue;
        const std::string_view name = TrimmedDataRow(form, r + 3);
        for (std::size_t k = 0; k < 6; ++k)
            if (name == kSectionNames[k])
                form->FSectionRows[k] = r;
    }
}

// The last section in list order that starts at or before the row wins, so a row at 600 with
// HEADER at 1 and ENTITIES at 500 shows "ENTITIES SECTION".
void ShowSectionOfRow(TForm1* form, int row)
{
    form->Label20->SetCaption("");
    for (std::size_t k = 0; k < 6; ++k) {
        const int start = form->FSectionRows[k];
        if (start != 0 && start <= row)
            form->Label20->SetCaption(AnsiString(kSectionNames[k]) + " SECTION");
    }
}
