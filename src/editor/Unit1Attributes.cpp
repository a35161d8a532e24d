// Entity attributes: group values, colour, derived lengths and axes, counts, and the length check.
// Derived values follow single-precision stores exactly; the build keeps the compiler from fusing
// multiply and add here, which would change their last digits.
#include <cmath>
#include <cstdlib>

#include "editor/Unit1.h"

namespace {

double Number(TEdit* edit) { return StrToFloat(edit->Text()); }

// An angle beyond one turn either way, brought within it by whole turns.
float WithinOneTurn(float angle) { return angle < -360 || angle > 360 ? std::fmod(angle, 360.0f) : angle; }

// The box's angle within one turn, a negative one counted from the other side.
float TurnAngle(TEdit* edit)
{
    // Example: -400 leaves fmod as -40 and becomes 320, while 370 becomes 10 and -30 becomes 330;
    // exactly 360 or -360 is not reduced, so -360 becomes 0.
    const float a = WithinOneTurn(ToSingle(Number(edit)));
    return a < 0 ? ToSingle(a + 360.0) : a;
}

// Doubles the group 40 value in Edit19 and takes the sweep from the angle in Edit23 to the one in
// Edit24, wrapped forward past 360. Example: 10, from 90 to 0: the sweep -90 becomes 270, and 20 ×
// π × 270/360 ≈ 47.12.
float ArcLength(TForm1* f)
{
    const float d = ToSingle(2 * Number(f->Edit19));
    const float p = 3.14159274f;
    const float a1 = TurnAngle(f->Edit23);
    const float a2 = TurnAngle(f->Edit24);
    float s = ToSingle(static_cast<double>(a2) - a1);
    if (s < 0)
        s = ToSingle(s + 360.0);
    if (a1 == a2)
        s = 0;
    // The last factor is 1/360, and the whole product is rounded to single only once.
    return ToSingle(static_cast<double>(d) * p * s * 0.0027777778f);
}

float Circumference(TForm1* f)
{
    const float d = ToSingle(2 * Number(f->Edit19));
    return ToSingle(static_cast<double>(d) * 3.14159274f);
}

// Uses only the X and Y boxes; Z is ignored. Each difference is rounded to single before squaring.
// Example: (3,4) and (0,0) give 5.
float Distance(TForm1* f)
{
    const double x1 = Number(f->Edit12);
    const double x2 = Number(f->Edit15);
    const float dx = ToSingle(x1 - x2);
    const double y1 = Number(f->Edit13);
    const double y2 = Number(f->Edit16);
    const float dy = ToSingle(y1 - y2);
    return ToSingle(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy));
}

// The length is always shown, but the warning comes only while the length check is on (ComboBox3
// shown by LcheckClick) and the length is under FMinLength.
void ShowLength(TForm1* f, float length, const char* warning)
{
    f->Edit18->SetText(FloatToStr(length));
    if (f->ComboBox3->Visible() && length < f->FMinLength) {
        SoundBeep();
        f->StatusBar1->SetSimpleText(warning);
    }
}

// Edit15 and Edit16 hold the axis end's offset, and its length is the major value; the minor value
// is that length times the group 40 ratio. Example: (3,4) with ratio 0.5 gives 5 and 2.5.
void ShowAxes(TForm1* f, int row)
{
    const float mx = ToSingle(Number(f->Edit15));
    const float my = ToSingle(Number(f->Edit16));
    // Reads group 40 from the file rows rather than from Edit19, which the next lines overwrite
    // with the major value.
    const float ratio = ToSingle(StrToFloat(FindGroupValue(f, row, "0", "40")));
    const float major = ToSingle(std::sqrt(static_cast<double>(mx) * mx + static_cast<double>(my) * my));
    const float minor = ToSingle(static_cast<double>(major) * ratio);
    f->Edit19->SetText(FloatToStr(major));
    f->Edit20->SetText(FloatToStr(minor));
    f->Edit26->SetText(FloatToStr(ratio));
}

// Counts the value lines `counted` of the entity at row up to its "SEQEND"; `each` sees the k-th one.
template <class Each>
int CountUntilSeqend(TForm1* form, int row, std::string_view counted, Each each)
{
    int n = 0;
    // Steps over code rows only and needs each value row to be a data row. The count does not stop
    // at a new "0" code, so it runs on through the following entities until a "SEQEND" value or
    // the last row. The index is 64-bit so `row + k` cannot overflow.
    for (long long k = 2; row + k + 1 <= DataRowCount(form); k += 2) {
        const int codeRow = static_cast<int>(row + k);
        const std::string_view value = TrimmedDataRow(form, codeRow + 1);
        if (value == "SEQEND")
            break;
        if (value == counted)
            each(++n, codeRow);
    }
    return n;
}

} // namespace

AnsiString FindGroupValue(TForm1* form, int base, std::string_view stop, std::string_view wanted)
{
    // Scans every second row from base + 2, so base must be a code row. The entity ends at the
    // first code equal to `stop`, which gives "". Example: "0" at row 10, "8" at 12 and "WALL" at
    // 13: wanted "8" returns "WALL".
    for (long long row = static_cast<long long>(base) + 2; row <= DataRowCount(form); row += 2) {
        const std::string_view code = TrimmedDataRow(form, static_cast<int>(row));
        if (code == stop)
            return {};
        if (code == wanted)
            return AnsiString(TrimmedDataRow(form, static_cast<int>(row + 1)));
    }
    return {};
}

