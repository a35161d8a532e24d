/*
 * TOpenDialog and TSaveDialog take their title, filter, default extension, file name and filter
 * index from TFileDialog, and each Execute returns whether the user accepted. The save dialog adds
 * OverwritePrompt, which starts on. TPrintDialog holds the page limits and the range the user
 * picks.
 */
#pragma once
// Open, save and print dialogs: real Qt dialogs, or a test's scripted answers.
#include "platform/Classes.h"

class TForm;

class TFileDialog : public TObject {
public:
    AnsiString Title;
    // "description|pattern|description|pattern"
    AnsiString Filter;
    AnsiString DefaultExt;
    AnsiString FileName;
    int FilterIndex = 1;

protected:
    // The one protected step behind both file dialogs; `save` and `confirmOverwrite` select the
    // kind of dialog and the overwrite question.
    bool Run(bool save, bool confirmOverwrite);
};

class TOpenDialog : public TFileDialog {
public:
    bool Execute();
};

class TSaveDialog : public TFileDialog {
public:
    bool OverwritePrompt = true;
    bool Execute();
};

enum class TPrintRange { prAllPages, prSelection, prPageNums };

class TPrintDialog : public TObject {
public:
    int MinPage = 1;
    int MaxPage = 999;
    bool AllowSelection = true;
    bool AllowPageNums = false;
    TPrintRange PrintRange = TPrintRange::prAllPages;
    bool Execute();
};
