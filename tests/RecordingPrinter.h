#pragma once
// A printer that keeps what a job writes, page by page, on pages of a chosen height and paper width.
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
    explicit RecordingPrinter(int pageHeight, int paperRight = 5000) : pageHeight_(pageHeight), paperRight_(paperRight)
    {
    }

    void BeginDoc() override
    {
        ++jobs;
        pages.assign(1, {});
    }
    void EndDoc() override { ++ended; }
    void NewPage() override { pages.emplace_back(); }
    int TextHeight(const AnsiString&) override { return 60; }
    int PageHeight() override { return pageHeight_; }

    int jobs = 0;
    int ended = 0;
    std::vector<std::vector<PrintedText>> pages;

protected:
    void DrawText(int x, int y, std::string_view text) override { pages.back().push_back({x, y, std::string(text)}); }
    int PaperRight() override { return paperRight_; }

private:
    int pageHeight_;
    int paperRight_;
};
