#pragma once

#include <vector>

#include <QDialog>
#include <QFont>
#include <QStringList>

#include "platform/dialogtemplate.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class TMultiLineEdit;

// The face that stands in for an old face name on this host: the pages' face table.
QString HostFace(const char *face);

// The dialog font of a template at dpi dots per inch.
QFont DialogFont(const char *face, int pointSize, int dpi);

// Rounds a * b / c half away from zero, as the old window system scales dialog units.
int MulDiv(int a, int b, int c);

// A dialog built from a template: its controls placed in dialog units of its own font
// (x · average character width / 4, y · character height / 8), and the transfer between
// its bound controls and a buffer. Controls are bound in creation order; control k owns
// the k-th field of the buffer, as wide as its text length. A template with a vertical
// scroll bar gets one beside its client area, whose content can be moved.
class TDialog : public QDialog
{
    Q_OBJECT

public:
    enum class TransferDirection { Get, Set };

    // dpi 0 takes the screen's logical resolution.
    TDialog(QWidget *parent, const DialogTemplate &dialogTemplate, int dpi = 0);

    const DialogTemplate &Template() const { return m_template; }

    // The control of id in the template; null for none or for id -1.
    QWidget *control(int id) const;
    // The controls' parent, which scrolling moves inside the client area.
    QWidget *content() const { return m_content; }
    // The client area inside the dialog: below its caption bar, beside its scroll bar.
    QRect clientRect() const;
    QScrollBar *verticalScrollBar() const { return m_scrollBar; }

    // A child dialog's caption bar shows whether the window that hosts it is the active one:
    // in the highlight colour while it is, in the inactive colours otherwise.
    void setCaptionActive(bool active);
    bool isCaptionActive() const;

    // The average character width and the character height of the dialog font.
    QSize baseUnits() const { return m_base; }
    QRect toPixels(int x, int y, int cx, int cy) const;
    int toPixelsY(int y) const;
    // The template's size in pixels. The client area the window shows is as tall, and wider
    // where a control reaches past the template's right edge.
    QSize clientSize() const;

    // Binds the edit id with a text length of textLength: it takes textLength - 1 characters.
    QLineEdit *bindEdit(int id, int textLength);
    // Binds the multi-line edit id (MultiLine | AutoVScroll) the same way.
    TMultiLineEdit *bindMultiLineEdit(int id, int textLength);
    // Binds the static id with a text length of textLength and transfer enabled.
    QLabel *bindStatic(int id, int textLength);

    // The texts of the bound controls, in field order: what the document shows.
    QStringList boundTexts() const;

    void SetTransferBuffer(void *buffer) { m_buffer = buffer; }
    // Get: the bound controls' texts into the buffer; Set: the buffer into the controls.
    void TransferData(TransferDirection direction);
    // The setup transfer, run once when the window that hosts the dialog is created.
    void SetupWindow();

    // Moves the client area's content by dy pixels (negative moves it up).
    void ScrollWindow(int dy);
    // The content's current offset: 0 or negative.
    int contentOffset() const;

signals:
    // A bound control's text may have changed: the user edited it or a transfer set it.
    void contentsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Binding
    {
        QWidget *widget;
        int textLength;
    };

    void createControl(const ControlTemplate &c);

    const DialogTemplate &m_template;
    QLabel *m_caption = nullptr;
    QWidget *m_client = nullptr;
    QWidget *m_content = nullptr;
    QScrollBar *m_scrollBar = nullptr;
    QSize m_base;
    std::vector<std::pair<int, QWidget *>> m_controls;
    std::vector<Binding> m_bindings;
    void *m_buffer = nullptr;
};
