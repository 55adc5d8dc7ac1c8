#pragma once

#include "youtube.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;

// The form of the two video-platform actions and the one place that carries them out: the account
// row (sign-in and sign-out), the chat message of the selected key, the last viewer count and the
// outcome of the last chat and viewer operations.
class YouTubePluginWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int chatMessageLimit = 200;

    explicit YouTubePluginWidget(QWidget *parent = nullptr);

    void setChatMessage(QString text, int length);
    void doOAuth();
    void showChatMessageWidget();
    void showViewersCountsWidget();
    void sendChatMessage(QString message);
    void showViewersCounts();
    void updateViewersCounts(QString count);
    void updateAccountOAuthRequestResult(QString text);
    void updateChatMessageRequestResult(QString text);
    void updateViewersCountsRequestResult(QString text);
    YouTube &client() { return youtube; }

public slots:
    void onLinkingFailed();
    void onLinkingSucceeded() {}

signals:
    void chatMessageChanged(const QString &message);
    void viewersCountsChanged(const QString &count);

private:
    // Shows the text elided to the label's width, the whole text as its tooltip.
    static void showResult(QLabel *label, const QString &text);
    void onMessageEdited();
    void showEmail(const QString &email);
    void showSignedOut();

    YouTube youtube;
    QLabel *accountTitle = nullptr;
    QLabel *accountStatus = nullptr;
    QPushButton *loginButton = nullptr;
    QPushButton *logoutButton = nullptr;
    QWidget *chatArea = nullptr;
    QTextEdit *messageEditor = nullptr;
    QLabel *lengthCounter = nullptr;
    QWidget *chatResultRow = nullptr;
    QLabel *chatResult = nullptr;
    QWidget *viewerArea = nullptr;
    QLabel *viewerCount = nullptr;
    QWidget *viewerResultRow = nullptr;
    QLabel *viewerResult = nullptr;
    bool chatMessageBusy = false;
    bool viewersCountsBusy = false;
};
