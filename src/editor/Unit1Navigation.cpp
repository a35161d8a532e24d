// Section and table jumps and the word buttons.
#include <array>

#include "editor/Unit1.h"

namespace {

// "0", word, "2" at rows r to r + 2: the head of a section or table, its name in row r + 3.
bool IsHead(TForm1* form, int r, std::string_view word)
{
    return TrimmedDataRow(form, r) == "0" && TrimmedDataRow(form, r + 1) == word && TrimmedDataRow(form, r + 2) == "2";
}

struct Structure {
    const char* head;
    const char* end;
};
constexpr Structure kSection{"SECTION", "ENDSEC"};
constexpr Structure kTable{"TABLE", "ENDTAB"};

struct NamedButton {
    TBitBtn* button;
    const char* name;
};

std::array<NamedButton, 6> SectionButtons(TForm1* form)
{
    return {{{form->BitBtn5, "HEADER"},
             {form->BitBtn6, "CLASSES"},
             {form->BitBtn7, "TABLES"},
             {form->BitBtn8, "BLOCKS"},
             {form->BitBtn9, "ENTITIES"},
             {form->BitBtn10, "OBJECTS"}}};
}

std::array<NamedButton, 9> TableButtons(TForm1* form)
{
    return {{{form->BitBtn12, "VPORT"},
             {form->BitBtn13, "LTYPE"},
             {form->BitBtn14, "LAYER"},
             {form->BitBtn15, "STYLE"},
             {form->BitBtn16, "VIEW"},
             {form->BitBtn17, "UCS"},
             {form->BitBtn19, "APPID"},
             {form->BitBtn20, "DIMSTYLE"},
             {form->BitBtn21, "BLOCK_RECORD"}}};
}

void EnableNamed(TForm1* form, bool enabled)
{
    for (const NamedButton& b : SectionButtons(form))
        b.button->SetEnabled(enabled);
    for (const NamedButton& b : TableButtons(form))
        b.button->SetEnabled(enabled);
}

template <std::size_t N>
void EnableButtonOf(const std::array<NamedButton, N>& buttons, std::string_view name)
{
    for (const NamedButton& b : buttons)
        if (name == b.name)
            b.button->SetEnabled(true);
}

void GoToStructure(TForm1* form, const AnsiString& name, const Structure& kind)
{
    form->RadioGroup1->SetCaption("");
    form->Edit21->SetText("");
    form->Edit22->SetText("");
    form->RadioGroup1->SetItemIndex(-1);

    int start = 0, end = 0;
    // Heads and ends have their word in the row after their "0".
    for (const int word : StructureRows(form)) {
        const int r = word - 1;
        if (r < 1)
            continue;
        // A repeated head before any end pair moves the start down to it.
        if (IsHead(form, r, kind.head) && TrimmedDataRow(form, r + 3) == name.view())
            start = r;
        if (start != 0 && TrimmedDataRow(form, r) == "0" && TrimmedDataRow(form, word) == kind.end) {
            end = word;
            break;
        }
    }
    if (start == 0) {
        SelectCells(form, 0, 0, 0, 0);
        SoundBeep();
        return;
    }
    // A load cut inside the section or table leaves no end pair: the range runs to the last row held.
    if (end == 0)
        end = DataRowCount(form);

    form->FRangeTop = start;
    form->FRangeBottom = end;
    form->Edit21->SetText(FormatLineNo(start));
    form->Edit22->SetText(FormatLineNo(end));
    form->Edit3->SetText(AnsiString(start));
    SelectCells(form, start, end, 0, 0);
    form->RadioGroup1->SetCaption(name);
    form->RadioGroup1->SetItemIndex(0);
    form->StringGrid1->SetTopRow(start);
}

} // namespace

void GoToSection(TForm1* form, const AnsiString& name) { GoToStructure(form, name, kSection); }

void GoToTable(TForm1* form, const AnsiString& name)
{
    // The table name becomes the search word, so that Next steps through its entries.
    if (form->FLineCount >= 1 && !form->Edit2->ReadOnly())
        form->Edit2->SetText(name);
    GoToStructure(form, name, kTable);
}

void EnableSectionButtons(TForm1* form) { EnableNamed(form, true); }

void TForm1::BitBtn5Click(TObject*) { GoToSection(this, BitBtn5->Caption()); }

void TForm1::BitBtn6Click(TObject*) { GoToSection(this, BitBtn6->Caption()); }

void TForm1::BitBtn7Click(TObject*) { GoToSection(this, BitBtn7->Caption()); }

void TForm1::BitBtn8Click(TObject*) { GoToSection(this, BitBtn8->Caption()); }

void TForm1::BitBtn9Click(TObject*) { GoToSection(this, BitBtn9->Caption()); }

void TForm1::BitBtn10Click(TObject*) { GoToSection(this, BitBtn10->Caption()); }

void TForm1::BitBtn12Click(TObject*) { GoToTable(this, BitBtn12->Caption()); }

void TForm1::BitBtn13Click(TObject*) { GoToTable(this, BitBtn13->Caption()); }

void TForm1::BitBtn14Click(TObject*) { GoToTable(this, BitBtn14->Caption()); }

void TForm1::BitBtn15Click(TObject*) { GoToTable(this, BitBtn15->Caption()); }

void TForm1::BitBtn16Click(TObject*) { GoToTable(this, BitBtn16->Caption()); }

void TForm1::BitBtn17Click(TObject*) { GoToTable(this, BitBtn17->Caption()); }

void TForm1::BitBtn19Click(TObject*) { GoToTable(this, BitBtn19->Caption()); }

void TForm1::BitBtn20Click(TObject*) { GoToTable(this, BitBtn20->Caption()); }

// The caption is too short for the table's name.
void TForm1::BitBtn21Click(TObject*) { GoToTable(this, "BLOCK_RECORD"); }

void TForm1::BitBtn11Click(TObject*) { Edit2->SetText(BitBtn11->Caption()); }

void TForm1::BitBtn18Click(TObject*) { Edit2->SetText("ENDTAB"); }

void TForm1::BitBtn24Click(TObject*) { Edit2->SetText(BitBtn24->Caption()); }

// The mouse, not the keyboard, puts the word into the search box; the click itself takes the whole grid.
void TForm1::BitBtn0MouseUp(TObject*, TMouseButton, TShiftState, int, int) { Edit2->SetText(BitBtn0->Caption()); }

void TForm1::KSectionTable1Click(TObject*)
{
    EnableNamed(this, false);
    for (const int word : StructureRows(this)) {
        const int r = word - 1;
        if (r < 1)
            continue;
        if (IsHead(this, r, kSection.head)) {
            EnableButtonOf(SectionButtons(this), TrimmedDataRow(this, r + 3));
            Label20->SetCaption("");
        } else if (IsHead(this, r, kTable.head)) {
            EnableButtonOf(TableButtons(this), TrimmedDataRow(this, r + 3));
        }
    }
}
