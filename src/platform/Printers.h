#pragma once
// The printer object: start a job, write text at a place, new page, end the job, page height.
#include <memory>
#include <string_view>

#include "platform/Classes.h"
#include "platform/Exceptions.h"

class QPrinter;

// The line pitch that the program's printouts use, in device units: the printer's font fits it.
constexpr int kPrintLinePitch = 70;

// A job that the printer cannot start, continue or finish.
class EPrinter : public Exception {
    using Exception::Exception;
};

class TPrinter : public TObject {
public:
    virtual ~TPrinter() = default;
    virtual void BeginDoc() = 0;
    virtual void EndDoc() = 0;
    virtual void NewPage() = 0;
    // Text with its top left corner at (x, y), in device units from the printable area's top left corner;
    // only as much of it as can reach the paper's right edge is drawn.
    void TextOut(int x, int y, const AnsiString& text);
    virtual int TextHeight(const AnsiString& text) = 0;
    // The printable area's height, in device units.
    virtual int PageHeight() = 0;
    virtual QPrinter* QtPrinter() { return nullptr; }
    AnsiString Title;

protected:
    virtual void DrawText(int x, int y, std::string_view text) = 0;
    // The paper's right edge, in device units from the printable area's left edge.
    virtual int PaperRight() = 0;
};

// The printer in use: the real one unless a test put a recording printer in its place; null puts a
// fresh real one back.
TPrinter* Printer();
void SetPrinter(std::unique_ptr<TPrinter> printer);
