#pragma once

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "tests/platform/scriptedseam.h"

class QLineEdit;
class QMdiSubWindow;
class TDialog;
class TTLVMDIClient;
class TTLVMDIFrame;

// A long session of the desktop program on the offscreen platform: the frame and its client
// as the program starts, working in a temporary folder made current, driven through the
// handlers a menu runs with every answer given through the scripted seam. Each command is
// chosen at random (from a fixed seed, so a session repeats exactly) and checked at once
// against what the session knows: the documents open, the messages shown, the bytes of
// every file saved and what a document shows once such a file is opened again. It links no
// test framework, so the benchmark runs the same session.
class Soak
{
public:
    explicit Soak(unsigned seed = 1996);
    ~Soak();
    Soak(const Soak &) = delete;
    Soak &operator=(const Soak &) = delete;

    // Runs commands commands, then closes every document still open (those closes count
    // too), so each round ends as the program started.
    void runRound(int commands);

    // What went wrong, in order; the first ones only.
    const std::vector<std::string> &failures() const { return m_failures; }

    // How often each kind of command ran.
    struct Counts
    {
        long commands = 0;
        long typed = 0;
        long newDocuments = 0;
        long limitReached = 0;
        long payCalculations = 0;
        long saved = 0;
        long saveDeclined = 0;
        long opened = 0;
        long closed = 0;
        long w2Calculations = 0;
        long w2Cancelled = 0;
        // Of the W2 calculations done: summed, and left unsummed at the check's question.
        long w2Summed = 0;
        long w2Declined = 0;
        long printed = 0;
        long arranged = 0;
    };
    const Counts &counts() const { return m_counts; }

private:
    // What the session knows of one file it saved: its kind, its bytes, and for a W-2 file
    // the bytes of its list file.
    struct Saved
    {
        int kind = 0;
        std::string bytes;
        std::string listBytes;
        double values[29] = {};
    };

    void step();
    void newDocument(int kind);
    void typeInto(int entry);
    void calcPay(int entry);
    void save(int entry, bool asNew);
    void open();
    // Closes the document of entry; a changed one is asked about and kept or discarded
    // (always discarded with discard).
    void close(int entry, bool discard);
    void calcW2(int entry);
    void print(int entry);
    void arrange();

    // Checks the windows against the open documents, the messages shown against expected,
    // and that no print failed; then forgets what the seam recorded.
    void settle(const std::vector<std::string> &expected, const char *command);
    void fail(const std::string &what);

    int pick(int n);
    bool chance(int percent);
    int openCount() const;
    int freeEntry() const;
    int randomOpenEntry();
    void activate(int entry);

    QMdiSubWindow *window(int entry) const;
    TDialog *dialog(int entry) const;
    QLineEdit *edit(int entry, int id) const;
    std::vector<QLineEdit *> w2Edits(int entry) const;
    std::vector<std::string> inputs(int entry) const;
    std::vector<std::string> results(int entry) const;
    std::vector<std::string> w2Texts(int entry) const;
    // Every text the document of entry shows.
    std::vector<std::string> allTexts(int entry) const;
    // The document of entry as made, opened or saved: unchanged, its results current.
    void markUnchanged(int entry);
    // Whether saving or printing the document of entry first asks about its results.
    bool resultsStale(int entry) const;

    // The bytes a save of the document of entry must write, from what it shows.
    std::string expectedBytes(int entry) const;
    // Checks that the document of entry shows the file saved.
    void checkShows(int entry, const Saved &file, const char *command);
    std::string fullPath(const std::string &name) const;

    std::mt19937 m_random;
    QTemporaryDir m_dir;
    std::string m_root;
    std::string m_oldDirectory;
    ScriptedSeam m_seam;
    TTLVMDIClient *m_client = nullptr;
    std::unique_ptr<TTLVMDIFrame> m_frame;

    // The kind of the document in each entry (0 none) and the path it was saved or opened as.
    int m_kind[10] = {};
    std::string m_path[10];
    std::map<std::string, Saved> m_files;
    std::vector<std::string> m_pdfs;

    // Each W-2 document's own pay file list, and the list file it belongs to with the number
    // of times that file had been written when it did; every list file written, with that
    // number. A document's list file is its own while nothing else wrote it since.
    std::vector<std::string> m_list[10];
    std::string m_listFile[10];
    int m_listWrites[10] = {};
    std::map<std::string, int> m_listFileWrites;
    // What each document showed when it was made, opened or last saved, and the inputs a
    // worksheet's results were computed from.
    std::vector<std::string> m_unchanged[10];
    std::vector<std::string> m_resultsBasis[10];

    std::vector<std::string> m_failures;
    Counts m_counts;
};
