#pragma once

#include "abstractfetcher.h"
#include "pictureentry.h"

// The tutorial list: pictures grouped under their category ("index1") and topic ("index2").
class TutorialFetcher : public AbstractFetcher
{
    Q_OBJECT
public:
    explicit TutorialFetcher(const QString &language, QObject *parent = nullptr);

    QString requestUrl() const override;
    QString subDirectory() const override;
    void recordImageInfo(const QImage &image, const QString &link, const QJsonObject &entry) override;

    // Read after `finished()`, when nothing writes any more.
    const TutorialContent &getResult() const;

private:
    TutorialContent m_result;
};
