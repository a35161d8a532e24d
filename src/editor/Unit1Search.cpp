// Entity and text search: the three modes, TOP, Next and Last, and the found entity.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "editor/Unit1.h"
#include "platform/TextCodec.h"

namespace {

enum class TSearchMode { smData, smAnyEntity, smText, smNone };

const char* const kDataSearch = "Data Search";
const char* const kAnyEntitySearch = "*Data Search";
const char* const kTextSearch = "Text Search";
const char* const kComboPlaceholder = "       図形要素指定";

TSearchMode SearchMode(TForm1* form)
{
    const AnsiString caption = form->Label1->Caption();
    if (caption == kDataSearch)
        return TSearchMode::smData;
    if (caption == kAnyEntitySearch)
        return TSearchMode::smAnyEntity;
    if (caption == kTextSearch)
        return TSearchMode::smText;
    return TSearchMode::smNone;
}

bool IsZeroRow(TForm1* form, int row)
{
    const std::string_view text = TrimmedDataRow(form, row);
    return text.size() == 1 && text[0] == '0';
}

// The data search's type test: "OLEFRAME" stands for the three kinds of OLE frame.
bool TypeMatches(std::string_view type, std::string_view wanted)
{
    if (wanted == "OLEFRAME")
        return type == "OLEFRAME" || type == "OLE1FRAME" || type == "OLE2FRAME";
    return type == wanted;
}

// The entity names by their first byte, so that a row is compared only with the names it could be.
class EntityNameIndex {
public:
    explicit EntityNameIndex(const std::array<AnsiString, 31>& names) : names_(names)
    {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!names[i].IsEmpty())
                byFirst_[static_cast<unsigned char>(names[i][1])] |= std::uint32_t{1} << i;
    }

    // The first name of the list equal to text, or nullptr.
    const AnsiString* Find(std::string_view text) const
    {
        if (text.empty())
            return nullptr;
        for (std::uint32_t m = byFirst_[static_cast<unsigned char>(text[0])]; m != 0; m &= m - 1) {
            const AnsiString& name = names_[static_cast<std::size_t>(std::countr_zero(m))];
            if (name.view() == text)
                return &name;
        }
        return nullptr;
    }

private:
    const std::array<AnsiString, 31>& names_;
    std::array<std::uint32_t, 256> byFirst_{};
};

// Candidate rows from `first` towards `last` (step +1 or -1), clipped to the data rows; 0 when none is a hit.
template <class IsHit>
int FirstHit(TForm1* form, int first, int last, int step, IsHit isHit)
{
    if (step > 0) {
        last = std::min(last, DataRowCount(form));
        for (int r = std::max(first, 1); r <= last; ++r)
            if (isHit(r))
                return r;
    } else {
        last = std::max(last, 1);
        for (int r = std::min(first, DataRowCount(form)); r >= last; --r)
            if (isHit(r))
                return r;
    }
    return 0;
}

// One search over the candidate rows `first` towards `last`; shows the first hit or reports the miss.
void RunSearch(TForm1* form, int first, int last, int step)
{
    form->FFoundTop = 0;
    form->FFoundBottom = 0;
    const TSearchMode mode = SearchMode(form);
    if (mode == TSearchMode::smNone)
        return;

    // Read and upper-cased once; "*Data Search" does not read the box.
    const std::string wanted =
        mode == TSearchMode::smAnyEntity ? std::string() : UpperCaseAscii(TrimView(form->Edit2->Text().view()));
    int hit = 0;
    const AnsiString* name = nullptr;
    switch (mode) {
    case TSearchMode::smData:
        if (!wanted.empty())
            hit = FirstHit(form, first, last, step, [&](int r) {
                return IsZeroRow(form, r) && TypeMatches(TrimmedDataRow(form, r + 1), wanted);
            });
        break;
    case TSearchMode::smAnyEntity: {
        const EntityNameIndex names(form->FEntityNames);
        hit = FirstHit(form, first, last, step, [&](int r) {
            return IsZeroRow(form, r) && (name = names.Find(TrimmedDataRow(form, r + 1))) != nullptr;
        });
        break;
    }
    case TSearchMode::smText:
        if (!wanted.empty()) {
            std::string upper;
            hit = FirstHit(form, first, last, step, [&](int r) {
                UpperCaseAscii(TrimmedDataRow(form, r), upper);
                return FindText(upper, wanted) != std::string_view::npos;
            });
        }
        break;
    case TSearchMode::smNone:
        break;
    }

    if (hit == 0) {
        ReportNotFound(form);
        return;
    }
    if (name)
        form->Edit2->SetText(*name);
    ShowFoundItem(form, hit);
    if (mode == TSearchMode::smText)
        return;
    form->FFoundTop = hit;
    const int next = NextEntityRow(form, hit);
    form->FFoundBottom = next > 0 ? next - 1 : hit;
}

// The start row of Next and Last; an empty text counts as 0.
int StartRow(TForm1* form)
{
    const AnsiString text = form->Edit3->Text().Trim();
    return text.IsEmpty() ? 0 : StrToInt(text);
}

// Sets the search mode and the check marks that mirror it.
void SetSearchMode(TForm1* form, const char* caption)
{
    form->Label1->SetCaption(caption);
    form->ds1->SetChecked(caption == std::string_view(kDataSearch));
    form->ds2->SetChecked(caption == std::string_view(kAnyEntitySearch));
    form->ds3->SetChecked(caption == std::string_view(kTextSearch));
}

