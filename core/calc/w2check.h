#pragma once

#include <string>
#include <vector>

// The check of a W-2 total: the pay files it sums are looked at as they are summed, for what
// would make the boxes wrong without a word.

// What the check found about one listed file, the file named as it was listed.
struct W2Finding
{
    enum class Kind {
        // The file was not summed: it could not be read, or it is not a pay file.
        Skipped,
        // The same file (device and inode) as an earlier entry of the list.
        ListedTwice,
        // A different file with the same bytes as an earlier one.
        SameContents,
        // Its stored results are not what its stored inputs and prompt answers compute.
        ResultsDiffer,
        // For information only: the file with which the wages reached the social security
        // wage base, where boxes 3 and 4 stop.
        WageBaseReached,
    };

    Kind kind;
    std::string file;
    // "listed twice", "the same contents as OTHER", "results differ from its inputs: LABEL
    // STORED stored, COMPUTED computed", "social security wage base reached", and for a
    // skipped file "not a pay file" or "could not be read".
    std::string text;

    bool information() const { return kind == Kind::WageBaseReached; }
};

// Looks at each file of a W-2 total as the totals take it in (the outcome of SumPayFiles or
// CalcW2): a pay file is compared with the files before it and computed again from its
// stored inputs and prompt answers. V, PPM and the totals are left as the sum leaves them.
class W2Check
{
public:
    // The file name was read with result (1 a pay file, its stored values in V and the
    // totals taken in; 2 a W-2 file; 0 not read).
    void note(const std::string &name, int result);

    // Everything found, in the order of the list.
    const std::vector<W2Finding> &findings() const { return m_findings; }
    // Whether anything but information was found.
    bool foundFault() const;

private:
    struct Seen
    {
        std::string name;
        bool identified;
        unsigned long long device;
        unsigned long long inode;
        bool read;
        std::string bytes;
    };

    void add(W2Finding::Kind kind, const std::string &name, std::string text);

    std::vector<Seen> m_seen;
    std::vector<W2Finding> m_findings;
    bool m_wageBaseReached = false;
};

// What the desktop asks before it sums: every finding but the skipped files (whose reader
// has told of them already) one "FILE: TEXT" a line, then "Sum anyway ?". Empty when there
// is nothing to ask: nothing found but skipped files and information.
std::string W2CheckQuestion(const std::vector<W2Finding> &findings);
