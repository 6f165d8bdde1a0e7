#include "platform/desktopseam.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "core/files/codepage.h"
#include "platform/inputdialog.h"

namespace {

QString nameFilter(const std::string &filter)
{
    return QString::fromStdString(filter);
}

std::optional<std::string> runFileDialog(QWidget *owner, const FileDialogRequest &request,
                                         QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(owner, QString::fromStdString(request.title),
                       QString::fromStdString(request.directory), nameFilter(request.filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // The program asks its own overwrite question, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!request.fileName.empty())
        dialog.selectFile(QFile::decodeName(request.fileName.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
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

bool runPrintDialog(QPrinter &printer, QWidget *owner, const QString &title)
{
    offerPdfName(printer);
    QPrintDialog dialog(&printer, owner);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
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

Answer DesktopSeam::messageBox(std::string_view text, Buttons buttons)
{
    return m_boxes.messageBox(text, buttons);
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
    return runPrintDialog(printer, m_owner, {});
}

bool DesktopSeam::printerSetup(QPrinter &printer)
{
    return runPrintDialog(printer, m_owner, QStringLiteral("Printer setup"));
}

void DesktopSeam::stopBox(std::string_view caption, std::string_view text)
{
    const auto qtext = [](std::string_view bytes) {
        return QString::fromStdString(Cp1252ToUtf8(bytes));
    };
    QMessageBox box(QMessageBox::Critical, qtext(caption), qtext(text), QMessageBox::Ok, m_owner);
    box.exec();
}
