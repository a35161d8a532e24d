// The LAYER table pass that fills the hidden layer lists at every load.
#include "editor/LineReader.h"
#include "editor/Unit1.h"

namespace {

enum class Code { Zero, Name, Color, Linetype, Other };

Code Classify(std::string_view code)
{
    if (code == "0")
        return Code::Zero;
    if (code == "2")
        return Code::Name;
    if (code == "62")
        return Code::Color;
    if (code == "6")
        return Code::Linetype;
    return Code::Other;
}

// Reads group-code / value pairs, trimmed, pumping messages once per pair. A pair cut off by the end
// of the file ends the reading; a read error counts as the end of the file.
class PairReader {
public:
    explicit PairReader(LineReader& reader) : reader_(reader) {}

    bool Next(Code& code, std::string_view& value)
    {
        std::string_view line;
        if (!reader_.Next(line))
            return false;
        code = Classify(TrimView(line));
        Application->ProcessMessages();
        // Once the main window has closed, nobody waits for the layers.
        if (Application->Terminated() || !reader_.Next(line))
            return false;
        value = TrimView(line);
        return true;
    }

private:
    LineReader& reader_;
};

// One LAYER record; it gives exactly one entry to each list, so the lists stay index-aligned.
struct LayerRecord {
    AnsiString name;
    AnsiString color = " ";
    AnsiString linetype;
    bool hasName = false, hasColor = false, hasLinetype = false;

    void Take(Code code, std::string_view value)
    {
        if (code == Code::Name && !hasName) {
            name = value;
            hasName = true;
        } else if (code == Code::Color && !hasColor) {
            color = value;
            hasColor = true;
        } else if (code == Code::Linetype && !hasLinetype) {
            linetype = value;
            hasLinetype = true;
        }
    }
    void AddTo(TForm1* form) const
    {
        form->ListBox1->Items.Add(name);
        form->ListBox2->Items.Add(color);
        form->ListBox3->Items.Add(linetype);
    }
};

void CollectLayers(TForm1* form, PairReader& pairs)
{
    Code code;
    std::string_view value;
    bool inTable = false;
    bool inRecord = false;
    LayerRecord record;
    const auto endRecord = [&] {
        if (inRecord)
            record.AddTo(form);
        record = LayerRecord();
    };
    while (pairs.Next(code, value)) {
        if (code == Code::Zero && value == "ENDSEC")
            break;
        if (!inTable) {
            inTable = code == Code::Name && value == "LAYER";
            continue;
        }
        if (code == Code::Zero && value == "ENDTAB")
            break;
        if (code == Code::Zero && value == "LAYER") {
            endRecord();
            inRecord = true;
        } else if (inRecord) {
            record.Take(code, value);
        }
    }
    // A record cut off by the end of the section or of the file still counts.
    endRecord();
}

} // namespace

void ReadLayerTable(TForm1* form)
{
    form->StatusBar1->SetSimpleText("レイヤー情報読込中です！");
    form->ListBox1->Items.Clear();
    form->ListBox2->Items.Clear();
    form->ListBox3->Items.Clear();
    for (TRadioButton* button : {form->RadioButton11, form->RadioButton12, form->RadioButton13, form->RadioButton14,
                                 form->RadioButton15, form->RadioButton16, form->RadioButton17, form->RadioButton18,
                                 form->RadioButton19, form->RadioButton20})
        button->SetChecked(false);
    form->Panel4->Hide();

    LineReader reader;
    if (!reader.Open(form->FInputFileName.c_str()))
        return;
    PairReader pairs(reader);
    Code code;
    std::string_view value;
    while (pairs.Next(code, value))
        if (code == Code::Name && value == "TABLES") {
            CollectLayers(form, pairs);
            return;
        }
}
