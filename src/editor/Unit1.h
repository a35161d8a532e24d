#pragma once
// The main window: the line grid of the loaded DXF file and every command around it.
#include <array>
#include <optional>
#include <vector>

#include "editor/FileContent.h"
#include "platform/Vcl.h"

class TForm1 : public TForm {
public:
    explicit TForm1(TApplication* owner);
    ~TForm1() override;
    void Dispatch(TMessage& message) override;

    // Menu
    TMainMenu* MainMenu1;
    TMenuItem *File1, *Open1, *N3, *Open2, *Open3, *Open4, *Open5, *Open6, *Open7, *N5, *Save1, *SaveAs1, *Print1,
        *N2, *Exit1;
    TMenuItem *Edit8, *Undo1, *N4, *Cut1, *Copy1, *Paste1, *Insert1, *Delete1, *Delete2, *Delete3, *N9, *K2;
    TMenuItem *K3, *ds1, *ds2, *ds3;
    TMenuItem *Option1, *Lcheck;
    TMenuItem *Help1, *K1, *Contents1, *KSectionTable1, *N6, *N7, *Commands1, *Tutorial1, *About1;

    // Range selector and line grid
    TBevel* Bevel2;
    TRadioGroup* RadioGroup1;
    TEdit *Edit21, *Edit22;
    TStringGrid* StringGrid1;

    // Load settings
    TLabel *Label15, *Label22;
    TComboBox *ComboBox2, *ComboBox3;

    // Attribute panels
    TPanel *Panel1, *Panel2, *Panel3;
    TRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4, *RadioButton5, *RadioButton6,
        *RadioButton7, *RadioButton8, *RadioButton9, *RadioButton10;
    TLabel* Label24;
    TLabel *Label3, *Label4, *Label5;
    TEdit *Edit9, *Edit10, *Edit11;
    TLabel *Label6, *Label7, *Label8, *Label9, *Label10, *Label11, *Label12, *Label13, *Label14;
    TEdit *Edit12, *Edit13, *Edit14, *Edit15, *Edit16, *Edit17, *Edit18, *Edit19, *Edit20, *Edit23, *Edit24,
        *Edit25, *Edit26, *Edit27;

    // Entity-type list and button block
    TComboBox* ComboBox1;
    TBitBtn *BitBtn0, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9, *BitBtn10;
    TBitBtn *BitBtn11, *BitBtn12, *BitBtn13, *BitBtn14, *BitBtn15, *BitBtn16, *BitBtn17;
    TBitBtn *BitBtn18, *BitBtn19, *BitBtn20, *BitBtn21, *BitBtn22, *BitBtn23, *BitBtn24;

    // Search and line-number controls
    TBevel* Bevel1;
    TLabel *Label1, *Label20, *Label2, *Label16;
    TEdit *Edit2, *Edit4, *Edit28;
    TBitBtn *BitBtn1, *BitBtn3, *BitBtn4, *BitBtn2, *BitBtn26;

    // Layer panel
    TPanel *Panel5, *Panel4;
    TLabel *Label21, *Label23, *Label19;
    TRadioButton *RadioButton11, *RadioButton12, *RadioButton13, *RadioButton14, *RadioButton15, *RadioButton16,
        *RadioButton17, *RadioButton18, *RadioButton19, *RadioButton20;
    TEdit* Edit7;

    // Hidden state
    TEdit *Edit1, *Edit3, *Edit6;
    TListBox *ListBox1, *ListBox2, *ListBox3;

    TStatusBar* StatusBar1;
    TOpenDialog* OpenDialog1;
    TSaveDialog* SaveDialog1;
    TPrintDialog* PrintDialog1;

