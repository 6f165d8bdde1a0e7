#include "platform/tdialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "core/files/codepage.h"
#include "platform/cp1252validator.h"
#include "platform/multilineedit.h"
#include "render/pagerenderer.h"

QString HostFace(const char *face)
{
    return pageFontFamily(face ? face : "");
}

int MulDiv(int a, int b, int c)
{
    // The product is formed in 64 bits because it can exceed an int. For a positive c, halves
    // round away from zero: 5 * 2 / 4 gives 3, and -5 * 2 / 4 gives -3.
    const long long p = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

QFont DialogFont(const char *face, int pointSize, int dpi)
{
    QFont font(HostFace(face));
    font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    // A point is 1/72 inch, so 8 points at 96 dpi are 10.67, rounded to 11 pixels. Qt refuses a
    // pixel size of 0, hence the floor of 1.
    font.setPixelSize(std::max(1, MulDiv(pointSize, dpi, 72)));
    return font;
}

namespace {

// A group box as the old framework drew it: one line round the box in the palette's text
// colour, its top at half the title's height, broken by the title, so the box's first row of
// fields stands clear of it.
class GroupBox final : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        const int top = metrics.height() / 2;
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(QRect(0, top, width() - 1, height() - 1 - top));
        if (title().isEmpty())
            return;
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
        const QSize extent = metrics.size(flags, title());
        const QRect text(metrics.averageCharWidth(), 0, extent.width(), metrics.height());
        // The title stands in the line on the dialog's own background, with a little of it
        // on either side.
        const int pad = std::max(1, metrics.averageCharWidth() / 3);
        painter.fillRect(text.adjusted(-pad, 0, pad, 0), palette().window());
        painter.drawText(text, flags, title());
    }
};

// The caption bar of a child dialog: in the palette's highlight while the window that shows
// it is the active one, in its inactive colours otherwise.
class CaptionBar final : public QLabel
{
public:
    using QLabel::QLabel;

    void setActive(bool active)
    {
        if (m_active == active)
            return;
        m_active = active;
        update();
    }
    bool isActive() const { return m_active; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QPalette &p = palette();
        painter.fillRect(rect(), m_active ? p.highlight() : p.mid());
        painter.setPen(p.color(m_active ? QPalette::HighlightedText : QPalette::WindowText));
        painter.drawText(rect(), static_cast<int>(alignment()), text());
    }

private:
    bool m_active = true;
};

} // namespace

