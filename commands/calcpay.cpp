#include "commands/mdiclien.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/calc/calc.h"
#include "core/calc/update.h"
#include "core/include/global.h"
#include "core/shell/mdichild.h"
#include "dialogs/maindlg.h"
#include "platform/tdialog.h"

namespace {

// One of the values Pay Calculation asks for: the pay variable it sets and its prompt.
struct PayPrompt
{
    int index;
    const char *title;
    const char *prompt;
};

constexpr PayPrompt OtherPay { 23, "Other Pay", "Other Pay:" };
constexpr PayPrompt HolidayHoursWorked { 28, "Holiday Hours", "Number of holiday hours worked:" };
constexpr PayPrompt DoubleTimeHours { 27, "Double Time Hours",
                                      "Number overtime hours counted as double time:" };

// The prompt's buffer holds six characters and its NUL.
constexpr int PromptChars = 6;

// Asks for one value, starting from what V holds; Cancel keeps it, and so does OK on the
// starred text of a value too large to show.
void Ask(UserSeam &seam, const PayPrompt &p)
{
    const std::optional<std::string> typed =
            seam.prompt(PromptRequest { p.title, p.prompt, PromptText(V[p.index]), PromptChars });
    if (typed)
        V[p.index] = PromptValue(V[p.index], std::string_view(*typed).substr(0, PromptChars));
}

} // namespace

void TTLVMDIClient::CmCalcPay()
{
    // A W-2 document has no paycheck to compute.
    const int entry = WhoHasFocus();
    if (entry == MaxDocuments || WP[entry].WindowType != 1 || !CDWF)
        return;

    CDWF->TransferData(TDialog::TransferDirection::Get);
    LoadPayValues(entry);
    UpdateVariables(0);
    KeepStarredInputs(entry);

    Ask(m_seam, OtherPay);
    if (V[2] != 0)
        Ask(m_seam, HolidayHoursWorked);
    if (V[1] != 0)
        Ask(m_seam, DoubleTimeHours);

    Calc();
    UpdateBuffer(1);
    CDWF->TransferData(TDialog::TransferDirection::Set);
    StorePayValues(entry);
    if (auto *worksheet = qobject_cast<TMainDlg *>(CDWF))
        worksheet->MarkResultsCurrent();
}
