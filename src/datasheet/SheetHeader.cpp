// The header variables of the data sheet: release, limits, extents and linetype scale.
#include "datasheet/SheetScan.h"
#include "datasheet/Unit2.h"

namespace {

struct Release {
    const char* code;
    const char* name;
};

// "Ⅱ" and "Ⅲ" are single Roman-numeral characters.
constexpr Release kReleases[] = {
    {"AC1003", "EX-Ⅱ"},          {"AC1006", "GX-Ⅲ"},      {"AC1009", "GX-5 R12J LT2"},
    {"AC1012", "R13J LT95"},      {"AC1014", "R14J LT98 LT97"}, {"AC1015", "2000 LT2000"},
};

void ReadRelease(TSheetScan& scan)
{
    // Reads the pair after $ACADVER. A code other than 1 is shown as a data error. A version
    // missing from the table leaves Edit1 as the reset left it.
    ReadSheetPair(scan);
    if (!scan.CodeIs("1")) {
        Form2->Edit1->SetText("Data error");
        return;
    }
    for (const Release& release : kReleases)
        if (scan.ValueIs(release.code))
            Form2->Edit1->SetText(release.name);
}

// Exactly two pairs, whatever their codes.
void ReadCorner(TSheetScan& scan, TEdit* x, TEdit* y)
{
    // "Error" stays in any box whose code, 10 or 20, does not turn up among the two pairs.
    x->SetText("Error");
    y->SetText("Error");
    for (int i = 0; i < 2; ++i) {
        ReadSheetPair(scan);
        if (scan.CodeIs("10"))
            x->SetText(scan.Value);
        if (scan.CodeIs("20"))
            y->SetText(scan.Value);
    }
}

void ReadScale(TSheetScan& scan)
{
    ReadSheetPair(scan);
    // The scale is shown as read, untrimmed of digits and unchecked as a number.
    Form2->Edit10->SetText(scan.CodeIs("40") ? AnsiString(scan.Value) : AnsiString("Data error"));
}

} // namespace

void ReadHeaderVariable(TSheetScan& scan)
{
    if (!scan.CodeIs("9"))
        return;
    // Each test rechecks the code because the reader before it may have read on. That leaves a
    // pair, such as the version's code 1, that no longer matches any later name.
    const auto is = [&scan](const char* name) { return scan.CodeIs("9") && scan.ValueIs(name); };
    if (is("$ACADVER"))
        ReadRelease(scan);
    if (is("$LIMMIN"))
        ReadCorner(scan, Form2->Edit2, Form2->Edit3);
    if (is("$LIMMAX"))
        ReadCorner(scan, Form2->Edit4, Form2->Edit5);
    if (is("$EXTMIN"))
        ReadCorner(scan, Form2->Edit6, Form2->Edit7);
    if (is("$EXTMAX"))
        ReadCorner(scan, Form2->Edit8, Form2->Edit9);
    if (is("$LTSCALE"))
        ReadScale(scan);
}