// The menu's mode commands: the mode, the type list and the search box.
void ChooseSearchMode(TForm1* form, const char* caption, bool typeList)
{
    SetSearchMode(form, caption);
    form->ComboBox1->SetEnabled(typeList);
    form->ComboBox1->SetText(kComboPlaceholder);
}

// The length of `text` cut to at most `limit` bytes without splitting a character of the input encoding.
std::size_t CharacterCut(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    if (ShiftJisInput()) {
        std::size_t i = 0;
        while (i < limit) {
            const std::size_t width = IsShiftJisLead(static_cast<unsigned char>(text[i])) ? 2 : 1;
            if (i + width > limit)
                break;
            i += width;
        }
        return i;
    }
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

} // namespace

std::string_view TrimmedDataRow(TForm1* form, int row)
{
    if (row < 1 || row > DataRowCount(form))
        return {};
    return TrimView(form->StringGrid1->CellView(1, row));
}

void ReportNotFound(TForm1* form)
{
    form->StatusBar1->SetSimpleText("見つかりません！");
    SoundBeep();
}

int NextEntityRow(TForm1* form, int row)
{
    for (long long r = static_cast<long long>(row) + 2; r <= DataRowCount(form); r += 2)
        if (IsZeroRow(form, static_cast<int>(r)))
            return static_cast<int>(r);
    return 0;
}

void TForm1::BitBtn1Click(TObject*) { RunSearch(this, 1, DataRowCount(this), 1); }

void TForm1::BitBtn3Click(TObject*)
{
    const int start = StartRow(this);
    RunSearch(this, start + 1, DataRowCount(this), 1);
}

void TForm1::BitBtn4Click(TObject*)
{
    const int start = StartRow(this);
    if (start == 0)
        return;
    Edit4->SetText(FormatLineNo(start - 1));
    RunSearch(this, start - 1, 1, -1);
}

void TForm1::ds1Click(TObject*)
{
    ChooseSearchMode(this, kDataSearch, true);
    Edit2->SetReadOnly(false);
}

void TForm1::ds2Click(TObject*)
{
    ChooseSearchMode(this, kAnyEntitySearch, false);
    Edit2->SetText("");
    Edit2->SetReadOnly(true);
}

void TForm1::ds3Click(TObject*)
{
    ChooseSearchMode(this, kTextSearch, false);
    Edit2->SetReadOnly(false);
}

void TForm1::Label1DblClick(TObject*)
{
    switch (SearchMode(this)) {
    case TSearchMode::smData:
        SetSearchMode(this, kAnyEntitySearch);
        break;
    case TSearchMode::smAnyEntity:
        SetSearchMode(this, kTextSearch);
        break;
    case TSearchMode::smText:
        SetSearchMode(this, kDataSearch);
        break;
    case TSearchMode::smNone:
        break;
    }
}

void TForm1::ComboBox1Change(TObject*)
{
    const AnsiString text = ComboBox1->Text();
    Edit2->SetText(AnsiString(TrimView(text.view().substr(0, CharacterCut(text.view(), 10)))));
}

void TForm1::ComboBox1Exit(TObject*)
{
    if (ComboBox1->Text().IsEmpty())
        ComboBox1->SetText(kComboPlaceholder);
}

void TForm1::Edit2DblClick(TObject*)
{
    if (FFoundTop == FFoundBottom) {
        SoundBeep();
        return;
    }
    // The entity may come from a grid held before the last load: only rows still held can be taken.
    const int bottom = std::min(FFoundBottom, FLineCount);
    if (FFoundTop > bottom) {
        SoundBeep();
        return;
    }
    SelectCells(this, FFoundTop, bottom, 0, 0);
    FRangeTop = FFoundTop;
    FRangeBottom = bottom;
    Edit21->SetText(FormatLineNo(FFoundTop));
    Edit22->SetText(FormatLineNo(bottom));
    RadioGroup1->SetCaption(Edit2->Text());
}

void ShowFoundItem(TForm1* form, int row)
{
    form->Edit3->SetText(AnsiString(row));
    form->StringGrid1->SetTopRow(row);
    const TSearchMode mode = SearchMode(form);
    if (mode == TSearchMode::smData || mode == TSearchMode::smAnyEntity)
        SelectCells(form, row + 1, row + 1, 1, 1);
    else if (mode == TSearchMode::smText)
        SelectCells(form, row, row, 1, 1);
    form->StatusBar1->SetSimpleText("");
    ClearAttributes(form);
    form->StatusBar1->SetSimpleText("");
    ShowSectionOfRow(form, row);
    if (mode == TSearchMode::smText) {
        HideAttributePanels(form);
        return;
    }
    const AnsiString type = form->Edit2->Text().Trim().UpperCase();
    FillAttributes(form, row, type);
    ShowPanelsForType(form, type);
    if (type == "POLYLINE") {
        CountVertices(form, row);
    } else if (type == "INSERT") {
        if (FindGroupValue(form, row, "0", "66") == "1")
            CountAttribs(form, row);
    } else if (type == "DIMENSION") {
        const AnsiString text = FindGroupValue(form, row, "0", "1");
        if (!text.IsEmpty()) {
            form->StatusBar1->SetSimpleText("ユーザー入力寸法です-> " + text);
            SoundBeep();
        }
    }
}
