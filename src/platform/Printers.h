#pragma once
// The printer object: start a job, write text at a place, new page, end the job, page height.
#include <memory>

#include "platform/Classes.h"

class QPrinter;

class TPrinter : public TObject {
public:
    virtual ~TPrinter() = default;
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    virtual void TextOut(int x, int y, const AnsiString& text) = 0;
    virtual int TextHeight(const AnsiString& text) = 0;
    virtual int PageHeight() = 0;
    virtual QPrinter* QtPrinter() { return nullptr; }
    AnsiString Title;
};

// The printer in use: the real one unless a test put a recording printer in its place.
TPrinter* Printer();
void SetPrinter(std::unique_ptr<TPrinter> printer);
