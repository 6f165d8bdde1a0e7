#include "platform/desktopseam.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "core/files/codepage.h"
#include "platform/inputdialog.h"

namespace {

// The old filters' "*.*" stands for every name, names without a dot included; Qt's
// pattern for that is "*".
QString nameFilter(const std::string &filter)
{
    QString qtFilter = QString::fromStdString(filter);
    const qsizetype open = qtFilter.lastIndexOf(u'(');
    if (open >= 0)
        qtFilter.replace(open, qtFilter.size() - open,
                         qtFilter.mid(open).replace(QStringLiteral("*.*"), QStringLiteral("*")));
    return qtFilter;
}

// A file dialog whose Open takes a name typed without an extension with the given extension
// when that file exists, and as typed otherwise, so that names without a dot can be opened
// too: Qt's own default suffix would be added to every such name.
class FileDialog final : public QFileDialog
{
public:
    FileDialog(QWidget *owner, const QString &title, const QString &directory,
               const QString &filter, const QString &extension)
        : QFileDialog(owner, title, directory, filter)
        , m_extension(extension)
    {
    }

    QString chosen() const { return m_chosen.isEmpty() ? selectedFiles().value(0) : m_chosen; }

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && !m_extension.isEmpty()) {
            const QFileInfo typed(files.first());
            const QString withExtension = files.first() + u'.' + m_extension;
            if (!typed.fileName().contains(u'.') && QFileInfo(withExtension).isFile()) {
                m_chosen = withExtension;
                QDialog::accept();
                return;
            }
        }
        m_chosen.clear();
        QFileDialog::accept();
    }

private:
    QString m_extension;
    QString m_chosen;
};

std::optional<std::string> runFileDialog(QWidget *owner, const FileDialogRequest &request,
                                         QFileDialog::AcceptMode mode)
{
    const QString directory = request.directory.empty()
            ? QDir::currentPath()
            : QFile::decodeName(request.directory.c_str());
    const QString extension = QString::fromStdString(request.defaultExtension);
    FileDialog dialog(owner, QString::fromStdString(request.title), directory,
                      nameFilter(request.filter),
                      mode == QFileDialog::AcceptOpen ? extension : QString());
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(extension);
    // The program asks its own overwrite question, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The filter list shows the program's own text, whatever pattern Qt matches with.
    if (auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        types && types->count() == 1)
        types->setItemText(0, QString::fromStdString(request.filter));
    if (!request.fileName.empty())
        dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.chosen();
    // As the old dialogs did, the chosen file's folder becomes the current directory: the
    // pay file list's bare names are found there.
    QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return QFile::encodeName(chosen).toStdString();
}

// The file a PDF printer writes when the user gave none: "tolvane.pdf" in the directory
// chosen, or in the current directory.
constexpr const char *defaultPdfName = "tolvane.pdf";

void offerPdfName(QPrinter &printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
        printer.setOutputFileName(QDir::current().absoluteFilePath(defaultPdfName));
}

// The dialog, accepted with a directory as the file (or none), leaves the name to us.
void completePdfName(QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return;
    const QString name = printer.outputFileName();
    if (name.isEmpty())
        printer.setOutputFileName(QDir::current().absoluteFilePath(defaultPdfName));
    else if (name.endsWith(u'/') || QFileInfo(name).isDir())
        printer.setOutputFileName(QDir(name).absoluteFilePath(defaultPdfName));
}

// setup: the dialog only chooses the printer and its settings, and confirms with OK.
bool runPrintDialog(QPrinter &printer, QWidget *owner, const QString &title, bool setup)
{
    offerPdfName(printer);
    // Qt's dialog starts on the machine's default printer whenever there is one, even when
    // the last choice was a PDF file; the choice is put back so that it holds.
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const QString file = printer.outputFileName();
    QPrintDialog dialog(&printer, owner);
    if (toFile && printer.outputFormat() != QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            name->setText(file);
    }
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (setup) {
        if (auto *buttons =
                    dialog.findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        }
    }
    // Every printout is one page: no range, no selection, no current page to choose.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    printer.setPrintRange(QPrinter::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    completePdfName(printer);
    return true;
}

} // namespace

Answer DesktopSeam::answer(const Message &message)
{
    return m_boxes.messageBox(message.text, message.buttons, message.file, message.reason);
}

std::optional<std::string> DesktopSeam::openFileName(const FileDialogRequest &request)
{
    return runFileDialog(m_owner, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> DesktopSeam::saveFileName(const FileDialogRequest &request)
{
    return runFileDialog(m_owner, request, QFileDialog::AcceptSave);
}

std::optional<std::string> DesktopSeam::prompt(const PromptRequest &request)
{
    TInputDialog dialog(m_owner, request.title, request.prompt, request.initialText,
                        request.maxChars);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

int DesktopSeam::runModal(QDialog &dialog)
{
    return dialog.exec();
}

bool DesktopSeam::printDialog(QPrinter &printer)
{
    return runPrintDialog(printer, m_owner, {}, false);
}

bool DesktopSeam::printerSetup(QPrinter &printer)
{
    return runPrintDialog(printer, m_owner, QStringLiteral("Printer setup"), true);
}

void DesktopSeam::stopBox(std::string_view caption, std::string_view text, std::string_view detail)
{
    const auto qtext = [](std::string_view bytes) {
        return QString::fromStdString(Cp1252ToUtf8(bytes));
    };
    QMessageBox box(QMessageBox::Critical, qtext(caption), qtext(text), QMessageBox::Ok, m_owner);
    if (!detail.empty())
        box.setInformativeText(
                QString::fromUtf8(detail.data(), static_cast<qsizetype>(detail.size())));
    box.exec();
}
