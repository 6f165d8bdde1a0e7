/*
 * Hands a program without Qt a table of drawing functions that return PDFs as plain byte strings.
 * The entry point stores the fatal callback and installs the message handler before any drawing;
 * each drawing call then holds an application object for as long as it runs.
 */
#include "render/rendererlibrary.h"

#include <optional>
#include <type_traits>

#include <QGuiApplication>
#include <QtGlobal>

#include "render/pagerenderer.h"
#include "render/sheetpdf.h"

namespace {

void (*reportFatal)(const char *message) = nullptr;

void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // The text is a temporary, valid until the callback returns.
    if (type == QtFatalMsg && reportFatal)
        reportFatal(message.toStdString().c_str());
}

// Qt lays out text only with an application object; the loading program has none. It never
// uses a display, even where one is set.
class GuiApplication
{
public:
    GuiApplication()
    {
        // Qt allows one application object at a time, so an existing one is used and left alive.
        if (QCoreApplication::instance())
            return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app.emplace(m_argc, m_argv);
    }

private:
    // QGuiApplication keeps references to argc and argv, so these members stand before m_app and
    // are destroyed after it.
    char m_name[12] = "tolvane-cli";
    char *m_argv[2] = { m_name, nullptr };
    int m_argc = 1;
    std::optional<QGuiApplication> m_app;
};

bool onePagePdf(const Page &page, std::string &bytes)
{
    const GuiApplication app;
    const QByteArray pdf = pagePdf(page);
    // A failed drawing leaves bytes empty, not with its former content.
    bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    return !pdf.isEmpty();
}

bool pagesPdf(const std::vector<Page> &pages, bool landscape, std::string &bytes)
{
    const GuiApplication app;
    const QByteArray pdf =
            sheetsPdf(pages, landscape ? SheetOrientation::Landscape : SheetOrientation::Portrait);
    bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    return !pdf.isEmpty();
}

constexpr RendererFunctions functions = { RendererInterfaceVersion, onePagePdf, pagesPdf };

} // namespace

extern "C" __attribute__((visibility("default"))) const RendererFunctions *
TolvaneRendererFunctions(void (*fatal)(const char *message))
{
    reportFatal = fatal;
    qInstallMessageHandler(quietQt);
    return &functions;
}
static_assert(std::is_same_v<decltype(&TolvaneRendererFunctions), RendererEntry>,
              "the entry the program looks up has the type it calls");