TColorButtons EntityColorButtons(TForm1* f)
{
    // Button order follows TColorButtons: 1 to 7, BYLAYER, BYBLOCK, then other.
    return {{f->RadioButton1, f->RadioButton2, f->RadioButton3, f->RadioButton4, f->RadioButton5, f->RadioButton6,
             f->RadioButton7, f->RadioButton8, f->RadioButton9, f->RadioButton10},
            f->Label24};
}

TColorButtons LayerColorButtons(TForm1* f)
{
    return {{f->RadioButton11, f->RadioButton12, f->RadioButton13, f->RadioButton14, f->RadioButton15,
             f->RadioButton16, f->RadioButton17, f->RadioButton18, f->RadioButton19, f->RadioButton20},
            f->Label23};
}

void ClearColor(const TColorButtons& color)
{
    for (TRadioButton* b : color.buttons)
        b->SetChecked(false);
    color.number->SetCaption("");
}

void ShowColor(TForm1* form, const TColorButtons& color, const AnsiString& text)
{
    // 64-bit, so that the sign of the smallest 32-bit number can be dropped.
    form->FColorNo = std::llabs(static_cast<long long>(StrToInt(text)));
    ClearColor(color);
    const long long n = form->FColorNo;
    // Example: "-3" checks buttons[2]. 256 is BYLAYER and 0 is BYBLOCK. Any other number, such as
    // 42, checks the last button and names the number on the label.
    if (n >= 1 && n <= 7) {
        color.buttons[static_cast<std::size_t>(n - 1)]->SetChecked(true);
    } else if (n == 256) {
        color.buttons[7]->SetChecked(true);
    } else if (n == 0) {
        color.buttons[8]->SetChecked(true);
    } else {
        color.buttons[9]->SetChecked(true);
        color.number->SetCaption("色番号" + AnsiString(n));
    }
}

void FillAttributes(TForm1* f, int row, const AnsiString& type)
{
    // Each group is searched anew from `row` to the entity's next "0" code, and a group that is
    // absent leaves its box empty.
    const auto value = [&](std::string_view code) { return FindGroupValue(f, row, "0", code); };

    const AnsiString color = value("62");
    // Without group 62 the colour buttons keep whatever they showed before.
    if (!color.IsEmpty())
        ShowColor(f, EntityColorButtons(f), color);
    f->Edit9->SetText(value("6"));
    if (type == "LTYPE")
        f->Edit9->SetText(value("2"));
    f->Edit10->SetText(value("7"));
    f->Edit11->SetText(value("8"));
    if (type == "LAYER")
        f->Edit11->SetText(value("2"));
    f->Edit12->SetText(value("10"));
    f->Edit13->SetText(value("20"));
    f->Edit14->SetText(value("30"));
    f->Edit15->SetText(value("11"));
    f->Edit16->SetText(value("21"));
    f->Edit17->SetText(value("31"));
    f->Edit19->SetText(value("40"));
    f->Edit23->SetText(value("50"));
    f->Edit24->SetText(value("51"));
    // The type cases come after the general boxes because the lengths and axes read those boxes.
    // INSERT writes groups 41 to 43 over the 11 to 31 boxes, and ELLIPSE writes 41 and 42 over the
    // angle boxes.
    if (type == "INSERT") {
        f->Edit15->SetText(value("41"));
        f->Edit16->SetText(value("42"));
        f->Edit17->SetText(value("43"));
    } else if (type == "ARC") {
        ShowLength(f, ArcLength(f), "線の長さが指定値より小さい円弧です！");
    } else if (type == "CIRCLE") {
        ShowLength(f, Circumference(f), "線の長さが指定値より小さい円です！");
    } else if (type == "LINE") {
        ShowLength(f, Distance(f), "線の長さが指定値より小さい線です！");
    } else if (type == "ELLIPSE") {
        f->Edit23->SetText(value("41"));
        f->Edit24->SetText(value("42"));
        ShowAxes(f, row);
    }
}

void CountVertices(TForm1* form, int row)
{
    // Only the first two vertices fill the start and end boxes; later ones are just counted.
    const int n = CountUntilSeqend(form, row, "VERTEX", [form](int k, int codeRow) {
        if (k > 2)
            return;
        TEdit* const x = k == 1 ? form->Edit12 : form->Edit15;
        TEdit* const y = k == 1 ? form->Edit13 : form->Edit16;
        TEdit* const z = k == 1 ? form->Edit14 : form->Edit17;
        x->SetText(FindGroupValue(form, codeRow, "0", "10"));
        y->SetText(FindGroupValue(form, codeRow, "0", "20"));
        z->SetText(FindGroupValue(form, codeRow, "0", "30"));
    });
    form->Edit25->SetText(AnsiString(n));
}

void CountAttribs(TForm1* form, int row)
{
    form->Edit27->SetText(AnsiString(CountUntilSeqend(form, row, "ATTRIB", [](int, int) {})));
}

void TForm1::LcheckClick(TObject*)
{
    // Toggles the check by hand; ShowLength treats ComboBox3's visibility as the switch.
    const bool on = !Lcheck->Checked();
    Lcheck->SetChecked(on);
    Label22->SetVisible(on);
    ComboBox3->SetVisible(on);
}

void TForm1::ComboBox3Exit(TObject*)
{
    // A blank box falls back to 0.01, as does any text StrToFloat refuses.
    if (ComboBox3->Text().Trim().IsEmpty())
        ComboBox3->SetText("0.01");
    try {
        FMinLength = ToSingle(StrToFloat(ComboBox3->Text()));
    } catch (const Exception&) {
        ComboBox3->SetText("0.01");
        FMinLength = 0.01f;
    }
}
