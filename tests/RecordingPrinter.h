#pragma once
// A printer that keeps what a job writes, page by page, on pages of a chosen height.
#include <string>
#include <vector>

#include "platform/Printers.h"

struct PrintedText {
    int x, y;
    std::string text;
    bool operator==(const PrintedText&) const = default;
};

class RecordingPrinter : public TPrinter {
public:
    explicit RecordingPrinter(int pageHeight) : pageHeight_(pageHeight) {}

    void BeginDoc() override
    {
        ++jobs;
        pages.assign(1, {});
    }
    void EndDoc() override { ++ended; }
    void NewPage() override { pages.emplace_back(); }
    void TextOut(int x, int y, const AnsiString& text) override { pages.back().push_back({x, y, text.str()}); }
    int TextHeight(const AnsiString&) override { return 60; }
    int PageHeight() override { return pageHeight_; }

    int jobs = 0;
    int ended = 0;
    std::vector<std::vector<PrintedText>> pages;

private:
    int pageHeight_;
};
