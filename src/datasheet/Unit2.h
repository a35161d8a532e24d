#pragma once
// The data sheet window: a summary of the loaded drawing.
#include "platform/Vcl.h"

class TForm2 : public TForm {
public:
    explicit TForm2(TApplication* owner);

    // Extents frame and its corners
    TGroupBox* GroupBox1;
    TLabel *Label4, *Label5, *Label15, *Label16, *Label17, *Label18;
    TEdit *Edit6, *Edit7, *Edit8, *Edit9;

    // Limits frame and its corners
    TGroupBox* GroupBox2;
    TLabel *Label2, *Label3, *Label11, *Label12, *Label13, *Label14;
    TEdit *Edit2, *Edit3, *Edit4, *Edit5;

    // Left column: release, linetype scale and the four entry counts
    TLabel *Label1, *Label6, *Label7, *Label8, *Label9, *Label10;
    TEdit *Edit1, *Edit10, *Edit11, *Edit12, *Edit13, *Edit14;

    // Table selector and its check boxes
    TRadioGroup* RadioGroup1;
    TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;

    // The five tables, stacked in one place
    TStringGrid *StringGrid1, *StringGrid2, *StringGrid3, *StringGrid7, *StringGrid8;

    TStatusBar* StatusBar1;

    void FormCreate(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void StringGrid8DblClick(TObject* Sender);

private:
    void BuildAreaFrames();
    void BuildLeftColumn();
    void BuildSelector();
    void BuildGrids();
};

extern TForm2* Form2;
