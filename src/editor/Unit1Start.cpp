// Construction, creation, message dispatch and shutdown of the main window.
#include "editor/Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TApplication* owner) : TForm(owner) { BuildLayout(); }

TForm1::~TForm1() = default;

void TForm1::FormCreate(TObject*)
{
    // Takes out the system menu's third item, counted from zero by position.
    DeleteMenu(GetSystemMenu(this, false), 2, MF_BYPOSITION);
    // ComboBox3's text is parsed once here, so it must already hold a number when the form is
    // created.
    FMinLength = ToSingle(StrToFloat(ComboBox3->Text()));
    Label20->SetCaption("");
    FSelPending = 0;
    FSelAnchor = 0;
    Panel4->SetLeft(520);
    Panel4->SetTop(96);
    // Panel5 sits exactly over Panel4, so only one of the two should be visible at a time.
    Panel5->SetLeft(Panel4->Left());
    Panel5->SetTop(Panel4->Top());
    // Dropped files then arrive as WM_DROPFILES, which Dispatch hands to WMDropFiles.
    DragAcceptFiles(this, true);
    // The entity search returns the first equal name in this order and indexes the names by bit
    // position in a 32-bit mask, so the list stays at 31 or fewer.
    static const char* const names[31] = {
        "3DFACE", "3DSOLID",  "ARC",    "ATTDEF", "ATTRIB",    "BODY",      "CIRCLE", "DIMENSION",
        "ELLIPSE", "INSERT",  "LEADER", "LINE",   "MLINE",     "MTEXT",     "OLEFRAME", "OLE1FRAME",
        "OLE2FRAME", "POINT", "POLYLINE", "RAY",  "REGION",    "SEQEND",    "SHAPE",  "SOLID",
        "SPLINE", "TEXT",     "TOLERANCE", "TRACE", "VERTEX",  "VIEWPORT",  "XLINE"};
    for (std::size_t i = 0; i < FEntityNames.size(); ++i)
        FEntityNames[i] = names[i];
    // A count of 0 makes the save commands report that nothing is loaded.
    FLineCount = 0;
    StringGrid1->SetColWidth(0, 64);
    StringGrid1->SetColWidth(1, 256);
    // Row 0 is the header; data rows start at row 1.
    StringGrid1->SetCell(0, 0, "  LineNo");
    StringGrid1->SetCell(1, 0, "  dxf Data");
    Panel2->SetHeight(158);
}

void TForm1::FormCloseQuery(TObject*, bool&) {}

void TForm1::Exit1Click(TObject*) { Form1->Close(); }

void TForm1::Dispatch(TMessage& message)
{
    if (message.Msg == WM_DROPFILES) {
        WMDropFiles(this, message);
        return;
    }
    TForm::Dispatch(message);
}
