#include "platform/desktopseam.h"

#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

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
    QPrintDialog dialog(&printer, m_owner);
    return dialog.exec() == QDialog::Accepted;
}

bool DesktopSeam::printerSetup(QPrinter &printer)
{
    QPrintDialog dialog(&printer, m_owner);
    dialog.setWindowTitle(QStringLiteral("Printer setup"));
    return dialog.exec() == QDialog::Accepted;
}
