/*
 * Drives the application with random commands and checks it against a model held beside it: for
 * the entries of the document table, the kind, path, texts and file list expected, and for the
 * folder, the files saved so far. A command method predicts messages and outcome, queues the
 * answers in the seam, sends the command, compares texts and files with the prediction and updates
 * the model. It ends in settle, which compares windows, titles and change marks with the model and
 * empties the seam. The working directory and the program's global tables are used directly, so
 * two Soak objects must not live at the same time.
 */
#include "tests/soak/soak.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include "commands/mdiclient.h"
#include "core/calc/update.h"
#include "core/documents/documenttable.h"
#include "core/files/file.h"
#include "core/files/paylist.h"
#include "core/include/global.h"
#include "dialogs/comment.h"
#include "dialogs/maindlg.h"
#include "dialogs/paylistdialog.h"
#include "platform/multilineedit.h"
#include "platform/tdialog.h"
#include "resources/strings.h"
#include "shell/mdichild.h"
#include "shell/mdiframe.h"

namespace {

// The name pools are small, so saves soon meet existing files and documents come to share a file.
constexpr int PayNames = 10;
constexpr int W2Names = 5;
constexpr int PdfNames = 3;

// The W-2 form's money boxes the totals write, and the four that always show the wages.
constexpr int FedTaxBox = 2060;
constexpr int StateTaxBox = 4010;
constexpr int LocalTaxBox = 4040;
// After a summed W2 Calculation the last three are compared with the first; the amount itself is
// not predicted.
constexpr int WageBoxes[] = { 2050, 2090, 4000, 4030 };

// The W-2 form's edits in the record's order.
constexpr int W2EditIds[35] = {
    1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 2000, 2010,
    2020, 2030, 2040, 2050, 2060, 2070, 2080, 2090, 3000, 3010, 3020, 3030,
    3040, 3050, 3060, 3070, 3080, 3090, 4000, 4010, 4020, 4030, 4040,
};

// A file that cannot be opened gives "<missing>", which differs from the empty string of an empty
// file; print uses this to see that no file was written.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Texts are compared as Latin-1 bytes, the form in which typeInto creates them.
std::string latin(const QString &text)
{
    return text.toLatin1().toStdString();
}

// The numbers of a pay file's bytes as a reader gets them: the magic word, then 29 numbers.
void readValues(const std::string &bytes, double (&values)[29])
{
    // The first word is skipped without a look at it. A number that is missing or cannot be read
    // stays 0.0, because from_chars leaves its target alone when it fails.
    std::istringstream words(bytes);
    std::string word;
    words >> word;
    for (double &v : values) {
        v = 0.0;
        if (words >> word)
            std::from_chars(word.data(), word.data() + word.size(), v);
    }
}

// The text a slot of a reopened worksheet shows for v.
std::string inputText(int i, double v)
{
    const WorksheetSlot slot = i == 6 ? WorksheetSlot::FilingStatus
            : i == 7                  ? WorksheetSlot::Allowances
                                      : WorksheetSlot::Amount;
    // Slot 13 shows a whole number: a text of "2.00" is cut to "2", and one without a point is
    // kept, as find then gives npos.
    std::string text = WorksheetText(v, slot);
    if (i == 13)
        text = text.substr(0, text.find('.'));
    return text;
}

// Splits at white space, so the list file "pay01.pt7 pay04.pt7 " gives two names and the blank at
// the end adds none.
std::vector<std::string> words(const std::string &bytes)
{
    std::istringstream in(bytes);
    std::vector<std::string> found;
    for (std::string w; in >> w;)
        found.push_back(w);
    return found;
}

// The list ends at the first empty entry or after 100 of them. At most 81 characters are taken
// from an entry, even if no zero ends it.
std::vector<std::string> listedIn(const FileListData &list)
{
    std::vector<std::string> names;
    for (int k = 0; k < 100 && list.FileList[k][0] != '\0'; ++k)
        names.emplace_back(list.FileList[k], strnlen(list.FileList[k], 81));
    return names;
}

// Reads the shared list FLDB, while OwnFileList holds the list of one document; checkShows and
// calcW2 expect both to agree for the active W-2 form.
std::vector<std::string> listed()
{
    return listedIn(FLDB);
}

std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// Encodes the texts as file names, so they can be compared with the names that key m_files.
std::vector<std::string> boxTexts(const QListWidget *box)
{
    std::vector<std::string> texts;
    for (int k = 0; k < box->count(); ++k)
        texts.push_back(TFADDialog::encodeName(box->item(k)->text()));
    return texts;
}

// Gives the first row with this text, or -1 if there is none.
int rowOf(const QListWidget *box, const std::string &text)
{
    for (int k = 0; k < box->count(); ++k) {
        if (TFADDialog::encodeName(box->item(k)->text()) == text)
            return k;
    }
    return -1;
}

// Does nothing when id is not a push button, so callers must look for the effect of the click.
void click(TDialog &dialog, int id)
{
    if (auto *button = qobject_cast<QPushButton *>(dialog.control(id)))
        button->click();
}

// The brackets keep empty texts visible in a message: "a" and "" give "[a][]".
std::string join(const std::vector<std::string> &texts)
{
    std::string all;
    for (const std::string &t : texts)
        all += "[" + t + "]";
    return all;
}

} // namespace

