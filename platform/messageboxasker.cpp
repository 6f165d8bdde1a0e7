/*
 * Shows UTF-8 text in a modal box and waits for the user; every result other than OK is returned
 * as Cancel.
 */
#include "platform/messageboxasker.h"

#include <QMessageBox>

Answer MessageBoxAsker::messageBox(std::string_view text, Buttons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tolvane"),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                    buttons == Buttons::Ok ? QMessageBox::Ok
                                           : QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}
