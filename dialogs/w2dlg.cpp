/*
 * Binds the W-2 form's edits to the transfer buffer and scrolls a form taller than its window by a
 * position of its own, 0 to 100. Scroll bar actions and wheel turns both become scroll codes for
 * EvVScroll, which decides whether a step counts, and setPosition then moves the bar and the
 * content together. The position kept here is the authority, and the bar's slider is set back to
 * it before each action is judged.
 */
#include "dialogs/w2dlg.h"

#include <algorithm>

#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Entry k is the control bound to W2Fields[k], so the order here must stay that of the fields.
constexpr int w2Ids[35] = {
    1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 2000, 2010,
    2020, 2030, 2040, 2050, 2060, 2070, 2080, 2090, 3000, 3010, 3020, 3030,
    3040, 3050, 3060, 3070, 3080, 3090, 4000, 4010, 4020, 4030, 4040,
};

constexpr int lowestPosition = 0;
constexpr int highestPosition = 100;

} // namespace

TW2Dlg::TW2Dlg(QWidget *parent, TTransferBuffer3 *buffer, const DialogTemplate &resource, int dpi)
    : TDialog(parent, resource, dpi)
{
    for (int k = 0; k < 35; ++k)
        bindEdit(w2Ids[k], W2Fields[k].width + 1);
    SetTransferBuffer(buffer);

    // Tab follows boxes 5 to 10 row by row as they stand on the form: 8 and 7 beside each
    // other, then 9 and 10. The edits of 7, 8 and 9 keep their creation and binding order.
    QWidget *rows[] = { control(3000), control(3020), control(3030), control(3010), control(3040) };
    for (std::size_t i = 1; i < std::size(rows); ++i)
        setTabOrder(rows[i - 1], rows[i]);

    // Rounded up, so that position 100 reaches the bottom: an overhang of 450 pixels gives 5 a
    // position, 500 in all. A negative overhang ends at 2.
    const int overhang = content()->height() - clientSize().height();
    m_pixelsPerPosition = std::max(2, (overhang + highestPosition - 1) / highestPosition);

    if (QScrollBar *bar = verticalScrollBar()) {
        connect(bar, &QScrollBar::actionTriggered, this, &TW2Dlg::onScrollAction);
    }
}

void TW2Dlg::setPosition(int position)
{
    const int newPosition = std::clamp(position, lowestPosition, highestPosition);
    const int oldPosition = m_position;
    m_position = newPosition;
    if (QScrollBar *bar = verticalScrollBar()) {
        // Setting the slider would otherwise trigger an action and enter onScrollAction again.
        const QSignalBlocker block(bar);
        bar->setSliderPosition(newPosition);
        bar->setValue(newPosition);
    }
    // The shift is relative to the old position: from 10 to 13 at 2 pixels it is -6, and 0 when
    // clamping changes nothing.
    ScrollWindow(m_pixelsPerPosition * (oldPosition - newPosition));
}

void TW2Dlg::EvVScroll(unsigned scrollCode, unsigned thumbPos)
{
    const int current = m_position;
    switch (scrollCode) {
    case SB_THUMBTRACK:
        // Capped while still unsigned, so the cast cannot turn negative; setPosition then limits
        // it to 100.
        setPosition(static_cast<int>(std::min(thumbPos, 1000u)));
        break;
    case SB_LINEUP:
        if (current - 1 >= lowestPosition)
            setPosition(current - 1);
        break;
    case SB_LINEDOWN:
        if (current + 1 <= highestPosition)
            setPosition(current + 1);
        break;
    case SB_PAGEUP:
        if (current - 10 >= lowestPosition)
            setPosition(current - 10);
        break;
    // A page that would pass the end is dropped whole: at 95 the form stays at 95.
    case SB_PAGEDOWN:
        if (current + 10 <= highestPosition)
            setPosition(current + 10);
        break;
    default:
        break; // the thumb was followed while it moved
    }
}

void TW2Dlg::onScrollAction(int action)
{
    QScrollBar *bar = verticalScrollBar();
    // Read before the reset below overwrites it; only a drag needs it.
    const int dragged = bar->sliderPosition();
    // The bar has moved its slider already; the rules decide where it stays.
    {
        const QSignalBlocker block(bar);
        bar->setSliderPosition(m_position);
    }
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        EvVScroll(SB_LINEDOWN, 0);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        EvVScroll(SB_LINEUP, 0);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        EvVScroll(SB_PAGEDOWN, 0);
        break;
    case QAbstractSlider::SliderPageStepSub:
        EvVScroll(SB_PAGEUP, 0);
        break;
    case QAbstractSlider::SliderMove:
        EvVScroll(SB_THUMBTRACK, static_cast<unsigned>(std::max(0, dragged)));
        break;
    case QAbstractSlider::SliderToMinimum:
        EvVScroll(SB_TOP, 0);
        break;
    case QAbstractSlider::SliderToMaximum:
        EvVScroll(SB_BOTTOM, 0);
        break;
    default:
        break;
    }
}

void TW2Dlg::wheelEvent(QWheelEvent *event)
{
    // Part turns add up: three of 50 make one notch and leave 30.
    m_wheelDelta += event->angleDelta().y();
    while (m_wheelDelta >= 120 || m_wheelDelta <= -120) {
        const bool up = m_wheelDelta > 0;
        for (int i = 0; i < 3; ++i)
            EvVScroll(up ? SB_LINEUP : SB_LINEDOWN, 0);
        m_wheelDelta += up ? -120 : 120;
    }
    event->accept();
}
