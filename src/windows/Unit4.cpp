/*
 * Lays out the history window: an editable grid of three columns and two rows, with a counter box
 * that starts at "0". FormCreate runs on the create event; it sets the column widths and headings,
 * then widens the grid to fit them.
 */
#include "windows/Unit4.h"

#include "windows/DialogFrame.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(TApplication* owner) : TForm(owner)
{
    DialogFrame(this, "挿入／削除 履歴", 409, 247, clSilver, TFormStyle::fsNormal);
    SetLeft(45);
    SetTop(405);
    StringGrid1 = new TStringGrid(this, 3, 2);
    StringGrid1->SetBounds(24, 48, 361, 177);
    StringGrid1->SetColor(clWhite);
    StringGrid1->SetFont(TFont{kGothic, 12, clNavy});
    StringGrid1->SetDefaultRowHeight(18);
    StringGrid1->SetEditing(true);
    StringGrid1->SetColSizing(true);
    Edit1 = new TEdit(this, "0");
    Edit1->SetBounds(288, 15, 83, 20);
    Edit1->SetFont(TFont{kGothic, 12, clNavy});
    OnCreate = Handler(this, &TForm4::FormCreate);
}

void TForm4::FormCreate(TObject*)
{
    StringGrid1->SetColWidth(0, 64);
    StringGrid1->SetColWidth(1, 256);
    StringGrid1->SetColWidth(2, 16);
    StringGrid1->SetCell(0, 0, "  LineNo");
    StringGrid1->SetCell(1, 0, "  dxf Data");
    StringGrid1->SetCell(2, 0, "");
    // The width is the sum of the columns plus 24: 64+256+16+24 = 360, one pixel less than the 361
    // set in the constructor.
    StringGrid1->SetWidth(StringGrid1->ColWidths(0) + StringGrid1->ColWidths(1) + StringGrid1->ColWidths(2) + 24);
}
