#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

// One request to the maker's web services: asynchronous GET or POST answered through two signals,
// plus the synchronous error-log report, the object-storage upload and a blocking GET.
class OVHttpRequest : public QObject
{
    Q_OBJECT
public:
    explicit OVHttpRequest(QObject *parent = nullptr);
    ~OVHttpRequest() override;

    Q_INVOKABLE void getHttpRequest(const QString &interfaceAddress);
    Q_INVOKABLE void getHttpRequest(const QString &interfaceAddress, const QString &requestType,
                                    const QString &protuctID);
    Q_INVOKABLE void getHttpRequest(const QString &token, const QString &interfaceAddress);
    Q_INVOKABLE void postHttpRequest(const QString &token, const QString &interfaceAddress,
                                     const QString &requestType = QString(), const QString &protuctID = QString());
    Q_INVOKABLE void postHttpRequest2(const QString &token, const QString &interfaceAddress,
                                      const QString &requestType = QString(), const QString &protuctID = QString(),
                                      const QByteArray &byteArray = QByteArray(), bool lang = false);
    Q_INVOKABLE void postHttpRequest4(const QString &myOrlendaRequestUrl1, const QString &interfaceAddress,
                                      const QByteArray &byteArray = QByteArray(),
                                      const QString &requestType = QString(), const QString &protuctID = QString());
    Q_INVOKABLE void getHttpRequest_zdy(const QString &interfaceAddress);

    // Posts one error record to the software service; waits at most 15 s. The caller asks for consent.
    Q_INVOKABLE int postAddErrorLogRequest(const QString &describe, const QString &deviceName,
                                           const QString &softName, const QString &errorDmp,
                                           const QString &errorTxt, const QString &version, int errorTxtCount);
    // Stores the file in object storage with a signed PUT; 1 when stored, else 0.
    Q_INVOKABLE int uploadFileToALiYunOSS(const QString &AccessKeyId, const QString &AccessKeySecret,
                                          const QString &Endpoint, const QString &Region,
                                          const QString &BucketName, const QString &ObjectName,
                                          const QString &FilePath);

    // The body of a GET, or empty on an error or when nothing arrived within timeout ms.
    static QByteArray blockingGetWithTimeout(const QString &url, int timeout);

    // The "lang" header value for an edition and an interface language code.
    static QByteArray langHeaderValue(const QString &edition, const QString &languageCode);

    // Inactivity limit of every transfer of this object, in ms.
    void setTransferTimeout(int milliseconds);
    // Wait limit of postAddErrorLogRequest, in ms.
    void setErrorLogTimeout(int milliseconds);

signals:
    void onHttpRequestReturn(const QString &interfaceAddress, const QString &requestType, const QString &protuctID,
                             const QString &requestData);
    void onHttpRequestReturnError(const QString &interfaceAddress, QNetworkReply::NetworkError error,
                                  const QString &errorString);

private:
    QNetworkRequest jsonRequest(const QString &address) const;
    // A portal request carrying the user's token in both authorization headers.
    QNetworkRequest portalRequest(const QString &token, const QString &interfaceAddress) const;
    void startReply(QNetworkReply *reply, const QByteArray &body = QByteArray());
    // Follows a portal redirect: on the same origin as it is, elsewhere without the token headers.
    void onReplyRedirected(const QUrl &target);
    void onReplyError(QNetworkReply::NetworkError error);
    void onReplyFinished();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body; // of the current request, for a redirect that keeps the method
    QString interfaceAddress;
    QString requestType;
    QString protuctID;
    int m_transferTimeout = 30000;
    int m_errorLogTimeout = 15000;
};
