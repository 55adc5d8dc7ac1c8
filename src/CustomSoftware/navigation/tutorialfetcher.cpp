/*
 * Supplies the tutorial-specific parts of a fetcher: the request address, the storage
 * subdirectory, and the sorting of each picture into a map of categories and topics.
 */
#include "tutorialfetcher.h"

#include "linksserviceaddress.h"

#include <QMutexLocker>

TutorialFetcher::TutorialFetcher(const QString &language, QObject *parent) : AbstractFetcher(language, parent) {}

QString TutorialFetcher::requestUrl() const
{
    // The request carries "zh_CN" for "zh"; other languages go out unchanged.
    const QString sent = language() == QLatin1String("zh") ? QStringLiteral("zh_CN") : language();
    return linksServiceAddress(QStringLiteral("/getManualLinkbyLang"), sent);
}

QString TutorialFetcher::subDirectory() const
{
    return QStringLiteral("Manual");
}

void TutorialFetcher::recordImageInfo(const QImage &image, const QString &link, const QJsonObject &entry)
{
    const QString category = entryText(entry, QStringLiteral("index1"));
    const QString topic = entryText(entry, QStringLiteral("index2"));
    // An entry without both headings has no place in the result and is dropped.
    if (category.isEmpty() || topic.isEmpty())
        return;
    // The lock covers the whole insertion, since the lookup itself creates a missing category or
    // topic.
    QMutexLocker locker(&m_mutex);
    m_result[category][topic].append({image, link});
}

const TutorialContent &TutorialFetcher::getResult() const
{
    return m_result;
}
