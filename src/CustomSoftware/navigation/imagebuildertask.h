#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRunnable>
#include <QString>

// A pooled task: decodes one downloaded picture, scales it to fit 960 by 540, stores it as JPEG and hands it back.
class ImageBuilderTask : public QObject, public QRunnable
{
    Q_OBJECT
public:
    ImageBuilderTask(const QString &pictureUrl, const QString &link, const QString &savePath, const QByteArray &bytes);

    void run() override;

signals:
    // The scaled picture, or an empty image when the bytes did not decode.
    void imageReady(const QImage &image, const QString &link, const QString &savePath);

private:
    bool saveToFile(const QByteArray &bytes) const;

    QString m_pictureUrl;
    QString m_link;
    QString m_savePath;
    QByteArray m_bytes;
};
