#include "dialogs/paylistdialog.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using Box = PayListModel::Box;

// The created controls stand in pixels of the client area, not in dialog units.
constexpr int boxTop = 55;
constexpr int boxWidth = 148;
constexpr int boxHeight = 150;

// The busy cursor while the dialog reads a folder and fills its boxes; the cursor before it
// comes back however the work ends.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

TFADDialog::TFADDialog(QWidget *parent, TTransferBuffer4 *buffer, FileListData *FLDBuffer,
                       const DialogTemplate &resource, Asker &ask, int dpi)
    : TDialog(parent, resource, dpi)
    , ptFLDBuffer(FLDBuffer)
    , m_model(buffer, FLDBuffer, ask)
{
    ptListBox1 = createBox(4040, 13, "Files");
    ptListBox2 = createBox(4045, 186, "Directories");
    ptListBox3 = createBox(4050, 359, "File List");

    ptComboBox1 = new QComboBox(content());
    ptComboBox1->setObjectName(QStringLiteral("4055"));
    ptComboBox1->setEditable(true);
    // Its own list is never filled: Enter must not add the pattern to it.
    ptComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ptComboBox1->lineEdit()->setMaxLength(MaxPatternCharacters);
    ptComboBox1->setGeometry(13, 25, boxWidth, 20);
    ptComboBox1->setAccessibleName(QStringLiteral("File Name"));
    connect(ptComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TFADDialog::ComboChanged);

    m_directoryLabel = qobject_cast<QLabel *>(control(4060));
    placeDirectoryLabel();
    for (QObject *child : content()->children()) {
        auto *label = qobject_cast<QLabel *>(child);
        if (label && label->text() == QLatin1String("File &Name:"))
            label->setBuddy(ptComboBox1);
    }

    if (auto *add = qobject_cast<QPushButton *>(control(4070)))
        connect(add, &QPushButton::clicked, this, &TFADDialog::AddToFileList);
    if (auto *remove = qobject_cast<QPushButton *>(control(4075)))
        connect(remove, &QPushButton::clicked, this, &TFADDialog::DeleteFromFileList);

    // The reading order: the pattern, the three boxes, then the buttons.
    QWidget *order[] = { ptComboBox1,   ptListBox1,    ptListBox2, ptListBox3,
                         control(4070), control(4075), control(1), control(2) };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    ptComboBox1->setFocus();

    fitCreatedControls();

    // The old system places a dialog from its owner's client area.
    if (parent)
        move(parent->mapToGlobal(toPixels(resource.x, resource.y, 0, 0).topLeft()));

    SetupWindow();
}

void TFADDialog::fitCreatedControls()
{
    // The boxes stand in pixels, the rest in units of the dialog font: with a small font the
    // chosen box would stick out of the dialog and the buttons cover the boxes' bottom. The
    // dialog then grows to hold the boxes, with the left margin on the right too, and the
    // buttons move below them.
    const QRect client = clientRect();
    const int right = ptListBox3->geometry().right() + 1 + ptListBox1->x();
    const int gap = toPixelsY(4);
    const int boxesBottom = boxTop + boxHeight;
    int shift = 0;
    for (int id : { 4070, 4075, 1, 2 }) {
        if (QWidget *button = control(id))
            shift = std::max(shift, boxesBottom + gap - button->y());
    }
    const int width = std::max(client.width(), right);
    const int height = client.height() + shift;
    if (width == client.width() && shift == 0)
        return;
    for (int id : { 4070, 4075, 1, 2 }) {
        if (QWidget *button = control(id))
            button->move(button->x(), button->y() + shift);
    }
    content()->resize(width, std::max(content()->height(), height));
    content()->parentWidget()->resize(width, height);
    setFixedSize(width + (this->width() - client.width()), height + client.y());
}

void TFADDialog::placeDirectoryLabel()
{
    // The pattern field stands in pixels, the label in dialog units: where the field covers
    // the label's first pixels, the label starts a dialog unit right of the field and keeps
    // its right edge, so a directory as short as "/" shows.
    if (!m_directoryLabel)
        return;
    QRect label = m_directoryLabel->geometry();
    const QRect field = ptComboBox1->geometry();
    const int clear = field.right() + 1 + toPixels(1, 0, 0, 0).x();
    if (label.intersects(field) && label.left() < clear) {
        label.setLeft(clear);
        m_directoryLabel->setGeometry(label);
    }
}

