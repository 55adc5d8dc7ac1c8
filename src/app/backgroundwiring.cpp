#include "backgroundwiring.h"

#include "backgroundkeytools.h"
#include "backgroundnotice.h"
#include "ovbackgroundlibrary.h"
#include "ovfrostelprogress.h"

BackgroundWiring::BackgroundWiring(QWidget *window)
    : QObject(window)
    , m_progress(new ovFrostelProgress(window))
    , m_keyTools(std::make_unique<BackgroundKeyTools>())
{
    m_progress->setObjectName(QStringLiteral("ovFrostelProgress"));
    ovFrostelProgress *progress = m_progress;
    BackgroundNotice::setSink([progress](const QString &text, int timeoutMs) { emit progress->sigShowProgress(text, timeoutMs); });
    KeyBackgroundTools::install(m_keyTools.get());
}

BackgroundWiring::~BackgroundWiring()
{
    BackgroundNotice::setSink({});
    KeyBackgroundTools::install(nullptr);
}

ovFrostelProgress *BackgroundWiring::progress() const { return m_progress; }

void BackgroundWiring::showBackgroundLibraryWindow()
{
    auto *library = new OVBackgroundLibrary(nullptr, 0);
    library->show();
}
