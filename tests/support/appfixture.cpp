#include "support/appfixture.h"

#include "app/app.h"

#include <QCoreApplication>
#include <QFile>

AppFixture::AppFixture()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
}

AppFixture::~AppFixture()
{
    stop();
}

bool AppFixture::start()
{
    stop(); // a test that failed before its clean-up may have left one
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_tools = std::make_unique<FakeTools>();
    m_tools->writePrinting(QStringLiteral("spot"), QString());
    m_tools->writePrinting(QStringLiteral("tx"), QString());
    m_app = std::make_unique<App>();
    return m_app->open();
}

bool AppFixture::stop()
{
    if (!m_app)
        return true;
    // Windows go first: they refer to the App's menus, and closing one ends its run.
    m_app->deleteDocumentWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Short: the runs of deleted windows are already killed; a run that outlives them is a fault.
    const bool ended = waitForRuns(10000);
    m_app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_tools.reset();
    m_dialogs.reset();
    return ended;
}