QListWidget *TFADDialog::createBox(int id, int x, const char *accessibleName)
{
    auto *box = new QListWidget(content());
    box->setObjectName(QString::number(id));
    box->setProperty("controlId", id);
    box->setSelectionMode(QAbstractItemView::SingleSelection);
    box->setSortingEnabled(false); // the model gives every box in its order
    // Every entry is one line of text: the view lays out a folder of many files without
    // measuring each.
    box->setUniformItemSizes(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFrameShape(QFrame::Box);
    box->setGeometry(x, boxTop, boxWidth, boxHeight);
    box->setAccessibleName(QString::fromLatin1(accessibleName));
    box->installEventFilter(this);

    const Box which = id == 4040 ? Box::Files : id == 4045 ? Box::Directories : Box::Chosen;
    connect(box, &QListWidget::itemSelectionChanged, this, [this, box, which] {
        const QList<QListWidgetItem *> selected = box->selectedItems();
        m_model.select(which, selected.isEmpty() ? -1 : box->row(selected.first()));
    });
    connect(box, &QListWidget::itemDoubleClicked, this, [this, which] { activate(which); });
    return box;
}

QListWidget *TFADDialog::widgetOf(Box box) const
{
    switch (box) {
    case Box::Files:
        return ptListBox1;
    case Box::Directories:
        return ptListBox2;
    case Box::Chosen:
        break;
    }
    return ptListBox3;
}

QString TFADDialog::decodeName(const std::string &name)
{
    // As QFile::decodeName, without a copy of the bytes first.
    return QString::fromLocal8Bit(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
}

std::string TFADDialog::encodeName(const QString &name)
{
    return QFile::encodeName(name).toStdString();
}

void TFADDialog::SetupWindow()
{
    TDialog::SetupWindow();
    const BusyCursor busy;
    m_model.UpdateFLDL(1);
    showState();
}

void TFADDialog::ComboChanged()
{
    const BusyCursor busy;
    m_model.setPattern(encodeName(ptComboBox1->currentText()));
    run(&PayListModel::ComboChanged);
}

void TFADDialog::ChangeCurrentDirectory()
{
    const BusyCursor busy;
    run(&PayListModel::ChangeCurrentDirectory);
}

void TFADDialog::AddToFileList()
{
    run(&PayListModel::AddToFileList);
}

void TFADDialog::DeleteFromFileList()
{
    run(&PayListModel::DeleteFromFileList);
}

void TFADDialog::run(void (PayListModel::*handler)())
{
    (m_model.*handler)();
    showState();
}

void TFADDialog::activate(Box box)
{
    // The model does what a double click on the box does; entering a directory reads it.
    std::optional<BusyCursor> busy;
    if (box == Box::Directories)
        busy.emplace();
    m_model.activate(box);
    showState();
}

bool TFADDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Every double click has a key: Enter on a box does what a double click on it does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (Box box : { Box::Files, Box::Directories, Box::Chosen }) {
                if (watched == widgetOf(box)) {
                    activate(box);
                    return true;
                }
            }
        }
    }
    return TDialog::eventFilter(watched, event);
}

void TFADDialog::showState()
{
    for (Box box : { Box::Files, Box::Directories, Box::Chosen })
        showBox(box);
    if (m_directoryLabel)
        m_directoryLabel->setText(decodeName(m_model.directoryLabel()));
    const QString pattern = decodeName(m_model.pattern());
    if (ptComboBox1->currentText() != pattern) {
        const QSignalBlocker block(ptComboBox1->lineEdit());
        ptComboBox1->setEditText(pattern);
    }
}

void TFADDialog::showBox(Box box)
{
    QListWidget *widget = widgetOf(box);
    const PayListBox &entries = m_model.box(box);
    unsigned long &shown = m_shownRevision[static_cast<int>(box)];
    const QSignalBlocker block(widget);
    // A box whose entries stay keeps its items and its scroll position; a changed one is
    // filled in one call, in the model's order.
    if (shown != entries.revision()) {
        QStringList texts;
        texts.reserve(entries.count());
        for (const std::string &name : entries.entries())
            texts.append(decodeName(name));
        widget->clear();
        widget->addItems(texts);
        shown = entries.revision();
    }
    if (entries.selection() < 0) {
        widget->clearSelection();
        widget->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    } else {
        widget->setCurrentRow(entries.selection(), QItemSelectionModel::ClearAndSelect);
    }
}