    // Start-up and shutdown
    void FormCreate(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void Exit1Click(TObject* Sender);

    // Line grid and current range
    void BitBtn0Click(TObject* Sender);
    void StringGrid1Click(TObject* Sender);
    void StringGrid1DblClick(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void Edit1Change(TObject* Sender);

    // Opening files
    void Open1Click(TObject* Sender);
    void Open2Click(TObject* Sender);
    void Open3Click(TObject* Sender);
    void Open4Click(TObject* Sender);
    void Open5Click(TObject* Sender);
    void Open6Click(TObject* Sender);
    void Open7Click(TObject* Sender);
    void ComboBox2Exit(TObject* Sender);

    // Section and table navigation
    void BitBtn5Click(TObject* Sender);
    void BitBtn6Click(TObject* Sender);
    void BitBtn7Click(TObject* Sender);
    void BitBtn8Click(TObject* Sender);
    void BitBtn9Click(TObject* Sender);
    void BitBtn10Click(TObject* Sender);
    void BitBtn11Click(TObject* Sender);
    void BitBtn12Click(TObject* Sender);
    void BitBtn13Click(TObject* Sender);
    void BitBtn14Click(TObject* Sender);
    void BitBtn15Click(TObject* Sender);
    void BitBtn16Click(TObject* Sender);
    void BitBtn17Click(TObject* Sender);
    void BitBtn18Click(TObject* Sender);
    void BitBtn19Click(TObject* Sender);
    void BitBtn20Click(TObject* Sender);
    void BitBtn21Click(TObject* Sender);
    void BitBtn24Click(TObject* Sender);
    void BitBtn0MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void KSectionTable1Click(TObject* Sender);

    // Line-number jumps and file information
    void BitBtn2Click(TObject* Sender);
    void BitBtn26Click(TObject* Sender);
    void K1Click(TObject* Sender);
    void Contents1Click(TObject* Sender);

    // Search and attributes
    void ds1Click(TObject* Sender);
    void ds2Click(TObject* Sender);
    void ds3Click(TObject* Sender);
    void Label1DblClick(TObject* Sender);
    void Edit2DblClick(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void ComboBox1Exit(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn3Click(TObject* Sender);
    void BitBtn4Click(TObject* Sender);
    void LcheckClick(TObject* Sender);
    void ComboBox3Exit(TObject* Sender);
    void Edit11Change(TObject* Sender);
    void Edit11Click(TObject* Sender);
    void Panel5Click(TObject* Sender);

    // Editing and history
    void Undo1Click(TObject* Sender);
    void Insert1Click(TObject* Sender);
    void Delete1Click(TObject* Sender);
    void Delete2Click(TObject* Sender);
    void Delete3Click(TObject* Sender);
    void K2Click(TObject* Sender);

    // Saving and printing
    void Save1Click(TObject* Sender);
    void SaveAs1Click(TObject* Sender);
    void Print1Click(TObject* Sender);

    // Small windows
    void Copy1Click(TObject* Sender);
    void Edit6Change(TObject* Sender);
    void Commands1Click(TObject* Sender);
    void Tutorial1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void N6Click(TObject* Sender);

    // Working state, read and written by the unit's free routines.
    std::array<AnsiString, 31> FEntityNames;
    float FMinLength = 0;
    int FFirstFileLine = 0, FLastFileLine = 0;
    int FFoundTop = 0, FFoundBottom = 0;
    int FRangeTop = 0, FRangeBottom = 0;
    int FLineCount = 0;
    int FCursorRow = 0;
    int FCutRow = 0;
    long long FColorNo = 0;
    long long FBytesRead = 0;
    int FSelPending = 0, FSelAnchor = 0;
    AnsiString FInputFileName;
    AnsiString FSectionName;
    // What a save splices the grid's rows into, set when a load ends and after every save over that file:
    // the file the rows were read from (a failed open names another in FInputFileName) and what was read of
    // it, how many of its lines from FFirstFileLine on they stand for, and after a section load that
    // the limit cut, how many lines of the section follow those (0 otherwise).
    AnsiString FHeldFileName;
    FileContent FHeldContent;
    int FHeldLines = 0;
    int FSectionRest = 0;
    int FLoadCancel = 0;
    // Loads under way (a load can run nested inside another's message pump); above 0 refuses commands.
    int FLoadDepth = 0;
    // Data rows the running load has written so far.
    int FLoadedRows = 0;
    std::array<int, 6> FSectionRows{};

private:
    void BuildLayout();
    void BuildMenu();
    void BuildRangeAndGrid();
    void BuildLoadSettings();
    void BuildAttributePanels();
    void BuildButtonBlock();
    void BuildSearchControls();
    void BuildLayerPanel();
    void BuildHiddenState();
};

extern TForm1* Form1;

// Line grid, cursor row and current range
AnsiString FormatLineNo(long long n);
void SoundBeep();
void SelectCells(TForm1* form, int top, int bottom, int left, int right);
void SetWholeRange(TForm1* form);
void ShowCursorRow(TForm1* form);

// Loading
void ReadLayerTable(TForm1* form);
void ResetForLoad(TForm1* form);
void LoadWholeFile(TForm1* form, const AnsiString& fileName);
void LoadSection(TForm1* form, const AnsiString& fileName, const AnsiString& sectionName);
bool LoadRunning(TForm1* form);
// The data rows there are to search: while a load runs, only those it has written so far, since
// FLineCount still counts the previous grid's rows until it ends.
inline int DataRowCount(TForm1* form) { return form->FLoadDepth > 0 ? form->FLoadedRows : form->FLineCount; }
// Refuses, with a beep alone, a command that would start another pass or change the grid, the
// history or a file while a load runs; true when refused.
bool RefusedDuringLoad(TForm1* form);
// The input file's name after its label, as the status line shows it.
AnsiString InputFileText(TForm1* form);
// Says on the status line, with a beep, that the input file cannot be opened.
void ReportUnreadable(TForm1* form);

// Opening files
void SetLoadMode(TForm1* form, int mode);
void WMDropFiles(TForm1* form, TMessage& message);

// Other windows
// Places `window` about the centre of `over`.
void CentreOn(TForm* window, const TForm* over);

// Section and table navigation
void GoToSection(TForm1* form, const AnsiString& name);
void GoToTable(TForm1* form, const AnsiString& name);
void EnableSectionButtons(TForm1* form);

// Attribute panels
void ShowPanelsForType(TForm1* form, const AnsiString& type);
void ArrangeGeometryPanel(TForm1* form, const AnsiString& kind);
void ShowColorPanel(TForm1* form);
void ShowNamesPanel(TForm1* form);
void HideAttributePanels(TForm1* form);
void ClearAttributes(TForm1* form);

// History
// The entry count, the text of the history window's count box; a count that is no integer raises.
int HistoryCount(TForm1* form);
// One entry (the row's line-number text, its text before the edit, its code) written into history row
// `row`; the command writes its entries after the count it read before it changed anything.
void WriteHistoryEntry(int row, std::string_view lineNo, std::string_view text, std::string_view code);
// Marks rows top..bottom of the line grid with DeleteLineMark, their entries from history row `row` on: each
// row's line-number text and text from before, with "E", or with "Es", "Em" and "Ee" for a bulk mark.
void MarkRows(TForm1* form, int row, int top, int bottom, bool bulk);
// The new count once the entries up to newCount are written; from two entries on, the history grid then
// grows by one row, or with `setRowCount` fits them all.
void FinishHistoryAppend(TForm1* form, int newCount, bool setRowCount);
// Drops the newest entry, or the m newest at once; an empty history keeps its one empty row.
void PopHistory(TForm1* form, int m = 1);

// Line-number jumps and file information
// Refuses, with a beep and a word on the status line, a command that needs a file read; true when refused.
bool RefusedWithoutFile(TForm1* form);
// True when the text is an integer; otherwise beeps and says so on the status line.
bool CheckInteger(TForm1* form, const AnsiString& text);

// Editing and saving
// The text of a row marked for deletion: saving leaves such rows out.
inline constexpr std::string_view DeleteLineMark = "DELETE LINE **********";
void SaveWholeGrid(TForm1* form);
// Writes the file the grid's rows were read from with its lines first..last replaced by the rows (an
// empty range, last = first - 1, puts them before line first); with `sectionRest`, a section saved
// alone: the rows and the `sectionRest` lines after line last.
void SaveSpliced(TForm1* form, int first, int last, std::optional<int> sectionRest = std::nullopt);
// The work file "workdxf000" in the folder of the program's executable.
AnsiString WorkFileName();

// Section start rows
void FindSectionStarts(TForm1* form);
void ShowSectionOfRow(TForm1* form, int row);

// Search and attributes
// Column 1 of a data row, trimmed, without copying; rows outside 1..DataRowCount read as "".
std::string_view TrimmedDataRow(TForm1* form, int row);
// Says "not found" on the status line, with a beep.
void ReportNotFound(TForm1* form);
int NextEntityRow(TForm1* form, int row);
void ShowFoundItem(TForm1* form, int row);
AnsiString FindGroupValue(TForm1* form, int base, std::string_view stop, std::string_view wanted);
// `type`: the found entity's type, trimmed and upper-cased.
void FillAttributes(TForm1* form, int row, const AnsiString& type);
void CountVertices(TForm1* form, int row);
void CountAttribs(TForm1* form, int row);
// Ten colour buttons (1 to 7, BYLAYER, BYBLOCK, other) and the label that names another number.
struct TColorButtons {
    std::array<TRadioButton*, 10> buttons;
    TLabel* number;
};
TColorButtons EntityColorButtons(TForm1* form);
TColorButtons LayerColorButtons(TForm1* form);
void ClearColor(const TColorButtons& color);
// Shows the colour number `text` (sign dropped, kept in FColorNo); a text that is no integer raises.
void ShowColor(TForm1* form, const TColorButtons& color, const AnsiString& text);

// Line grid rows whose trimmed text heads or ends a section or table ("SECTION", "ENDSEC", "TABLE",
// "ENDTAB"), in order; the grid keeps them through every change of its rows.
const std::vector<int>& StructureRows(TForm1* form);
