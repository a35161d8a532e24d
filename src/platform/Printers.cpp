#include "platform/Printers.h"

#include <QPainter>
#include <QPrinter>

#include "platform/TextCodec.h"

namespace {

class QtPrinterAdapter : public TPrinter {
public:
    void BeginDoc() override
    {
        printer_.setDocName(BytesToQString(Title.view()));
        painter_ = std::make_unique<QPainter>(&printer_);
    }
    void EndDoc() override { painter_.reset(); }
    void NewPage() override { printer_.newPage(); }
    void TextOut(int x, int y, const AnsiString& text) override
    {
        painter_->drawText(QPoint(x, y + painter_->fontMetrics().ascent()), BytesToQString(text.view()));
    }
    int TextHeight(const AnsiString&) override
    {
        return painter_ ? painter_->fontMetrics().height() : QFontMetrics(QFont()).height();
    }
    int PageHeight() override { return printer_.pageLayout().paintRectPixels(printer_.resolution()).height(); }
    QPrinter* QtPrinter() override { return &printer_; }

private:
    QPrinter printer_;
    std::unique_ptr<QPainter> painter_;
};

std::unique_ptr<TPrinter>& Slot()
{
    static std::unique_ptr<TPrinter> printer;
    return printer;
}

} // namespace

TPrinter* Printer()
{
    if (!Slot())
        Slot() = std::make_unique<QtPrinterAdapter>();
    return Slot().get();
}

void SetPrinter(std::unique_ptr<TPrinter> printer) { Slot() = std::move(printer); }
