#include "platform/messageboxasker.h"

#include <QFile>
#include <QMessageBox>

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::StandardButtons standardButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

} // namespace

Answer MessageBoxAsker::answer(const Message &message)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tolvane"), fromUtf8(message.text),
                    standardButtons(message.buttons));
    // A question of Yes and No is whether to go on in spite of what it says: No is the
    // default, and the answer of Escape.
    box.setDefaultButton(message.buttons == Buttons::YesNoCancel     ? QMessageBox::Yes
                                 : message.buttons == Buttons::YesNo ? QMessageBox::No
                                                                     : QMessageBox::Ok);
    // A path is the file system's bytes; the reason is the program's own English text.
    QString detail;
    if (!message.file.empty())
        detail = QFile::decodeName(
                QByteArray(message.file.data(), static_cast<qsizetype>(message.file.size())));
    if (!message.reason.empty())
        detail += (detail.isEmpty() ? QString() : QStringLiteral(": ")) + fromUtf8(message.reason);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    return answerOf(box.exec());
}
