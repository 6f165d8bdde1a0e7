#pragma once

#include <QPointer>
#include <QStringList>

#include "core/include/typedef.h"
#include "platform/tdialog.h"

class QLineEdit;
class QMenu;

// The pay worksheet: 14 input edits (600..613) and 12 result fields (650..661), bound in
// that order to the worksheet buffer's slots. It knows which inputs its results came from:
// while an input's text differs from those, the results are drawn dimmed with a tooltip
// that says so.
class TMainDlg final : public TDialog
{
    Q_OBJECT

public:
    TMainDlg(QWidget *parent, TTransferBuffer2 *buffer, const DialogTemplate &resource,
             int dpi = 0);

    // The results shown were computed from (or read with) the inputs as they stand now.
    void MarkResultsCurrent();
    // Whether an input's text differs from the one the results came from.
    bool ResultsStale() const;

    // The worksheet's context menu over widget: an input edit's own entries, then the entry
    // that shows how the figures were made. The caller owns it.
    QMenu *createContextMenu(QWidget *over);

signals:
    // The user asked how the figures were made.
    void explainRequested();

protected:
    // Right click, or the Menu key, anywhere on the worksheet shows its context menu.
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList inputTexts() const;
    void showStaleness();

    QStringList m_resultsBasis;
};

// The tooltip of results that belong to other inputs.
inline constexpr const char *StaleResultsTip =
        "The inputs changed: choose Pay Calculation to compute the results again.";

// The question before a worksheet with such results is saved or printed.
inline constexpr const char *StaleResultsQuestion =
        "The results were computed from other inputs. Compute them now ?";

// The straight-hours edit of the most recently built worksheet; null once that worksheet
// is gone, so no command can reach a destroyed edit through it.
extern QPointer<QLineEdit> pTEdit;
