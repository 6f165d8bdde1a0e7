#include "core/calc/w2check.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include <sys/stat.h>

#include "core/calc/calc.h"
#include "core/calc/update.h"
#include "core/files/file.h"
#include "core/include/global.h"

namespace {

// The value as a pay file saved now would hold it ("%lf", read back), so that a file saved
// right after its computation never differs from it by the rounding of its sixth decimal.
double asSaved(double v)
{
    char buffer[400];
    const auto [end, ec] =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    if (ec != std::errc())
        return v;
    double saved = v;
    std::from_chars(buffer, end, saved);
    return saved;
}

// The first result whose worksheet text the stored inputs do not give, as the message names
// it; empty when every one agrees. V and PPM are left as they were.
std::string differingResult()
{
    double stored[29];
    std::copy(std::begin(V), std::end(V), stored);
    const double storedPPM = PPM;
    Calc();
    double computed[29];
    std::copy(std::begin(V), std::end(V), computed);
    std::copy(std::begin(stored), std::end(stored), V);
    PPM = storedPPM;

    for (int j = 0; j < 12; ++j) {
        const std::string was = WorksheetText(stored[14 + j]);
        const std::string is = WorksheetText(asSaved(computed[14 + j]));
        if (was != is)
            return std::string("results differ from its inputs: ") + PayResultLabels[j] + ' ' + was
                    + " stored, " + is + " computed";
    }
    return {};
}

} // namespace

void W2Check::add(W2Finding::Kind kind, const std::string &name, std::string text)
{
    m_findings.push_back({ kind, name, std::move(text) });
}

void W2Check::note(const std::string &name, int result)
{
    if (result != 1) {
        add(W2Finding::Kind::Skipped, name, result == 2 ? "not a pay file" : "could not be read");
        return;
    }

    Seen seen { name, false, 0, 0, false, {} };
    struct stat st;
    if (stat(name.c_str(), &st) == 0) {
        seen.identified = true;
        seen.device = static_cast<unsigned long long>(st.st_dev);
        seen.inode = static_cast<unsigned long long>(st.st_ino);
    }
    seen.read = ReadDocumentBytes(name.c_str(), seen.bytes);

    // A file met again says no more than it said at its first place; a copy no more than
    // its original.
    const auto same = std::find_if(m_seen.begin(), m_seen.end(), [&](const Seen &earlier) {
        return seen.identified && earlier.identified && earlier.device == seen.device
                && earlier.inode == seen.inode;
    });
    const auto copy = std::find_if(m_seen.begin(), m_seen.end(), [&](const Seen &earlier) {
        return seen.read && earlier.read && earlier.bytes == seen.bytes;
    });
    if (same != m_seen.end()) {
        add(W2Finding::Kind::ListedTwice, name, "listed twice");
    } else {
        if (copy != m_seen.end())
            add(W2Finding::Kind::SameContents, name, "the same contents as " + copy->name);
        else if (std::string differs = differingResult(); !differs.empty())
            add(W2Finding::Kind::ResultsDiffer, name, std::move(differs));
        m_seen.push_back(std::move(seen));
    }

    // The totals have taken this file in: boxes 3 and 4 stop from here on.
    if (!m_wageBaseReached && TGross >= SocialSecurityWageBase) {
        m_wageBaseReached = true;
        add(W2Finding::Kind::WageBaseReached, name, "social security wage base reached");
    }
}

bool W2Check::foundFault() const
{
    return std::any_of(m_findings.begin(), m_findings.end(),
                       [](const W2Finding &finding) { return !finding.information(); });
}

std::string W2CheckQuestion(const std::vector<W2Finding> &findings)
{
    std::string text;
    bool fault = false;
    for (const W2Finding &finding : findings) {
        if (finding.kind == W2Finding::Kind::Skipped)
            continue;
        fault = fault || !finding.information();
        text += finding.file + ": " + finding.text + '\n';
    }
    return fault ? text + "\nSum anyway ?" : std::string();
}