// Enters the temporary folder before the client and frame are built, and resets the global tables
// so that no document of an earlier run is left in them. A folder that cannot be entered is
// recorded as a failure, not thrown.
Soak::Soak(unsigned seed)
    : m_random(seed)
{
    // With a null buffer getcwd allocates the text itself, hence the free below.
    char *cwd = getcwd(nullptr, 0);
    m_oldDirectory = cwd ? cwd : "/";
    std::free(cwd);
    m_root = QFile::encodeName(m_dir.path()).toStdString();
    if (!m_dir.isValid() || chdir(m_root.c_str()) != 0)
        fail("no temporary folder");
    // A folder the list dialog can enter and leave.
    QDir(m_dir.path()).mkdir(QStringLiteral("sub"));

    ResetGlobals();
    ResetDocuments();
    m_client = new TTLVMDIClient(m_seam);
    m_frame = std::make_unique<TTLVMDIFrame>(FrameTitle, m_client);
    m_frame->resize(1000, 760);
    m_frame->show();
    QApplication::processEvents();
}

// Takes the windows down before the tables are reset, since WP holds pointers to them. Deletions
// that were put off are sent explicitly, because processEvents alone need not carry them out.
Soak::~Soak()
{
    m_frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ResetDocuments();
    ResetGlobals();
    // Whatever runs next must not work in a folder that is about to be removed.
    if (chdir(m_oldDirectory.c_str()) != 0)
        std::abort();
}

// Keeps the first 20 failures. The number counts settled commands: with four done, a fault of the
// fifth is reported as command 4 when found before settle, and as command 5 when settle finds it.
void Soak::fail(const std::string &what)
{
    if (m_failures.size() < 20)
        m_failures.push_back("command " + std::to_string(m_counts.commands) + ": " + what);
}

// Gives 0 to n - 1; n must be at least 1. The random choices all come through here, so a seed
// repeats a run, and one draw added anywhere shifts those after it.
int Soak::pick(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(m_random);
}

// pick(100) gives 0 to 99, so 0 percent is never true and 100 is always true.
bool Soak::chance(int percent)
{
    return pick(100) < percent;
}

// In m_kind 0 is a free entry, 1 a worksheet and 2 a W-2 form.
int Soak::openCount() const
{
    int n = 0;
    for (int kind : m_kind)
        n += kind != 0;
    return n;
}

int Soak::freeEntry() const
{
    // A new document takes the lowest entry no document holds.
    for (int e = 0; e < MaxDocuments; ++e) {
        if (!m_kind[e])
            return e;
    }
    // A full table gives MaxDocuments, which is no valid index; newDocument and open test for it
    // before they touch an entry.
    return MaxDocuments;
}

int Soak::randomOpenEntry()
{
    // Collects the open entries first, as they need not be adjacent; -1 means none is open and
    // also keeps pick from being called with 0.
    std::vector<int> open;
    for (int e = 0; e < MaxDocuments; ++e) {
        if (m_kind[e])
            open.push_back(e);
    }
    return open.empty() ? -1 : open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))];
}

// Command takes no document and works on the active one, so a method that aims at an entry calls
// this first.
void Soak::activate(int entry)
{
    m_client->setActiveSubWindow(window(entry));
    if (m_client->WhoHasFocus() != entry)
        fail("document " + std::to_string(entry) + " cannot be made active");
}

// Valid while the entry is registered; settle tests ptTMDIChild for null before it asks for the
// window.
QMdiSubWindow *Soak::window(int entry) const
{
    return static_cast<QMdiSubWindow *>(WP[entry].ptTMDIChild);
}

TDialog *Soak::dialog(int entry) const
{
    return static_cast<TDialog *>(WP[entry].ptTDialog);
}

// The id must belong to a line edit of this document; for another control the cast gives null.
QLineEdit *Soak::edit(int entry, int id) const
{
    return qobject_cast<QLineEdit *>(dialog(entry)->control(id));
}

// The order is that of W2EditIds, so position f here belongs to W2Fields[f] in expectedBytes.
std::vector<QLineEdit *> Soak::w2Edits(int entry) const
{
    std::vector<QLineEdit *> edits;
    for (int id : W2EditIds)
        edits.push_back(edit(entry, id));
    return edits;
}

// The 14 inputs have the ids 600 to 613, and position i is also value i of the pay file.
std::vector<std::string> Soak::inputs(int entry) const
{
    std::vector<std::string> texts;
    for (int id = 600; id <= 613; ++id)
        texts.push_back(latin(edit(entry, id)->text()));
    return texts;
}

// The 12 results are labels with the ids 650 to 661; position j is value 14 + j of the pay file.
std::vector<std::string> Soak::results(int entry) const
{
    std::vector<std::string> texts;
    for (int id = 650; id <= 661; ++id)
        texts.push_back(latin(qobject_cast<QLabel *>(dialog(entry)->control(id))->text()));
    return texts;
}

std::vector<std::string> Soak::w2Texts(int entry) const
{
    std::vector<std::string> texts;
    for (QLineEdit *e : w2Edits(entry))
        texts.push_back(latin(e->text()));
    return texts;
}

