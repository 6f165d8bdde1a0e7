#pragma once

#include "core/include/typedef.h"
#include "platform/tdialog.h"

// The old window system's scroll codes.
enum ScrollCode : unsigned {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// The W-2 form: 35 edits bound in record order, each taking its field's width, on a form
// taller than its window, with a scroll bar of its own over positions 0 to 100.
class TW2Dlg final : public TDialog
{
    Q_OBJECT

public:
    TW2Dlg(QWidget *parent, TTransferBuffer3 *buffer, const DialogTemplate &resource, int dpi = 0);

    // Follows the scroll bar: line steps of 1, page steps of 10 that never stop at a bound,
    // the thumb followed while it is dragged.
    void EvVScroll(unsigned scrollCode, unsigned thumbPos);

    int scrollPosition() const { return m_position; }
    // The form scrolls to its bottom at any resolution: at least 2 pixels a position, more
    // when the form is taller than the window by more than 200 pixels.
    int pixelsPerPosition() const { return m_pixelsPerPosition; }

protected:
    // A wheel turn over the form steps its scroll bar by lines, three a notch.
    void wheelEvent(QWheelEvent *event) override;

private:
    void setPosition(int position);
    void onScrollAction(int action);

    int m_position = 0;
    int m_pixelsPerPosition = 2;
    int m_wheelDelta = 0;
};
