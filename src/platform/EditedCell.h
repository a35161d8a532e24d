#pragma once
// The bytes of a cell being edited, kept in step with the editor's text: characters the user leaves alone
// keep their bytes, whatever encoding they are in; only what is typed or pasted is encoded anew.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

class EditedCell {
public:
    // Starts from the cell's bytes; returns the text to show.
    QString Open(std::string_view bytes);
    // The editor's text after a change; returns the cell's bytes now.
    const std::string& Change(const QString& text);

private:
    QString text_;
    std::string bytes_;
    // The offset of the first byte of each unit of text_, then the size of bytes_.
    std::vector<std::size_t> starts_;
};