// Results are included for a worksheet, so a calculation that alters them counts as a change even
// when the inputs stay the same.
std::vector<std::string> Soak::allTexts(int entry) const
{
    if (m_kind[entry] == 2)
        return w2Texts(entry);
    std::vector<std::string> texts = inputs(entry);
    for (const std::string &r : results(entry))
        texts.push_back(r);
    return texts;
}

// Takes what is shown now as the unchanged state. For a worksheet the shown results also count as
// belonging to the shown inputs, which holds for a new or freshly opened one.
void Soak::markUnchanged(int entry)
{
    m_unchanged[entry] = allTexts(entry);
    if (m_kind[entry] == 1)
        m_resultsBasis[entry] = inputs(entry);
}

// The basis is the inputs at the last calculation, opening or creation. Typing a value and then
// typing the old one back makes the results current again.
bool Soak::resultsStale(int entry) const
{
    return m_kind[entry] == 1 && inputs(entry) != m_resultsBasis[entry];
}

std::string Soak::fullPath(const std::string &name) const
{
    return m_root + "/" + name;
}

// Builds the bytes a save should write from what the document holds now, so it must be called
// before the command runs.
std::string Soak::expectedBytes(int entry) const
{
    if (m_kind[entry] == 1) {
        double values[29] = {};
        const std::vector<std::string> shown = inputs(entry);
        // Inputs are read back from the shown text, while the values after them come from
        // OwnPayValue, unrounded by the labels.
        for (int i = 0; i < 14; ++i)
            values[i] = ReadNumber(shown[static_cast<std::size_t>(i)]);
        for (int i = 0; i < OwnPayValueCount; ++i)
            values[FirstOwnPayValue + i] = OwnPayValue(entry, i);
        return PayFileBytes(values);
    }
    TTransferBuffer3 record {};
    const std::vector<std::string> shown = w2Texts(entry);
    // strncpy fills a short text up to the field's width with zeros and adds no terminator after a
    // full one.
    for (std::size_t f = 0; f < 35 && f < shown.size(); ++f)
        std::strncpy(W2FieldText(record, W2Fields[f]), shown[f].c_str(),
                     static_cast<std::size_t>(W2Fields[f].width));
    return W2FileBytes(record);
}

// Compares a document just opened with the model's record of its file: a worksheet by inputs,
// results and own values, a W-2 form by fields and both lists.
void Soak::checkShows(int entry, const Saved &file, const char *command)
{
    const std::string where = std::string(command) + " of document " + std::to_string(entry);
    if (file.kind == 1) {
        std::vector<std::string> in, out;
        for (int i = 0; i < 14; ++i)
            in.push_back(inputText(i, file.values[i]));
        for (int j = 0; j < 12; ++j)
            out.push_back(WorksheetText(file.values[14 + j]));
        if (inputs(entry) != in)
            fail(where + ": inputs " + join(inputs(entry)) + ", the file holds " + join(in));
        if (results(entry) != out)
            fail(where + ": results " + join(results(entry)) + ", the file holds " + join(out));
        // These are compared as numbers, not as shown text, so a difference too small for the
        // labels still counts.
        for (int i = 0; i < OwnPayValueCount; ++i) {
            if (OwnPayValue(entry, i) != file.values[FirstOwnPayValue + i])
                fail(where + ": its own value " + std::to_string(i) + " is not the file's");
        }
        return;
    }
    // Each field is read back at its width, blanks included.
    std::vector<std::string> fields;
    // The header is 10 characters long, so the first field starts at byte 10 and the next one
    // follows after the first one's width.
    std::size_t at = std::strlen("tolvanew2 ");
    for (const W2Field &f : W2Fields) {
        fields.push_back(file.bytes.substr(at, static_cast<std::size_t>(f.width)));
        at += static_cast<std::size_t>(f.width);
    }
    if (w2Texts(entry) != fields)
        fail(where + ": the form shows " + join(w2Texts(entry)) + ", the file holds "
             + join(fields));
    if (listed() != words(file.listBytes))
        fail(where + ": the list is " + join(listed()) + ", its file holds "
             + join(words(file.listBytes)));
    const std::vector<std::string> own = listedIn(OwnFileList(entry));
    if (own != words(file.listBytes))
        fail(where + ": the document's own list is " + join(own) + ", its file holds "
             + join(words(file.listBytes)));
}

