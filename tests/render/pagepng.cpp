/*
 * Fills the calculator's globals and a W-2 record with fixed figures, turns each into a Page and
 * draws both at 150 dpi. The pay side has a fixed order: ResetGlobals, then the inputs into V,
 * then Calc, and only then ReportPrint, which is handed V. The exit status is 2 for a wrong
 * argument count, 1 when a picture could not be saved and 0 otherwise.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include <QGuiApplication>

#include "core/calc/calc.h"
#include "core/include/global.h"
#include "core/print/printout.h"
#include "render/pagerenderer.h"

// Writes pictures of both printed pages into a directory: report-page.png, the pay report
// of the worked example paycheck, and w2-page.png, a filled-in W-2 form.
int main(int argc, char **argv)
{
    // Qt chooses its platform plugin while the application object is constructed, so this must
    // come first; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: page_png OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    constexpr int dpi = 150;

    ResetGlobals();
    const double inputs[14] = { 40, 5, 0, 0, 10, 0, 1, 1, 0, 0, 3, 1, 0, 1 };
    std::memcpy(V, inputs, sizeof inputs);
    Calc();
    const Page report = ReportPrint(V,
                                    "Week 36: five hours of overtime for the inventory count. "
                                    "Paid with the regular check, no bonus this period.",
                                    { 1996, 9, 5 });

    // Zero-filled, so text fields left unset below are empty strings.
    TTransferBuffer3 r {};
    const auto set = [](char *field, const char *text) { std::strcpy(field, text); };
    set(r.Control_Number, "0001");
    set(r.Emp_Name, "Harbor Lane Hardware");
    set(r.Emp_Street, "118 Harbor Lane");
    set(r.Emp_City, "Dayton");
    set(r.Emp_State, "OH");
    set(r.Emp_Zip, "45402");
    set(r.Empe_FName, "Mara");
    set(r.Empe_MI, "J");
    set(r.Empe_LName, "Ostrander");
    set(r.Empe_Street, "42 Willow Court");
    set(r.Empe_City, "Kettering");
    set(r.Empe_State, "OH");
    set(r.Empe_Zip, "45429");
    set(r.Fed_Wage, "18893.52");
    set(r.Fed_Tax, "2046.80");
    set(r.SS_Wage, "18893.52");
    set(r.SS_Tax, "1171.40");
    set(r.Med_Wage, "18893.52");
    set(r.Med_Tax, "273.96");
    set(r.Tax_State, "OH");
    set(r.State_Emp_ID, "51-88217");
    set(r.State_Wages, "18893.52");
    set(r.State_Tax, "566.80");
    set(r.Local_Name, "Dayton");
    set(r.Local_Wages, "18893.52");
    set(r.Local_Tax, "188.94");
    const Page w2 = W2Print(r);

    bool ok = pageImage(report, dpi).save(QString::fromStdString(dir + "/report-page.png"));
    // The save stands left of && so that the second picture is still tried when the first failed.
    ok = pageImage(w2, dpi).save(QString::fromStdString(dir + "/w2-page.png")) && ok;
    if (!ok)
        std::fprintf(stderr, "page_png: cannot write into %s\n", dir.c_str());
    return ok ? 0 : 1;
}
