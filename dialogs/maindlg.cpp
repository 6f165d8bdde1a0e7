#include "dialogs/maindlg.h"

#include <QLabel>
#include <QLineEdit>

QPointer<QLineEdit> pTEdit;

TMainDlg::TMainDlg(QWidget *parent, TTransferBuffer2 *buffer, const DialogTemplate &resource,
                   int dpi)
    : TDialog(parent, resource, dpi)
{
    for (int id = 600; id <= 613; ++id) {
        QLineEdit *edit = bindEdit(id, 10);
        if (id == 600)
            pTEdit = edit;
        connect(edit, &QLineEdit::textChanged, this, &TMainDlg::showStaleness);
    }
    for (int id = 650; id <= 661; ++id)
        bindStatic(id, 10);
    SetTransferBuffer(buffer);
}

QStringList TMainDlg::inputTexts() const
{
    QStringList texts;
    for (int id = 600; id <= 613; ++id) {
        if (auto *edit = qobject_cast<QLineEdit *>(control(id)))
            texts.append(edit->text());
    }
    return texts;
}

void TMainDlg::MarkResultsCurrent()
{
    m_resultsBasis = inputTexts();
    showStaleness();
}

bool TMainDlg::ResultsStale() const
{
    return inputTexts() != m_resultsBasis;
}

void TMainDlg::showStaleness()
{
    const bool stale = ResultsStale();
    for (int id = 650; id <= 661; ++id) {
        if (auto *label = qobject_cast<QLabel *>(control(id))) {
            label->setEnabled(!stale);
            label->setToolTip(stale ? QString::fromLatin1(StaleResultsTip) : QString());
        }
    }
}