// Must end each command once, after the model has been updated, as it compares the program with
// m_kind, m_path and m_unchanged. Messages must match in number and order.
void Soak::settle(const std::vector<std::string> &expected, const char *command)
{
    // Work the command left in the event queue has to finish before windows and titles are looked
    // at.
    QApplication::processEvents();
    ++m_counts.commands;
    if (m_seam.shown != expected)
        fail(std::string(command) + " showed " + join(m_seam.shown) + ", expected "
             + join(expected));
    // A recorded stop is a failure whatever the command was.
    for (const auto &[caption, text] : m_seam.stops)
        fail(std::string(command) + " stopped with " + caption + ": " + text);
    if (m_client->subWindowList().size() != openCount())
        fail(std::string(command) + ": " + std::to_string(m_client->subWindowList().size())
             + " windows for " + std::to_string(openCount()) + " documents");
    for (int e = 0; e < MaxDocuments; ++e) {
        const bool registered = WP[e].ptTMDIChild != nullptr;
        if (registered != (m_kind[e] != 0) || (registered && WP[e].WindowType != m_kind[e])) {
            fail(std::string(command) + ": entry " + std::to_string(e) + " is not the document");
            // The title checks below need a window of the expected kind, so a wrong entry is
            // reported once and passed over.
            continue;
        }
        if (registered) {
            const QString title = m_path[e].empty() ? QStringLiteral("NEW")
                                                    : QFile::decodeName(m_path[e].c_str());
            const auto *child = qobject_cast<const TTLVMDIChild *>(window(e));
            // The change mark has to agree with the texts themselves: it is expected exactly when
            // they differ from those last saved, opened or created.
            if (!child || child->caption() != title)
                fail(std::string(command) + ": document " + std::to_string(e) + " is titled "
                     + latin(window(e)->windowTitle()));
            else if (child->isWindowModified() != (allTexts(e) != m_unchanged[e]))
                fail(std::string(command) + ": document " + std::to_string(e)
                     + (child->isWindowModified() ? " is marked changed"
                                                  : " is not marked changed"));
        }
    }
    // What the seam recorded is let go after every command, as the answers left over.
    m_seam.shown.clear();
    // An answer nobody asked for would otherwise reply to a question of the next command.
    m_seam.answers.clear();
    m_seam.files.clear();
    m_seam.fileRequests.clear();
    m_seam.promptAnswers.clear();
    m_seam.prompts.clear();
    // The scripts of calcW2 and print refer to local variables of those methods, so one that was
    // not run must be gone before they return.
    m_seam.modalScripts.clear();
    m_seam.modalRuns.clear();
    m_seam.printerScripts.clear();
    m_seam.printDialogs.clear();
    m_seam.printerSetups.clear();
    m_seam.stops.clear();
}

