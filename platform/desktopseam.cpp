#include "platform/desktopseam.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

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
