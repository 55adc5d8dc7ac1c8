/*
 * Builds the account, chat and viewer rows and ties them to the YouTube client the widget owns.
 * Requests go down as direct calls; results come back through the client's signals, which fill the
 * labels. Each of the two operations has a busy flag, set before the client is called and cleared
 * by its outcome text, so a second request is dropped while the first runs. The account row
 * changes its buttons on the e-mail signal or on sign-out, not on status texts.
 */
#include "youtubepluginwidget.h"

#include "languageutilities.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Keys are plain ASCII, but the fallbacks hold Chinese text and must be read as UTF-8.
QString formText(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// The size is fixed from the translated text: a text 100 pixels wide gives a title of 104, one of
// 50 pixels the minimum of 80.
QLabel *rowTitle(const char *key, const char *fallback, QWidget *parent)
{
    auto *title = new QLabel(formText(key, fallback), parent);
    // At least as wide as its text in the interface language, so that no title is cut.
    title->setFixedSize(qMax(80, title->fontMetrics().horizontalAdvance(title->text()) + 4), 24);
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return title;
}

// A button of a row, at least as wide as its text in the interface language.
QPushButton *rowButton(const char *key, const char *fallback, QWidget *parent)
{
    auto *button = new QPushButton(formText(key, fallback), parent);
    // The 16 extra pixels leave room around the text: 70 pixels of text give a button of 86, 30
    // pixels the minimum of 60.
    button->setFixedSize(qMax(60, button->fontMetrics().horizontalAdvance(button->text()) + 16), 24);
    return button;
}

// With a holder the layout is installed on it at once. Without one the caller must add the layout
// to another, which then takes ownership.
QHBoxLayout *row(QWidget *holder = nullptr)
{
    auto *layout = holder ? new QHBoxLayout(holder) : new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// A result row: its title with a tooltip and the result label.
QWidget *resultRow(const char *tipKey, const char *tipFallback, QLabel **result, const QString &objectName,
                   QWidget *parent)
{
    auto *holder = new QWidget(parent);
    QLabel *title = rowTitle("OperationResult_", "操作结果：", holder);
    title->setToolTip(formText(tipKey, tipFallback));
    *result = new QLabel(holder);
    (*result)->setObjectName(objectName);
    (*result)->setFixedHeight(24);
    (*result)->resize(290, 24);
    QHBoxLayout *layout = row(holder);
    layout->addWidget(title);
    layout->addWidget(*result);
    return holder;
}
}

// The client is a member and also a child of this widget. That is sound because members are
// destroyed before the QWidget base deletes its children, and the client leaves the child list as
// it goes.
YouTubePluginWidget::YouTubePluginWidget(QWidget *parent)
    : QWidget(parent)
    , youtube(this)
{
    setObjectName(QStringLiteral("youtubePluginWidget"));
    accountTitle = rowTitle("Account_", "账号：", this);
    accountStatus = new QLabel(formText("PleaseLogin", "请登录"), this);
    accountStatus->setObjectName(QStringLiteral("youtubeAccountStatus"));
    accountStatus->setFixedHeight(24);
    loginButton = rowButton("Login", "登录", this);
    loginButton->setObjectName(QStringLiteral("youtubeLogin"));
    loginButton->setToolTip(formText("LoginYouTube", "登录YouTube账号"));
    logoutButton = rowButton("Logout", "注销", this);
    logoutButton->setObjectName(QStringLiteral("youtubeLogout"));
    logoutButton->setToolTip(formText("LogoutYouTube", "退出当前登录的YouTube账号"));
    logoutButton->hide();
    QHBoxLayout *account = row();
    account->addWidget(accountTitle);
    // The stretch gives the status label all the spare width, as both buttons have a fixed size.
    account->addWidget(accountStatus, 2);
    account->addWidget(loginButton);
    account->addWidget(logoutButton);

    // The chat parts share one holder, so that a single hide() or show() switches them together.
    chatArea = new QWidget(this);
    chatArea->setObjectName(QStringLiteral("youtubeChatArea"));
    messageEditor = new QTextEdit(chatArea);
    messageEditor->setObjectName(QStringLiteral("youtubeMessage"));
    messageEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messageEditor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    messageEditor->setPlaceholderText(formText("YouTubeMessagePlaceholderText", "在此输入 YouTube 聊天消息。"));
    // The counter is set by hand here because textChanged is not connected yet.
    lengthCounter = new QLabel(QStringLiteral("0/%1").arg(chatMessageLimit), chatArea);
    lengthCounter->setObjectName(QStringLiteral("youtubeMessageCounter"));
    lengthCounter->setFixedHeight(24);
    lengthCounter->setAlignment(Qt::AlignRight);
    lengthCounter->setFocusPolicy(Qt::NoFocus);
    QHBoxLayout *message = row();
    message->addWidget(rowTitle("Message_", "消息：", chatArea));
    message->addWidget(messageEditor);
    auto *chat = new QVBoxLayout(chatArea);
    chat->setContentsMargins(0, 0, 0, 0);
    chat->addLayout(message);
    chat->addWidget(lengthCounter);

    chatResultRow = resultRow("ChatMessageOperationResultToolTips", "最后一次执行“聊天消息”操作返回的结果。", &chatResult,
                              QStringLiteral("youtubeChatResult"), this);

    viewerArea = new QWidget(this);
    viewerArea->setObjectName(QStringLiteral("youtubeViewerArea"));
    viewerCount = new QLabel(viewerArea);
    viewerCount->setObjectName(QStringLiteral("youtubeViewerCount"));
    viewerCount->setFixedHeight(24);
    viewerCount->setToolTip(formText("ViewersCountsTips", "在此显示观众人数"));
    QHBoxLayout *viewers = row(viewerArea);
    viewers->addWidget(rowTitle("ViewersCounts_", "观众人数：", viewerArea));
    viewers->addWidget(viewerCount);

    viewerResultRow = resultRow("ViewCountOperationResultToolTips", "最后一次执行“观众”操作返回的结果。", &viewerResult,
                                QStringLiteral("youtubeViewerResult"), this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(account);
    layout->addWidget(chatArea);
    layout->addWidget(viewerArea);
    layout->addWidget(chatResultRow);
    layout->addWidget(viewerResultRow);

    // No layout has run yet, so these texts are elided to the width of 290 that resultRow gave the
    // labels.
    showResult(chatResult, formText("NonExecutionChatMessageOperation", "未执行“聊天消息”操作。"));
    showResult(viewerResult, formText("NonExecutionViewCountOperation", "未执行“观众”操作。"));

    // The lambda keeps the button's checked flag from being passed on as the flow number.
    connect(loginButton, &QPushButton::clicked, this, [this] { youtube.doOAuth(YouTube::AuthorizationCode); });
    connect(logoutButton, &QPushButton::clicked, this, [this] {
        youtube.logoutCurrentAccount();
        // Comes after the client's sign-out, so that the login prompt replaces a status text
        // signalled during that call.
        showSignedOut();
    });
    connect(messageEditor, &QTextEdit::textChanged, this, &YouTubePluginWidget::onMessageEdited);
    connect(&youtube, &YouTube::linkingFailed, this, &YouTubePluginWidget::onLinkingFailed);
    connect(&youtube, &YouTube::linkingSucceeded, this, &YouTubePluginWidget::onLinkingSucceeded);
    // Progress texts and the e-mail take separate paths, because only the e-mail proves a usable
    // sign-in and may swap the buttons.
    connect(&youtube, &YouTube::updateLoginStatus, this, &YouTubePluginWidget::updateAccountOAuthRequestResult);
    connect(&youtube, &YouTube::emailReady, this, &YouTubePluginWidget::showEmail);
    connect(&youtube, &YouTube::updateViewersCounts, this, &YouTubePluginWidget::updateViewersCounts);
    connect(&youtube, &YouTube::updateGetViewersCountsRequestResult, this,
            &YouTubePluginWidget::updateViewersCountsRequestResult);
    connect(&youtube, &YouTube::updateSendChatMessageRequestResult, this,
            &YouTubePluginWidget::updateChatMessageRequestResult);

    // Set on the form itself, the style reaches its child labels, buttons and editor as well.
    setStyleSheet(QStringLiteral(
        "QLabel { color: rgb(255, 255, 255); border: none; }QPushButton { color: rgb(255, 255, 255); background-color: "
        "rgb(50, 50, 50); border: 1px solid rgb(71, 71, 71); border-radius: 5px 5px 0px 0px; }QPushButton:hover { "
        "background-color: rgb(60, 60, 60); }QTextEdit { color: rgb(255, 255, 255); border: 1px solid rgb(122, 122, "
        "122); }"));
}

// The cut uses the label's width at the time of the call and is not redone when the label is
// resized.
void YouTubePluginWidget::showResult(QLabel *label, const QString &text)
{
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
    label->setToolTip(text);
}

// Setting the text fires textChanged, so onMessageEdited runs first, writes its own count and
// emits chatMessageChanged. The counter is written afterwards so that the caller's length is the
// one that stays.
void YouTubePluginWidget::setChatMessage(QString text, int length)
{
    messageEditor->setPlainText(text);
    lengthCounter->setText(QStringLiteral("%1/%2").arg(length).arg(chatMessageLimit));
}

// Takes up the sign-in of an earlier run and opens no browser; the login button starts the browser
// flow.
void YouTubePluginWidget::doOAuth()
{
    youtube.refreshStoredSignIn();
}

// Swaps the form to the chat action. Until this or showViewersCountsWidget() has run, the parts of
// both actions are visible.
void YouTubePluginWidget::showChatMessageWidget()
{
    viewerArea->hide();
    viewerResultRow->hide();
    chatArea->show();
    chatResultRow->show();
}

void YouTubePluginWidget::showViewersCountsWidget()
{
    chatArea->hide();
    chatResultRow->hide();
    viewerArea->show();
    viewerResultRow->show();
}

void YouTubePluginWidget::onMessageEdited()
{
    // Counter and signal use at most the first 200 UTF-16 units, so an emoji outside the basic
    // plane counts as two. With 250 letters typed, the counter reads 200/200 and the signal
    // carries the first 200, while the editor's text is left as it is.
    const QString text = messageEditor->toPlainText().left(chatMessageLimit);
    lengthCounter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(chatMessageLimit));
    emit chatMessageChanged(text);
}

// An empty message means the text now in the editor; a caller's own text takes precedence and
// leaves the editor alone.
void YouTubePluginWidget::sendChatMessage(QString message)
{
    if (chatMessageBusy)
        return;
    // Set before the client is called, since an outcome signalled during that call must find the
    // flag set and clear it.
    chatMessageBusy = true;
    showResult(chatResult, formText("ExecutingChatMessageOperationToolTips", "正在执行“聊天消息”操作，请稍候..."));
    if (message.isEmpty())
        message = messageEditor->toPlainText();
    youtube.sendChatMessage(message);
}

// Follows the same busy rule as sendChatMessage(), with a flag of its own, so a chat message and a
// viewer request can run side by side.
void YouTubePluginWidget::showViewersCounts()
{
    if (viewersCountsBusy)
        return;
    viewersCountsBusy = true;
    viewerResult->setText(formText("ExecutingViewCountOperationToolTips", "正在执行“观众”操作，请稍候..."));
    youtube.getViewersCounts();
}

// Passes on the count alone. The busy flag stays set until the outcome text arrives in
// updateViewersCountsRequestResult().
void YouTubePluginWidget::updateViewersCounts(QString count)
{
    viewerCount->setText(count);
    emit viewersCountsChanged(count);
}

void YouTubePluginWidget::updateAccountOAuthRequestResult(QString text)
{
    showResult(accountStatus, text);
}

// The one place that frees the chat operation. It relies on the client's promise of one outcome
// text for each operation; without that text later messages would be dropped.
void YouTubePluginWidget::updateChatMessageRequestResult(QString text)
{
    showResult(chatResult, text);
    chatMessageBusy = false;
}

void YouTubePluginWidget::updateViewersCountsRequestResult(QString text)
{
    showResult(viewerResult, text);
    viewersCountsBusy = false;
}

// Leaves the buttons as they are, so a failed first sign-in still shows the login button for
// another try.
void YouTubePluginWidget::onLinkingFailed()
{
    showResult(accountStatus, QStringLiteral("User login failure!"));
}

// Marks the account as signed in, even when the address is empty.
void YouTubePluginWidget::showEmail(const QString &email)
{
    loginButton->hide();
    logoutButton->show();
    // Without a secret store the sign-in lasts for this run, and the row says so.
    if (youtube.tokensStored()) {
        accountStatus->setText(email);
        // Clears the tooltip that an earlier progress text left through showResult().
        accountStatus->setToolTip(QString());
    } else {
        const QString note = formText("YouTubeSignInNotKept",
                                         "The system keyring cannot be reached: the sign-in is kept only until Orvane closes.");
        accountStatus->setText(email + QStringLiteral(" — ") + note);
        accountStatus->setToolTip(note);
    }
}

// Undoes what showEmail() did to the row. It changes the display only; the client's own sign-out
// is called separately.
void YouTubePluginWidget::showSignedOut()
{
    accountStatus->setText(formText("PleaseLogin", "请登录"));
    accountStatus->setToolTip(QString());
    logoutButton->hide();
    loginButton->show();
}