// Runs the given number of commands, then closes what is left open. Each step settles once, so the
// loop advances; the closing commands are counted beyond the number asked for.
void Soak::runRound(int commands)
{
    const long end = m_counts.commands + commands;
    while (m_counts.commands < end)
        step();
    for (int e = 0; e < MaxDocuments; ++e) {
        if (m_kind[e])
            close(e, true);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// The limits are cumulative: a roll of 58 passes "< 58" and meets "< 65", giving Save As, which
// thus has 7 chances in 100. With no document open the step creates one whatever the roll.
void Soak::step()
{
    const int entry = randomOpenEntry();
    const int roll = pick(100);
    if (entry < 0 || roll < 7)
        return newDocument(chance(60) ? 1 : 2);
    if (roll < 38)
        return typeInto(entry);
    if (roll < 50)
        return calcPay(entry);
    if (roll < 58)
        return save(entry, false);
    if (roll < 65)
        return save(entry, true);
    if (roll < 76)
        return open();
    if (roll < 87)
        return close(entry, false);
    if (roll < 93)
        return calcW2(entry);
    if (roll < 96)
        return print(entry);
    arrange();
}

void Soak::newDocument(int kind)
{
    // The entry is foretold from the model, not read from WP, so settle can find a document that
    // landed elsewhere.
    const int entry = freeEntry();
    m_client->Command(kind == 1 ? 100 : 105);
    // With the table full only the message is expected, and the model stays as it is.
    if (entry == MaxDocuments) {
        ++m_counts.limitReached;
        return settle({ TooManyDocumentsText }, "New");
    }
    ++m_counts.newDocuments;
    m_kind[entry] = kind;
    m_path[entry].clear();
    m_list[entry].clear();
    m_listFile[entry].clear();
    if (kind == 1) {
        // Slots 6, 7 and 13 start at "1", the amounts at "0.00".
        const std::vector<std::string> fresh = { "0.00", "0.00", "0.00", "0.00", "0.00",
                                                 "0.00", "1",    "1",    "0.00", "0.00",
                                                 "0.00", "0.00", "0.00", "1" };
        if (inputs(entry) != fresh || results(entry) != std::vector<std::string>(12, "0.00"))
            fail("a new worksheet shows " + join(inputs(entry)) + join(results(entry)));
    } else if (w2Texts(entry) != std::vector<std::string>(35, "")) {
        fail("a new W-2 form shows " + join(w2Texts(entry)));
    }
    markUnchanged(entry);
    settle({}, "New");
}

// Changes some fields at random without foretelling the texts that result: later checks start from
// what the edits show, and settle tests the change mark.
void Soak::typeInto(int entry)
{
    activate(entry);
    ++m_counts.typed;
    if (m_kind[entry] == 1) {
        // Some of these are no plain amounts, such as "x1", "1.2.3" and the empty text.
        static const char *const amounts[] = { "0",    "5",     "12.5",  "40", "7.25", "",
                                               "3.33", "100",   "0.07",  "x1", "2e1",  "60",
                                               "9.99", "-4.50", "1.2.3", "0.5" };
        // One to four fields are set, and the same one may be drawn twice.
        for (int n = 1 + pick(4); n > 0; --n) {
            const int i = pick(14);
            std::string text;
            if (i == 6)
                text = std::to_string(1 + pick(2));
            else if (i == 7)
                text = std::to_string(pick(6));
            else if (i == 13)
                text = std::to_string(1 + pick(3));
            else if (i == 4)
                text = std::to_string(1 + pick(40)) + "." + std::to_string(10 + pick(90));
            else
                text = amounts[pick(std::size(amounts))];
            QLineEdit *e = edit(entry, 600 + i);
            // Key presses pass through the edit's own input handling, validators included, which
            // setText goes around.
            if (chance(15)) {
                // Typed key by key, as the user types over the selection.
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, QString::fromLatin1(text.c_str()));
                // No keys are sent for an empty text, so Delete has to remove the selection.
                if (text.empty())
                    QTest::keyClick(e, Qt::Key_Delete);
            } else {
                e->setText(QString::fromLatin1(text.c_str()));
            }
        }
    } else {
        static const char alphabet[] =
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-";
        const std::vector<QLineEdit *> edits = w2Edits(entry);
        for (int n = 1 + pick(5); n > 0 && !edits.empty(); --n) {
            QLineEdit *e = edits[static_cast<std::size_t>(pick(static_cast<int>(edits.size())))];
            std::string text;
            // The length is 1 up to the smaller of maxLength and 12: with a maxLength of 2,
            // pick(2) gives 0 or 1 and the text has one or two characters.
            for (int k = 1 + pick(std::min(e->maxLength(), 12)); k > 0; --k)
                text += alphabet[pick(sizeof alphabet - 1)];
            e->setText(QString::fromLatin1(text.c_str()));
        }
    }
    settle({}, "Typing");
}

// Also runs on W-2 forms, where no prompt may appear and no field may change.
void Soak::calcPay(int entry)
{
    activate(entry);
    const std::vector<std::string> before = m_kind[entry] == 2 ? w2Texts(entry) : inputs(entry);
    static const char *const answers[] = { "0", "5", "12.50", "3", "", "99999" };
    // Queues three answers, about a quarter of them without a text; those not used are dropped by
    // settle.
    for (int k = 0; k < 3; ++k) {
        if (chance(25))
            m_seam.promptAnswers.push_back(std::nullopt);
        else
            m_seam.promptAnswers.push_back(std::string(answers[pick(std::size(answers))]));
    }
    m_client->Command(300);
    if (m_kind[entry] == 1) {
        ++m_counts.payCalculations;
        if (m_seam.prompts.empty() || m_seam.prompts.front().title != "Other Pay")
            fail("Pay Calculation did not ask for the other pay");
        if (inputs(entry) != before)
            fail("Pay Calculation changed the inputs " + join(before) + " to "
                 + join(inputs(entry)));
        // Tests that the labels show the values the document keeps, not that the arithmetic is
        // right.
        std::vector<std::string> own;
        for (int j = 0; j < 12; ++j)
            own.push_back(WorksheetText(OwnPayValue(entry, j)));
        if (results(entry) != own)
            fail("Pay Calculation shows " + join(results(entry)) + " for its results " + join(own));
        // The results now belong to these inputs. m_unchanged is left alone, so results that
        // differ from the saved ones mark the document changed.
        m_resultsBasis[entry] = inputs(entry);
    } else if (!m_seam.prompts.empty() || w2Texts(entry) != before) {
        fail("Pay Calculation worked on a W-2 form");
    }
    settle({}, "Pay Calculation");
}

// Foretells the questions in the order stale results, existing file, foreign list file, and queues
// an answer for each in that order. The expected bytes and old contents are taken before the
// command, and the files are compared after it.
void Soak::save(int entry, bool asNew)
{
    activate(entry);
    const int kind = m_kind[entry];
    // Plain Save of a document that has a path shows no file dialog and so does not ask about the
    // existing file.
    const bool dialogShown = asNew || m_path[entry].empty();
    std::string path = m_path[entry];
    std::vector<std::string> expectedShown;
    // Results of other inputs are saved as they stand.
    if (resultsStale(entry)) {
        expectedShown.push_back(StaleResultsQuestion);
        m_seam.answers.push_back(Answer::No);
    }
    bool writes = true;
    if (dialogShown) {
        if (chance(8)) {
            m_seam.files.push_back(std::nullopt);
            writes = false;
            // With no path, the checks of the file and of the list file further down are skipped.
            path.clear();
        } else {
            // Mostly a name of the document's kind, now and then one of the other kind.
            const bool pay = (kind == 1) != chance(10);
            char name[16];
            std::snprintf(name, sizeof name, pay ? "pay%02d.pt7" : "w2f%02d.w2",
                          pick(pay ? PayNames : W2Names));
            path = fullPath(name);
            m_seam.files.push_back(path);
            // Asked even when the chosen name is the document's own file.
            if (QFile::exists(QFile::decodeName(path.c_str()))) {
                expectedShown.push_back(MsgFileExists);
                writes = chance(80);
                m_seam.answers.push_back(writes ? Answer::Ok : Answer::Cancel);
            }
        }
    }
    // A W-2 document's list file that is not its own is replaced only when the user says so.
    const std::string listName = kind == 2 && !path.empty() ? ListFileName(path) : std::string();
    if (writes && kind == 2) {
        // A list file is the document's own if it was last saved or opened with it and nobody has
        // written it since. If document 0 writes it (count 1) and document 1 then does (count 2),
        // document 0 still remembers 1, so its next save must ask.
        const auto written = m_listFileWrites.find(listName);
        const bool own = m_listFile[entry] == listName && written != m_listFileWrites.end()
                && written->second == m_listWrites[entry];
        if (written != m_listFileWrites.end() && !own) {
            expectedShown.push_back(MsgFileExists);
            writes = chance(80);
            m_seam.answers.push_back(writes ? Answer::Ok : Answer::Cancel);
        }
    }
    // Removes the folder and the slash, leaving the bare name that keys m_files.
    const std::string name = path.empty() ? std::string() : path.substr(m_root.size() + 1);
    const std::string bytes = expectedBytes(entry);
    std::string listBytes;
    for (const std::string &listedName : m_list[entry])
        listBytes += listedName + " ";
    const std::string old = path.empty() ? std::string() : readFile(path);
    const std::string oldList = listName.empty() ? std::string() : readFile(listName);

    m_client->Command(asNew ? 130 : 120);

    if (writes) {
        ++m_counts.saved;
        if (readFile(path) != bytes)
            fail("saved " + name + " as [" + readFile(path) + "], the document showed [" + bytes
                 + "]");
        Saved &file = m_files[name];
        // A file may be overwritten by a document of the other kind; the record follows, so a pay
        // name holding a W-2 form is treated as a W-2 file from then on.
        file.kind = kind;
        file.bytes = bytes;
        file.listBytes.clear();
        if (kind == 1) {
            // Keeps the numbers as read back from the written text, since that is what a later
            // Open gets.
            readValues(bytes, file.values);
        } else {
            file.listBytes = listBytes;
            if (readFile(listName) != listBytes)
                fail("the list file of " + name + " holds [" + readFile(listName)
                     + "], the document's list was [" + listBytes + "]");
            m_listFile[entry] = listName;
            // Both sides get the new count, which makes the file this document's own and foreign
            // to others that share it.
            m_listWrites[entry] = ++m_listFileWrites[listName];
        }
        m_path[entry] = path;
        // markUnchanged would be wrong here: it would also renew m_resultsBasis, while saving
        // stale results leaves them stale.
        m_unchanged[entry] = allTexts(entry);
    } else {
        ++m_counts.saveDeclined;
        // Refusing either question must leave the pay or W-2 file as well as the list file
        // untouched.
        if (!path.empty() && readFile(path) != old)
            fail("a declined save changed " + name);
        if (!listName.empty() && readFile(listName) != oldList)
            fail("a declined save changed the list file of " + name);
    }
    settle(expectedShown, asNew ? "Save As" : "Save");
}

// Picks a saved file, a printed PDF or a cancelled dialog. Nothing keeps a file that is already
// open from being picked, and it then becomes a second document.
void Soak::open()
{
    const int entry = freeEntry();
    std::string name;
    std::vector<std::string> expectedShown;
    const int roll = pick(100);
    if (roll < 8) {
        // Without a chosen name no message is expected, even when the table is full.
        m_seam.files.push_back(std::nullopt);
    } else if (roll < 15 && !m_pdfs.empty()) {
        name = m_pdfs[static_cast<std::size_t>(pick(static_cast<int>(m_pdfs.size())))];
    } else if (!m_files.empty()) {
        auto it = m_files.begin();
        std::advance(it, pick(static_cast<int>(m_files.size())));
        name = it->first;
    }
    if (!name.empty()) {
        m_seam.files.push_back(fullPath(name));
        // The limit comes before the file's kind: with a full table a PDF brings the limit
        // message, not the one about its kind.
        if (entry == MaxDocuments)
            expectedShown.push_back(TooManyDocumentsText);
        else if (!m_files.count(name))
            expectedShown.push_back(MsgNotTolvane);
    }

    m_client->Command(110);

    if (entry == MaxDocuments && !name.empty())
        ++m_counts.limitReached;
    if (entry != MaxDocuments && m_files.count(name)) {
        ++m_counts.opened;
        const Saved &file = m_files[name];
        m_kind[entry] = file.kind;
        m_path[entry] = fullPath(name);
        m_list[entry].clear();
        m_listFile[entry].clear();
        if (file.kind == 2) {
            m_list[entry] = words(file.listBytes);
            m_listFile[entry] = ListFileName(m_path[entry]);
            // Opening takes over the present write count, so saving back raises no question about
            // the list file until another document writes it.
            m_listWrites[entry] = m_listFileWrites[m_listFile[entry]];
        }
        // This also makes the shown results current, so a file saved with stale results does not
        // count as stale once reopened.
        markUnchanged(entry);
        if (m_client->WhoHasFocus() != entry)
            fail("the opened " + name + " is not the active document");
        else
            checkShows(entry, file, "Open");
    }
    settle(expectedShown, "Open");
}

// Closes the window directly, so the document need not be active. With discard a changed document
// is closed without saving; otherwise the question is sometimes answered with Cancel and the
// document stays.
void Soak::close(int entry, bool discard)
{
    std::vector<std::string> expectedShown;
    bool keep = false;
    if (allTexts(entry) != m_unchanged[entry]) {
        expectedShown.push_back("Save changes to " + (m_path[entry].empty() ? "NEW" : m_path[entry])
                                + " ?");
        keep = !discard && chance(15);
        m_seam.answers.push_back(keep ? Answer::Cancel : Answer::No);
    }
    window(entry)->close();
    // A window whose deletion was put off has to be gone before settle counts them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!keep) {
        // Saved files stay in m_files, and the entry's old texts are replaced when the next
        // document takes it.
        m_kind[entry] = 0;
        m_path[entry].clear();
        m_list[entry].clear();
        m_listFile[entry].clear();
        ++m_counts.closed;
    }
    settle(expectedShown, "Close");
}

