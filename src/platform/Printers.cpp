/*
 * Implements the printer object on Qt. TPrinter::TextOut cuts the text to what can reach the
 * paper's edge and hands it to the adapter's DrawText, which paints through a QPainter that
 * BeginDoc opens and EndDoc closes. Calls run BeginDoc, then TextOut and NewPage, then EndDoc;
 * DrawText needs the open painter. Any failure goes through Fail, which drops the painter and
 * throws EPrinter. Printer() makes the Qt adapter on first use and keeps it in one static slot
 * that SetPrinter replaces.
 */
#include "platform/Printers.h"

#include <QPainter>
#include <QPrinter>

#include "platform/Controls.h"
#include "platform/TextCodec.h"

namespace {

// Device units per inch, the units of the line pitch.
constexpr int kResolution = 600;

// The monospaced Japanese font at the largest pixel size whose lines fit the pitch.
QFont CanvasFont(QPaintDevice* device)
{
    // Starts at the pitch in pixels and shrinks one size at a time; size 1 is returned even if it
    // still does not fit, which ends the loop.
    for (int size = kPrintLinePitch;; --size) {
        const QFont font = MakeQFont(TFont{kGothic, size, clDefault});
        if (size <= 1 || QFontMetrics(font, device).height() <= kPrintLinePitch)
            return font;
    }
}

class QtPrinterAdapter : public TPrinter {
public:
    QtPrinterAdapter() : printer_(QPrinter::HighResolution)
    {
        // Not full-page: the origin is the printable area's corner, so nothing falls into the margin that
        // the printer cannot print.
        printer_.setResolution(kResolution);
    }
    void BeginDoc() override
    {
        printer_.setDocName(BytesToQString(Title.view()));
        painter_ = std::make_unique<QPainter>();
        if (!painter_->begin(&printer_))
            Fail();
        painter_->setFont(CanvasFont(&printer_));
    }
    void EndDoc() override
    {
        const bool ended = painter_->end();
        painter_.reset();
        if (!ended || printer_.printerState() == QPrinter::Error)
            Fail();
    }
    void NewPage() override
    {
        if (!printer_.newPage())
            Fail();
    }
    int TextHeight(const AnsiString&) override
    {
        // Outside a job there is no painter, so the font is measured against the printer itself.
        return painter_ ? painter_->fontMetrics().height() : QFontMetrics(CanvasFont(&printer_), &printer_).height();
    }
    int PageHeight() override { return printer_.height(); }
    QPrinter* QtPrinter() override { return &printer_; }

protected:
    void DrawText(int x, int y, std::string_view text) override
    {
        // TextOut's y is the text's top, while QPainter places text on its baseline, so the ascent
        // is added.
        painter_->drawText(QPoint(x, y + painter_->fontMetrics().ascent()), BytesToQString(text));
    }
    int PaperRight() override
    {
        // Both rectangles are in device pixels of the paper; subtracting the printable area's left
        // edge makes the result relative to the painter's origin.
        return static_cast<int>(printer_.paperRect(QPrinter::DevicePixel).right() -
                                printer_.pageRect(QPrinter::DevicePixel).left());
    }

private:
    [[noreturn]] void Fail()
    {
        painter_.reset();
        // The message names the output file when printing to one, else the printer.
        const QString target = printer_.outputFileName().isEmpty() ? printer_.printerName() : printer_.outputFileName();
        throw EPrinter(AnsiString(QStringToBytes("プリンタ \"" + target + "\" で印刷できません")));
    }

    QPrinter printer_;
    std::unique_ptr<QPainter> painter_;
};

std::unique_ptr<TPrinter>& Slot()
{
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

} // namespace

void TPrinter::TextOut(int x, int y, const AnsiString& text)
{
    // Only PaperRight() - x pixels of width remain, so ShownPrefix drops text that could not reach
    // the paper anyway.
    DrawText(x, y, ShownPrefix(text.view(), PaperRight() - x));
}

TPrinter* Printer()
{
    // Also makes a fresh adapter after SetPrinter(nullptr) emptied the slot.
    if (!Slot())
        Slot() = std::make_unique<QtPrinterAdapter>();
    return Slot().get();
}

void SetPrinter(std::unique_ptr<TPrinter> printer) { Slot() = std::move(printer); }
