/*
 * Builds the worksheet's controls and tracks whether the results shown still belong to the inputs.
 * MarkResultsCurrent stores the input texts as the basis; a text change in an edit compares them
 * with it again and dims or restores the results. textChanged also fires when the program sets a
 * text, so MarkResultsCurrent has to come after the edits are filled.
 */
#include "dialogs/maindlg.h"

#include <memory>

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "dialogs/explaindlg.h"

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
        edit->installEventFilter(this);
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

// Texts are compared, not numbers: 40 changed to 40.0 makes the results stale, and typing 40 again
// makes them current. Until the first MarkResultsCurrent the basis is an empty list, which the
// texts of the edits differ from.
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

QMenu *TMainDlg::createContextMenu(QWidget *over)
{
    auto *edit = qobject_cast<QLineEdit *>(over);
    QMenu *menu = edit ? edit->createStandardContextMenu() : new QMenu(this);
    if (edit)
        menu->addSeparator();
    connect(menu->addAction(QString::fromLatin1(ExplainTitle)), &QAction::triggered, this,
            &TMainDlg::explainRequested);
    return menu;
}

void TMainDlg::contextMenuEvent(QContextMenuEvent *event)
{
    // exec returns once the menu has closed, and the pointer then deletes it; otherwise the menus
    // would pile up under their parent until that is destroyed.
    std::unique_ptr<QMenu> menu(createContextMenu(this));
    menu->exec(event->globalPos());
}

bool TMainDlg::eventFilter(QObject *watched, QEvent *event)
{
    // An input edit offers its own entries beside the worksheet's.
    if (event->type() == QEvent::ContextMenu) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
            std::unique_ptr<QMenu> menu(createContextMenu(edit));
            menu->exec(static_cast<QContextMenuEvent *>(event)->globalPos());
            // True ends the event here; passed on, it would make the edit open its standard menu
            // as well.
            return true;
        }
    }
    return TDialog::eventFilter(watched, event);
}