TDialog::TDialog(QWidget *parent, const DialogTemplate &dialogTemplate, int dpi)
    : QDialog(parent)
    , m_template(dialogTemplate)
{
    if (dpi <= 0)
        dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    const QFont font = DialogFont(m_template.face, m_template.pointSize, dpi);
    setFont(font);
    const QFontMetrics metrics(font);
    // The old system's average width: the 52 letters' extent, halved with rounding.
    const int letters = metrics.horizontalAdvance(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_base = QSize((letters / 26 + 1) / 2, metrics.height());

    if (m_template.style & ChildWindow)
        setWindowFlags(Qt::Widget);
    if (m_template.caption)
        setWindowTitle(QString::fromLatin1(m_template.caption));

    // A child dialog with a caption draws its own caption bar above its client area.
    const QSize client = clientSize();
    int top = 0;
    if ((m_template.style & ChildWindow) && (m_template.style & Caption)) {
        auto *caption = new CaptionBar(windowTitle(), this);
        caption->setObjectName(QStringLiteral("caption"));
        caption->setAlignment(Qt::AlignCenter);
        m_caption = caption;
        top = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    }

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_content = new QWidget(m_client);
    m_content->setObjectName(QStringLiteral("content"));
    for (const ControlTemplate &c : m_template.controls)
        createControl(c);

    // The client area is the template's, grown to show every label's text whole: a text
    // wider than the old font's may reach past the template's right edge. (A label's
    // template width past that edge, with no text there, does not count.)
    int width = client.width();
    int contentHeight = client.height();
    for (const ControlTemplate &c : m_template.controls)
        contentHeight = std::max(contentHeight, toPixelsY(c.y + c.cy + 4));
    for (const auto &[id, widget] : m_controls) {
        if (auto *label = qobject_cast<QLabel *>(widget);
            label && (label->alignment() & Qt::AlignLeft) && !label->text().isEmpty())
            width = std::max(width, label->x() + label->sizeHint().width());
    }
    m_client->setGeometry(0, top, width, client.height());
    m_content->setGeometry(0, 0, width, contentHeight);

    int frameWidth = width;
    if (m_template.style & VerticalScrollBar) {
        m_scrollBar = new QScrollBar(Qt::Vertical, this);
        m_scrollBar->setRange(0, 100);
        m_scrollBar->setSingleStep(1);
        m_scrollBar->setPageStep(10);
        m_scrollBar->setFocusPolicy(Qt::NoFocus);
        const int barWidth = m_scrollBar->sizeHint().width();
        m_scrollBar->setGeometry(width, top, barWidth, client.height());
        frameWidth += barWidth;
    }
    if (m_caption)
        m_caption->setGeometry(0, 0, frameWidth, top);
    setFixedSize(frameWidth, top + client.height());
}

QRect TDialog::toPixels(int x, int y, int cx, int cy) const
{
    // With a base width of 7, x = 74 becomes 518 / 4 = 129.5, rounded to 130 pixels.
    return QRect(MulDiv(x, m_base.width(), 4), MulDiv(y, m_base.height(), 8),
                 MulDiv(cx, m_base.width(), 4), MulDiv(cy, m_base.height(), 8));
}

int TDialog::toPixelsY(int y) const
{
    return MulDiv(y, m_base.height(), 8);
}

QSize TDialog::clientSize() const
{
    return toPixels(0, 0, m_template.cx, m_template.cy).size();
}

void TDialog::createControl(const ControlTemplate &c)
{
    const QString text = QString::fromLatin1(c.text ? c.text : "");
    QWidget *w = nullptr;
    switch (c.kind) {
    case ControlKind::GroupBox:
        w = new GroupBox(text, m_content);
        break;
    case ControlKind::Text: {
        auto *label = new QLabel(text, m_content);
        Qt::Alignment align = Qt::AlignLeft;
        if (c.style & AlignRight)
            align = Qt::AlignRight;
        else if (c.style & AlignCentre)
            align = Qt::AlignHCenter;
        label->setAlignment(align | Qt::AlignTop);
        label->setTextFormat(Qt::PlainText);
        label->setFocusPolicy(Qt::NoFocus);
        w = label;
        break;
    }
    case ControlKind::Edit: {
        if ((c.style & MultiLine) && (c.style & AutoVScroll)) {
            auto *multi = new TMultiLineEdit(m_content);
            if (!(c.style & Border))
                multi->setFrameStyle(QFrame::NoFrame);
            multi->setPlainText(text);
            w = multi;
            break;
        }
        auto *edit = new QLineEdit(text, m_content);
        edit->setFrame(c.style & Border);
        if (c.style & AlignRight)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setValidator(new Cp1252Validator(edit));
        edit->setFocusPolicy(Qt::StrongFocus);
        w = edit;
        break;
    }
    case ControlKind::CheckBox:
        w = new QCheckBox(text, m_content);
        break;
    case ControlKind::PushButton: {
        auto *button = new QPushButton(text, m_content);
        button->setDefault(c.style & DefaultButton);
        button->setAutoDefault(false);
        if (c.id == 1)
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
        else if (c.id == 2)
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        w = button;
        break;
    }
    case ControlKind::Frame: {
        // Drawn in the palette's text colour, as the old black frame was on its light
        // background, so that a dark palette shows it too.
        auto *frame = new QFrame(m_content);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        w = frame;
        break;
    }
    case ControlKind::Icon: {
        auto *label = new QLabel(m_content);
        label->setPixmap(QIcon(text).pixmap(32, 32));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = label;
        break;
    }
    }
    QRect r = toPixels(c.x, c.y, c.cx, c.cy);
    if (c.kind == ControlKind::Icon)
        r.setSize(QSize(32, 32)); // an icon control shows the icon at its own size
    // A left-aligned label shows its text whole: where the template's width is narrower than
    // the text in this font, the label takes the text's width and keeps its place.
    if (c.kind == ControlKind::Text && !(c.style & (AlignRight | AlignCentre)) && !text.isEmpty())
        r.setWidth(std::max(r.width(), w->sizeHint().width()));
    w->setGeometry(r);
    if (c.accessibleName)
        w->setAccessibleName(QString::fromLatin1(c.accessibleName));
    w->setProperty("controlId", c.id);
    m_controls.emplace_back(c.id, w);
}

QWidget *TDialog::control(int id) const
{
    // Several controls may share -1, so it identifies none of them.
    if (id == -1)
        return nullptr;
    for (const auto &[controlId, widget] : m_controls) {
        if (controlId == id)
            return widget;
    }
    return nullptr;
}

QLineEdit *TDialog::bindEdit(int id, int textLength)
{
    auto *edit = qobject_cast<QLineEdit *>(control(id));
    if (!edit)
        return nullptr;
    edit->setMaxLength(std::max(0, textLength - 1));
    m_bindings.push_back({ edit, textLength });
    connect(edit, &QLineEdit::textChanged, this, &TDialog::contentsChanged);
    return edit;
}

TMultiLineEdit *TDialog::bindMultiLineEdit(int id, int textLength)
{
    auto *edit = qobject_cast<TMultiLineEdit *>(control(id));
    if (!edit)
        return nullptr;
    edit->setMaxLength(std::max(0, textLength - 1));
    m_bindings.push_back({ edit, textLength });
    connect(edit, &QPlainTextEdit::textChanged, this, &TDialog::contentsChanged);
    return edit;
}

QLabel *TDialog::bindStatic(int id, int textLength)
{
    auto *label = qobject_cast<QLabel *>(control(id));
    if (!label)
        return nullptr;
    m_bindings.push_back({ label, textLength });
    return label;
}

void TDialog::TransferData(TransferDirection direction)
{
    if (!m_buffer)
        return;
    char *field = static_cast<char *>(m_buffer);
    for (const Binding &b : m_bindings) {
        const auto most = static_cast<std::size_t>(b.textLength - 1);
        auto *edit = qobject_cast<QLineEdit *>(b.widget);
        auto *label = qobject_cast<QLabel *>(b.widget);
        auto *multi = qobject_cast<TMultiLineEdit *>(b.widget);
        if (direction == TransferDirection::Get) {
            const QString text = edit ? edit->text() : multi ? multi->text() : label->text();
            std::string bytes;
            Utf8ToCp1252(text.toStdString(), bytes);
            bytes.resize(std::min(bytes.size(), most));
            std::memset(field, 0, static_cast<std::size_t>(b.textLength));
            std::memcpy(field, bytes.data(), bytes.size());
        } else {
            const std::string bytes(field, strnlen(field, most));
            const QString text = QString::fromStdString(Cp1252ToUtf8(bytes));
            // A named field's own name hides its text from a screen reader, which reads
            // the value from the description instead.
            if (label && !label->accessibleName().isEmpty())
                label->setAccessibleDescription(text);
            if (edit)
                edit->setText(text);
            else if (multi)
                multi->setText(text);
            else
                label->setText(text);
        }
        field += b.textLength;
    }
    if (direction == TransferDirection::Set)
        emit contentsChanged();
}

QStringList TDialog::boundTexts() const
{
    QStringList texts;
    for (const Binding &b : m_bindings) {
        if (auto *edit = qobject_cast<QLineEdit *>(b.widget))
            texts.append(edit->text());
        else if (auto *multi = qobject_cast<TMultiLineEdit *>(b.widget))
            texts.append(multi->text());
        else if (auto *label = qobject_cast<QLabel *>(b.widget))
            texts.append(label->text());
    }
    return texts;
}

void TDialog::SetupWindow()
{
    // Buffer and bindings have to be in place by now, or their texts don't reach the controls.
    TransferData(TransferDirection::Set);
}

void TDialog::ScrollWindow(int dy)
{
    // Relative to the present place: a negative dy brings lower parts into view. No limit is
    // applied here.
    m_content->move(0, m_content->y() + dy);
}

void TDialog::setCaptionActive(bool active)
{
    if (auto *caption = static_cast<CaptionBar *>(m_caption))
        caption->setActive(active);
}

bool TDialog::isCaptionActive() const
{
    return m_caption && static_cast<CaptionBar *>(m_caption)->isActive();
}

QRect TDialog::clientRect() const
{
    return m_client->geometry();
}

int TDialog::contentOffset() const
{
    return m_content->y();
}

void TDialog::keyPressEvent(QKeyEvent *event)
{
    // A document's dialog lives in its window: Escape must not hide it.
    if (!isWindow() && event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(), which hides the dialog; ignored, the key goes
        // on to the parent.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
