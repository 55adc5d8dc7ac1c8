#pragma once

#include "paintingrequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class volcenginePaintingCommon2L_T2I;
class volcenginePaintingCommonXLProI2I;
class volcenginePaintingSeedEdit;

// The AI painting window of the key-icon editor: the user types an access key pair (never stored),
// picks one of three models, fills its form and generates a picture with a signed request to the
// visual-AI service; Confirm hands the picture to the editor and closes the page.
class douBaoAIFeaturePage : public QWidget
{
    Q_OBJECT
public:
    explicit douBaoAIFeaturePage(QWidget *parent = nullptr);

    QPixmap getDoubaoImageData() const { return m_picture; }
    static QByteArray hmacSha256(const QByteArray &key, const QByteArray &data);
    static QString hashSha256(const QString &text);
    // The object from the text's first "{" to its end; empty when that is no JSON object.
    static QJsonObject parseJsonFromResponse(const QString &text);
    void showInLabel(QPixmap picture);

public slots:
    void modelWidgetChanged();
    void onGenerateClicked();
    void loadImage();
    void getPictureFromUrl();
    void onConfirmBtnClicked();
    void updateProgressBar();
    void hideProgressBar();

signals:
    // The generated picture (null when none was); receivers use it before the page goes.
    void confirmBtnClicked(QPixmap &picture);

private:
    // The current form's values, with the chosen model's request key and action.
    PaintingRequest readForm();
    void stopProgress();
    void showMessage(const QString &title, const QString &text);
    // The service address from the settings ("https://host" or a bare host name); invalid when refused.
    static QUrl serviceUrl();

    QJsonArray m_base64Pictures;
    QJsonArray m_pictureUrls;
    QPixmap m_picture;
    QString m_reqKey;
    QString m_action;
    QString m_accessKeyId;
    QString m_secretAccessKey;
    int m_progress = 0;
    QTimer m_progressTimer;
    QProgressBar *m_progressBar = nullptr;
    QStackedWidget *m_forms = nullptr;
    volcenginePaintingCommonXLProI2I *m_imageToImage = nullptr;
    volcenginePaintingCommon2L_T2I *m_textToImage = nullptr;
    volcenginePaintingSeedEdit *m_edit = nullptr;
    QLineEdit *m_accessKeyField = nullptr;
    QLineEdit *m_secretKeyField = nullptr;
    QPushButton *m_generate = nullptr;
    QLabel *m_pictureLabel = nullptr;
    // The generation under way: its manager and reply, then its picture download; answers of an
    // earlier generation are dropped.
    QPointer<QNetworkAccessManager> m_network;
    QPointer<QNetworkReply> m_reply;
    QPointer<QNetworkReply> m_pictureReply;
};
