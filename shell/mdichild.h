#pragma once

#include <functional>

#include <QMdiSubWindow>
#include <QStringList>

class QMdiArea;
class TDialog;

// A document window: hosts one document dialog, takes its size, and can be moved,
// minimised and closed but neither maximised nor resized. It knows whether its document
// changed since it was made, opened or last saved, and shows that with Qt's modified
// marker in its title; closing it asks canClose first. Its destruction frees its entry in
// the open-document table.
class TTLVMDIChild final : public QMdiSubWindow
{
    Q_OBJECT

public:
    // Creates the window in parent, shows it as the active document and runs the dialog's
    // setup transfer. The document starts unchanged.
    TTLVMDIChild(QMdiArea &parent, const char *title, TDialog *clientWnd);
    ~TTLVMDIChild() override;

    TDialog *const PClient;

    // The document's name as the title shows it, without the modified marker.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);

    // Whether the dialog's texts differ from what it showed when the document was made,
    // opened or last saved.
    bool isChanged() const;
    // What the dialog shows now is the document as made, opened or saved.
    void markUnchanged();

    // Asked before the window closes by any way; false keeps it open. None: it closes.
    std::function<bool()> canClose;

signals:
    // The window has freed its entry: the enabling table may have changed.
    void released();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showChanged();

    QString m_caption;
    QStringList m_unchangedTexts;
};
