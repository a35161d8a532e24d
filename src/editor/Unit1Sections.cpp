// Where each section starts in the grid, and which section a row lies in.
#include "editor/Unit1.h"

namespace {

const char* const kSectionNames[6] = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};

std::string_view TrimmedRow(TForm1* form, int row) { return TrimView(form->StringGrid1->CellView(1, row)); }

} // namespace

void FindSectionStarts(TForm1* form)
{
    form->FSectionRows.fill(0);
    for (int r = 1; r <= form->FLineCount; ++r) {
        if (TrimmedRow(form, r) != "0" || TrimmedRow(form, r + 1) != "SECTION" || TrimmedRow(form, r + 2) != "2")
            continue;
        const std::string_view name = TrimmedRow(form, r + 3);
        for (std::size_t k = 0; k < 6; ++k)
            if (name == kSectionNames[k])
                form->FSectionRows[k] = r;
    }
}

void ShowSectionOfRow(TForm1* form, int row)
{
    form->Label20->SetCaption("");
    for (std::size_t k = 0; k < 6; ++k) {
        const int start = form->FSectionRows[k];
        if (start != 0 && start <= row)
            form->Label20->SetCaption(AnsiString(kSectionNames[k]) + " SECTION");
    }
}
