#include "platform/Dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>

#include "platform/Forms.h"
#include "platform/Printers.h"
#include "platform/Seams.h"
#include "platform/TextCodec.h"

namespace {

// "description|pattern|..." as Qt's name filters, "description (patterns)", shown as the description
// alone. Names on this system are case-sensitive, so "*.DXF" also lists "*.dxf", and "*.*" is every
// name, with a dot or without, as a Windows dialog would list them.
QStringList NameFilters(const AnsiString& filter)
{
    QStringList entries;
    const QStringList parts = BytesToQString(filter.view()).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            patterns << (pattern == "*.*" ? QString("*") : pattern);
            if (pattern.toLower() != pattern)
                patterns << pattern.toLower();
        }
        entries << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return entries;
}

// Qt's dialog offers page numbers whatever its options say; a program that prints no pages by number
// hides them.
void HidePageNumbers(QPrintDialog& dialog)
{
    for (const char* name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"})
        if (auto* widget = dialog.findChild<QWidget*>(name))
            widget->hide();
    if (auto* range = dialog.findChild<QWidget*>("gbPrintRange"))
        for (QLabel* label : range->findChildren<QLabel*>())
            if (label->objectName() != "pageSetLabel")
                label->hide(); // the "to" between the page numbers
}

QWidget* MainWindow() { return Application->MainForm() ? Application->MainForm()->Window() : nullptr; }

// The name as typed when it exists; else, without an extension of its own, the first of name.EXT and
// name.ext that exists, or name + defaultExt.
QString WithDefaultExt(const QString& name, QString ext)
{
    const QFileInfo info(name);
    if (ext.startsWith('.'))
        ext.remove(0, 1);
    if (ext.isEmpty() || info.exists() || info.fileName().contains('.'))
        return name;
    for (const QString& tried : {ext.toUpper(), ext.toLower()})
        if (QFileInfo::exists(name + '.' + tried))
            return name + '.' + tried;
    return name + '.' + ext;
}

class FileDialog : public QFileDialog {
public:
    FileDialog(const QString& title, const QString& defaultExt)
        : QFileDialog(MainWindow(), title), defaultExt_(defaultExt)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::HideNameFilterDetails);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        auto* typed = findChild<QLineEdit*>("fileNameEdit");
        if (typed && files.size() == 1 && !QFileInfo(files.first()).isDir()) {
            const QString name = WithDefaultExt(files.first(), defaultExt_);
            // As if typed so: Qt's own checks, the overwrite question included, see the full name. The whole
            // path goes back, for a bare name would be taken in the dialog's folder, not the typed one.
            if (name != files.first())
                typed->setText(name);
        }
        QFileDialog::accept();
    }

private:
    QString defaultExt_;
};

} // namespace

bool TFileDialog::Run(bool save, bool confirmOverwrite)
{
    const QStringList entries = NameFilters(Filter);
    FileDialog dialog(BytesToQString(Title.view()), BytesToQString(DefaultExt.view()));
    dialog.setNameFilters(entries);
    if (FilterIndex >= 1 && FilterIndex <= entries.size())
        dialog.selectNameFilter(entries[FilterIndex - 1]);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The name need not exist: the caller reports a file it cannot open.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!FileName.IsEmpty())
        dialog.selectFile(QFile::decodeName(FileName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(dialog.selectedFiles().first());
    FileName = AnsiString(std::string(name.constData(), static_cast<std::size_t>(name.size())));
    return true;
}

bool TOpenDialog::Execute()
{
    const TApplication::ModalScope modal;
    if (seams::openDialog)
        return seams::openDialog(*this);
    return Run(false, false);
}

bool TSaveDialog::Execute()
{
    const TApplication::ModalScope modal;
    if (seams::saveDialog)
        return seams::saveDialog(*this);
    return Run(true, OverwritePrompt);
}

bool TPrintDialog::Execute()
{
    const TApplication::ModalScope modal;
    if (seams::printDialog)
        return seams::printDialog(*this);
    QPrintDialog dialog(Printer()->QtPrinter(), MainWindow());
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (AllowSelection)
        options |= QAbstractPrintDialog::PrintSelection;
    if (AllowPageNums)
        options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setOptions(options);
    dialog.setMinMax(MinPage, MaxPage);
    if (!AllowPageNums)
        HidePageNumbers(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    PrintRange = dialog.printRange() == QAbstractPrintDialog::Selection   ? TPrintRange::prSelection
                 : dialog.printRange() == QAbstractPrintDialog::PageRange ? TPrintRange::prPageNums
                                                                          : TPrintRange::prAllPages;
    return true;
}