// Works the list dialog at random, then expects the document's list to match the dialog and the
// tax boxes to hold the sums of the listed files. On a worksheet neither dialog nor change is
// expected.
void Soak::calcW2(int entry)
{
    activate(entry);
    const bool w2 = m_kind[entry] == 2;
    const std::vector<std::string> before = w2 ? w2Texts(entry) : results(entry);
    std::vector<std::string> expectedShown;
    std::vector<std::string> chosen;
    bool done = false;
    bool ran = false;

    // Runs inside Command(310) while the dialog is up, and passes what it chose back through the
    // captured variables.
    m_seam.modalScripts.push_back([&](QDialog &d) {
        ran = true;
        auto *list = qobject_cast<TFADDialog *>(&d);
        if (!list) {
            fail("W2 Calculation ran no list dialog");
            return int(QDialog::Rejected);
        }
        list->show();
        // The dialog shows the document's own list.
        if (sorted(boxTexts(list->ptListBox3)) != sorted(m_list[entry]))
            fail("W2 Calculation of document " + std::to_string(entry) + " lists "
                 + join(boxTexts(list->ptListBox3)) + ", its list is " + join(m_list[entry]));
        for (int n = pick(5); n > 0; --n) {
            const int what = pick(10);
            // An empty box sends the draw on: a 6 with nothing listed goes to the folder instead
            // of DELETE.
            if (what < 5 && list->ptListBox1->count() > 0) {
                // ADD of a file of the folder: pay files are listed, others refused.
                const int row = pick(list->ptListBox1->count());
                const std::string file = boxTexts(list->ptListBox1)[static_cast<std::size_t>(row)];
                list->ptListBox1->setCurrentRow(row);
                click(*list, 4070);
                const auto known = m_files.find(file);
                // PDFs and list files are unknown to m_files, so they are refused just like W-2
                // files.
                if (known == m_files.end() || known->second.kind != 1)
                    expectedShown.push_back(MsgNotTolvane);
                else if (rowOf(list->ptListBox3, file) < 0)
                    fail("ADD did not list " + file);
            } else if (what < 8 && list->ptListBox3->count() > 0) {
                const int row = pick(list->ptListBox3->count());
                const std::string file = boxTexts(list->ptListBox3)[static_cast<std::size_t>(row)];
                list->ptListBox3->setCurrentRow(row);
                click(*list, 4075);
                if (rowOf(list->ptListBox3, file) >= 0)
                    fail("DELETE left " + file + " listed");
            } else {
                // Into the folder beside the files and back again.
                const int sub = rowOf(list->ptListBox2, "[sub]");
                if (sub < 0) {
                    fail("the list dialog shows no folder [sub]");
                    continue;
                }
                list->ptListBox2->setCurrentRow(sub);
                list->ChangeCurrentDirectory();
                list->ptListBox2->setCurrentRow(rowOf(list->ptListBox2, ParentEntry));
                list->ChangeCurrentDirectory();
                // The dialog changes the working directory of the process, and a wrong one would
                // send later relative names to another folder.
                char *cwd = getcwd(nullptr, 0);
                if (!cwd || m_root != cwd)
                    fail("the list dialog did not come back to " + m_root);
                std::free(cwd);
            }
        }
        // Read before the button is clicked, so it is the list as the dialog last showed it.
        chosen = boxTexts(list->ptListBox3);
        done = chance(80);
        click(*list, done ? 1 : 2);
        return list->result();
    });
    m_client->Command(310);

    if (!w2) {
        if (ran || results(entry) != before)
            fail("W2 Calculation worked on a worksheet");
        return settle({}, "W2 Calculation");
    }
    if (!ran)
        fail("W2 Calculation showed no list");
    ++(done ? m_counts.w2Calculations : m_counts.w2Cancelled);
    // Every change in the list dialog reaches the document's list, whichever button closed it.
    m_list[entry] = chosen;
    // Here the order counts as well, in the shared list and in the document's own. A changed list
    // is no part of allTexts, so it alone must not mark the document changed.
    if (listed() != chosen || listedIn(OwnFileList(entry)) != chosen)
        fail("the list is " + join(listedIn(OwnFileList(entry))) + " after the dialog chose "
             + join(chosen));
    if (!done) {
        if (w2Texts(entry) != before)
            fail("a cancelled W2 Calculation changed the form");
        return settle(expectedShown, "W2 Calculation");
    }
    // A list the check of the total finds fault with (a file listed twice, a copy, a file
    // saved with results of other inputs) is summed only after Yes to "Sum anyway ?"; the
    // question goes unanswered here, which is No.
    const std::string question = "\n\nSum anyway ?";
    // The conditional makes a copy that the reference keeps alive, so last stays valid when the
    // message is popped below.
    const std::string &last = m_seam.shown.empty() ? std::string() : m_seam.shown.back();
    // The size test keeps the start position from wrapping below zero and asks for some text
    // before the question.
    if (last.size() > question.size()
        && last.compare(last.size() - question.size(), question.size(), question) == 0) {
        // The text before the question is not foretold, so the message is taken out before settle
        // compares the rest.
        m_seam.shown.pop_back();
        ++m_counts.w2Declined;
        if (w2Texts(entry) != before)
            fail("W2 Calculation filled the boxes after No to \"Sum anyway ?\"");
        return settle(expectedShown, "W2 Calculation");
    }
    // The listed pay files' taxes, summed in the list's order; W-2 files are skipped.
    double federal = 0.0, state = 0.0, local = 0.0;
    for (const std::string &name : m_list[entry]) {
        const auto file = m_files.find(name);
        if (file == m_files.end() || file->second.kind != 1)
            continue;
        // The values are those last saved, not unsaved ones of an open worksheet: two files with
        // 10.25 and 5.50 as value 14 make a state tax of 15.75.
        state += file->second.values[14];
        federal += file->second.values[17];
        local += file->second.values[15];
    }
    ++m_counts.w2Summed;
    const std::string shown[] = { latin(edit(entry, FedTaxBox)->text()),
                                  latin(edit(entry, StateTaxBox)->text()),
                                  latin(edit(entry, LocalTaxBox)->text()) };
    // Compared as box text, so the sums pass through the formatting of W2BoxText first.
    const std::string sums[] = { W2BoxText(federal), W2BoxText(state), W2BoxText(local) };
    for (int k = 0; k < 3; ++k) {
        if (shown[k] != sums[k])
            fail("W2 Calculation shows " + shown[k] + " for the total " + sums[k] + " of "
                 + join(listed()));
    }
    for (int box : WageBoxes) {
        if (edit(entry, box)->text() != edit(entry, WageBoxes[0])->text())
            fail("the W-2 wage boxes differ");
    }
    settle(expectedShown, "W2 Calculation");
}

// Prints to a PDF file through a scripted printer dialog, then checks the comment dialog, the
// stored comment and the file. Later commands offer that PDF to Open and to the list dialog as a
// file of neither kind.
void Soak::print(int entry)
{
    activate(entry);
    const bool pay = m_kind[entry] == 1;
    const std::string name = "out" + std::to_string(pick(PdfNames)) + ".pdf";
    const std::string path = fullPath(name);
    // With the old file gone, whatever is found afterwards was written by this command.
    QFile::remove(QFile::decodeName(path.c_str()));
    std::erase(m_pdfs, name);
    const bool confirmed = chance(85);
    m_seam.printerScripts.push_back([confirmed, path](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QFile::decodeName(path.c_str()));
        return confirmed;
    });
    // Results of other inputs are printed as they stand.
    std::vector<std::string> expectedShown;
    // The question is expected even when the printer dialog is cancelled.
    if (resultsStale(entry)) {
        expectedShown.push_back(StaleResultsQuestion);
        m_seam.answers.push_back(Answer::No);
    }
    // The comment is global and outlives the command, so a cancelled dialog must leave the text of
    // an earlier print.
    const std::string oldComment = TCommentTransferBuffer.Edit;
    std::string comment = "Week " + std::to_string(pick(53)) + " of the soak";
    const bool accepted = chance(70);
    int comments = 0;
    m_seam.modalScripts.push_back([&](QDialog &d) {
        ++comments;
        auto *c = qobject_cast<TTLVComDialog *>(&d);
        if (!c) {
            fail("Print showed no comment dialog");
            return int(QDialog::Rejected);
        }
        c->SetupWindow();
        c->edit()->setPlainText(QString::fromLatin1(comment.c_str()));
        if (accepted)
            c->accept();
        else
            c->reject();
        return c->result();
    });

    m_client->Command(140);

    ++m_counts.printed;
    // Only a confirmed print of a worksheet asks for a comment; a W-2 form prints without one.
    if (comments != (confirmed && pay ? 1 : 0))
        fail("Print showed the comment dialog " + std::to_string(comments) + " times");
    const std::string expectedComment = confirmed && pay && accepted ? comment : oldComment;
    if (TCommentTransferBuffer.Edit != expectedComment)
        fail(std::string("the comment is ") + TCommentTransferBuffer.Edit + ", expected "
             + expectedComment);
    const std::string pdf = readFile(path);
    // The PDF depends on the printer dialog alone: rejecting the comment does not stop the print.
    if (confirmed) {
        // rfind from position 0 tests the start of the file, and the end mark shows that it was
        // written through.
        if (pdf.rfind("%PDF-", 0) != 0 || pdf.find("%%EOF") == std::string::npos)
            fail("Print wrote no whole PDF to " + name);
        m_pdfs.push_back(name);
    } else if (pdf != "<missing>") {
        fail("a cancelled Print wrote " + name);
    }
    settle(expectedShown, "Print");
}

// Sends one of four window commands; settle then finds any document, title or change mark they
// disturbed.
void Soak::arrange()
{
    static const int ids[] = { 24361, 24362, 24363, 24364 };
    m_client->Command(ids[pick(4)]);
    ++m_counts.arranged;
    settle({}, "Window");
}
