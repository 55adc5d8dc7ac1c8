/*
 * Runs a picture generation from a chosen model to a confirmed result. A model button sets
 * m_reqKey and m_action and shows that model's form; Generate reads the form through its inputs'
 * object names, signs the request and posts it. loadImage() then takes the picture from the JSON
 * answer, either decoded from base64 or fetched by getPictureFromUrl() from an address in it, and
 * the confirm button hands m_picture out. m_reply and m_pictureReply name the replies still
 * wanted, so a late answer to an earlier request is dropped. The progress bar runs on a timer and
 * does not measure the service's work.
 */
#include "doubaoaifeaturepage.h"

#include "aipaintingsettings.h"
#include "languageutilities.h"
#include "airequestsigner.h"
#include "boundedreply.h"
#include "serviceaddress.h"
#include "volcenginepaintingcommon2l_t2i.h"
#include "volcenginepaintingcommonxlproi2i.h"
#include "volcenginepaintingseededit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {
// One row ties a button to its form and request values. The button text doubles as the key by
// which modelWidgetChanged() finds the row, so it must be unique.
struct Model
{
    const char *button;
    int form; // index in the form stack
    const char *reqKey;
    const char *action;
};
constexpr Model models[] = {
    {"commonXLpro", 0, "i2i_xl_sft", "Img2ImgXLSft"},
    {"common2L", 1, "high_aes_general_v20_L", "CVProcess"},
    {"seedEdit", 2, "byteedit_v2.0", "CVProcess"},
};
// The bar gains 5 per tick, so it fills after 20 ticks, or 30 seconds, if no answer comes first.
constexpr int progressIntervalMs = 1500;
constexpr int progressHideDelayMs = 500;

QString pageText(const char *key, const char *fallback)
{
    return LanguageUtilities::instance()->getTranslation(QString::fromLatin1(key), QString::fromUtf8(fallback));
}

// This and the next two readers find an input by object name at any depth below the form. A
// missing one gives an empty or zero value, not an error, so names here and in the forms must
// change together.
QString text(QWidget *form, const char *name)
{
    auto *edit = form->findChild<QLineEdit *>(QLatin1String(name));
    return edit ? edit->text() : QString();
}
int integer(QWidget *form, const char *name)
{
    auto *box = form->findChild<QSpinBox *>(QLatin1String(name));
    return box ? box->value() : 0;
}
float number(QWidget *form, const char *name)
{
    auto *box = form->findChild<QDoubleSpinBox *>(QLatin1String(name));
    return box ? float(box->value()) : 0.f;
}
bool ticked(QWidget *form, const char *group, const char *name)
{
    // With a group name the box is looked up inside that group only; a null group searches the
    // whole form. A missing group counts as not ticked.
    QWidget *holder = group ? form->findChild<QWidget *>(QLatin1String(group)) : form;
    auto *box = holder ? holder->findChild<QCheckBox *>(QLatin1String(name)) : nullptr;
    return box && box->isChecked();
}

// The host line the network layer sends for the address, which the signature covers.
QString hostLine(const QUrl &url)
{
    // QUrl reports -1 when the address names no port. On https, port 443 is left out and port 8443
    // is appended.
    const int defaultPort = url.scheme() == QLatin1String("https") ? 443 : 80;
    return url.port() == -1 || url.port() == defaultPort ? url.host() : url.host() + QLatin1Char(':') + QString::number(url.port());
}
}

douBaoAIFeaturePage::douBaoAIFeaturePage(QWidget *parent)
    : QWidget(parent)
    , m_progressTimer(this)
{
    setObjectName(QStringLiteral("douBaoAIFeaturePage"));
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Doubao AI Painting"));
    resize(800, 600);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->addWidget(new QLabel(QStringLiteral("Access Key ID:"), content));
    m_accessKeyField = new QLineEdit(content);
    m_accessKeyField->setObjectName(QStringLiteral("AKInputObj"));
    column->addWidget(m_accessKeyField);
    column->addWidget(new QLabel(QStringLiteral("Secret Access Key:"), content));
    m_secretKeyField = new QLineEdit(content);
    m_secretKeyField->setObjectName(QStringLiteral("SKInputObj"));
    m_secretKeyField->setEchoMode(QLineEdit::Password);
    column->addWidget(m_secretKeyField);

    auto *modelRow = new QHBoxLayout;
    for (const Model &model : models) {
        auto *button = new QPushButton(QLatin1String(model.button), content);
        button->setObjectName(QLatin1String(model.button));
        button->setFixedSize(100, 40);
        connect(button, &QPushButton::clicked, this, &douBaoAIFeaturePage::modelWidgetChanged);
        modelRow->addWidget(button);
    }
    column->addLayout(modelRow);

    m_forms = new QStackedWidget(content);
    m_imageToImage = new volcenginePaintingCommonXLProI2I(m_forms);
    m_imageToImage->setObjectName(QStringLiteral("commonI2IWidgetObj"));
    m_textToImage = new volcenginePaintingCommon2L_T2I(m_forms);
    m_textToImage->setObjectName(QStringLiteral("commonT2IWidgetObj"));
    m_edit = new volcenginePaintingSeedEdit(m_forms);
    m_edit->setObjectName(QStringLiteral("seedEditWidgetObj"));
    // The order of these calls gives the stack indexes that Model::form refers to.
    m_forms->addWidget(m_imageToImage);
    m_forms->addWidget(m_textToImage);
    m_forms->addWidget(m_edit);
    m_forms->hide();
    column->addWidget(m_forms);

    m_progressBar = new QProgressBar(content);
    m_progressBar->setObjectName(QStringLiteral("progressBarObj"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->hide();
    column->addWidget(m_progressBar);

    auto *buttons = new QHBoxLayout;
    m_generate = new QPushButton(QStringLiteral("Generate"), content);
    m_generate->setObjectName(QStringLiteral("generateBtnObj"));
    // A request needs a model: Generate waits for one.
    m_generate->setEnabled(false);
    auto *close = new QPushButton(QStringLiteral("Close"), content);
    close->setObjectName(QStringLiteral("closeBtnObj"));
    auto *confirm = new QPushButton(QStringLiteral("confirm"), content);
    confirm->setObjectName(QStringLiteral("confirmBtnObj"));
    buttons->addWidget(m_generate);
    buttons->addWidget(close);
    buttons->addWidget(confirm);
    column->addLayout(buttons);

    m_pictureLabel = new QLabel(content);
    m_pictureLabel->setObjectName(QStringLiteral("imageLabelObj"));
    column->addWidget(m_pictureLabel);
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_generate, &QPushButton::clicked, this, &douBaoAIFeaturePage::onGenerateClicked);
    connect(confirm, &QPushButton::clicked, this, &douBaoAIFeaturePage::onConfirmBtnClicked);
    connect(&m_progressTimer, &QTimer::timeout, this, &douBaoAIFeaturePage::updateProgressBar);
}

QByteArray douBaoAIFeaturePage::hmacSha256(const QByteArray &key, const QByteArray &data)
{
    return AiRequestSigner::hmacSha256(key, data);
}

QString douBaoAIFeaturePage::hashSha256(const QString &text)
{
    return AiRequestSigner::hashSha256(text);
}

// Anything before the first brace is skipped. Text without a brace or with broken JSON gives an
// empty object, which loadImage() then reports as an answer without data.
QJsonObject douBaoAIFeaturePage::parseJsonFromResponse(const QString &text)
{
    const qsizetype start = text.indexOf(QLatin1Char('{'));
    if (start < 0)
        return {};
    return QJsonDocument::fromJson(text.mid(start).toUtf8()).object();
}

void douBaoAIFeaturePage::showInLabel(QPixmap picture)
{
    // Fits the picture into 200 by 200 with its proportions kept: 800 by 400 becomes 200 by 100.
    // Only the preview is scaled; m_picture keeps its full size.
    const QPixmap scaled = picture.scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_pictureLabel->setPixmap(scaled);
    m_pictureLabel->setFixedSize(scaled.size());
}

void douBaoAIFeaturePage::modelWidgetChanged()
{
    // The clicked button tells the model, so this works only as a slot; a direct call has no
    // sender and changes nothing.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    for (const Model &model : models) {
        if (button->text() != QLatin1String(model.button))
            continue;
        m_reqKey = QLatin1String(model.reqKey);
        m_action = QLatin1String(model.action);
        m_forms->show();
        m_forms->setCurrentIndex(model.form);
        m_generate->setEnabled(true);
        return;
    }
}

PaintingRequest douBaoAIFeaturePage::readForm()
{
    PaintingRequest request;
    request.reqKey = m_reqKey;
    request.action = m_action;
    // Only the current form is searched, because the forms share names such as promptInputObj.
    QWidget *form = m_forms->currentWidget();
    request.prompt = text(form, "promptInputObj");
    request.seed = integer(form, "seedInputObj");
    request.scale = number(form, "scaleInputObj");
    request.returnUrl = ticked(form, nullptr, "returnUrlCheckBoxObj");
    if (form == m_imageToImage) {
        request.form = PaintingRequest::Form::ImageToImage;
        // The picture is optional here; an empty one is not added as an entry.
        if (!m_imageToImage->inputImage().isEmpty())
            request.images << m_imageToImage->inputImage();
        request.ddimSteps = integer(form, "ddim_stepsInputObj");
        request.controlNet = ticked(form, "controlnetArgsWidgetPageObj", "controlnetArgsCheckboxObj");
        request.styleReference = ticked(form, "styleReferenceArgsWidgetPageObj", "styleReferenceArgsCheckboxObj");
        // Values of an unticked group are not read, so the request keeps its initial ones.
        if (request.controlNet) {
            request.controlNetType = text(form, "typeLabelInputObj");
            request.controlNetStrength = number(form, "strengthLabelInputObj");
            request.controlNetIndex = integer(form, "binary_data_indexInputObj");
        }
        if (request.styleReference) {
            request.idWeight = number(form, "id_weightInputObj");
            request.styleWeight = number(form, "style_weightInputObj");
            request.styleReferenceIndex = integer(form, "binary_data_indexSRInputObj");
        }
    } else if (form == m_textToImage) {
        request.form = PaintingRequest::Form::TextToImage;
        request.ddimSteps = integer(form, "ddim_stepsInputObj");
        request.reqScheduleConf = text(form, "req_schedule_conf_InputObj");
    } else {
        request.form = PaintingRequest::Form::Edit;
        // Not checked here: onGenerateClicked() has already refused an empty picture for this
        // form.
        request.images << m_edit->inputImage();
    }
    return request;
}

QUrl douBaoAIFeaturePage::serviceUrl()
{
    const QString endpoint = AiPaintingSettings::endpoint();
    // An endpoint without a scheme is taken as https. A refused address comes back as an empty
    // URL, which the caller must test for.
    QUrl url(endpoint.contains(QLatin1String("://")) ? endpoint : QStringLiteral("https://") + endpoint);
    return ServiceAddress::isAllowed(url) ? url : QUrl();
}

void douBaoAIFeaturePage::onGenerateClicked()
{
    m_progressBar->setValue(0);
    m_progressBar->show();
    m_progress = 0;
    // Runs before the checks below, so each early return has to call stopProgress().
    m_progressTimer.start(progressIntervalMs);
    // Results of the last run are cleared first, so that confirming after a failed run cannot hand
    // out the old picture.
    m_picture = QPixmap();
    m_base64Pictures = QJsonArray();
    m_pictureUrls = QJsonArray();
    m_accessKeyId = m_accessKeyField->text();
    m_secretAccessKey = m_secretKeyField->text();
    if (m_forms->currentWidget() == m_edit && m_edit->inputImage().isEmpty()) {
        QMessageBox::warning(this, pageText("Error", "错误"),
                             pageText("AISelectImageFirst", "Please select an image first!"));
        stopProgress();
        return;
    }
    QUrl url = serviceUrl();
    if (url.isEmpty()) {
        // Stopped before the message box, whose own event loop would keep the bar moving until it
        // is closed.
        stopProgress();
        showMessage(pageText("Error", "错误"),
                    pageText("AIServiceAddressMissing", "AI 绘画服务的地址未设置，或不是 https 地址。"));
        return;
    }
    const PaintingRequest request = readForm();
    const QByteArray body = request.body();
    // The same bytes are signed and posted; changing the body after this would break the content
    // hash.
    const AiRequestSigner::Headers headers = AiRequestSigner::sign(body, m_action, hostLine(url), m_accessKeyId,
                                                                   m_secretAccessKey, QDateTime::currentDateTimeUtc());
    // Path and query must equal what canonicalRequest() signed: "/" with Action first and Version
    // second. Anything the endpoint had there is replaced.
    url.setPath(QStringLiteral("/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Action"), m_action);
    query.addQueryItem(QStringLiteral("Version"), AiRequestSigner::version);
    url.setQuery(query);
    QNetworkRequest post(url);
    post.setHeader(QNetworkRequest::ContentTypeHeader, AiRequestSigner::contentType);
    // The date and hash go out exactly as signed; a fresh timestamp here would not match the
    // signature.
    post.setRawHeader("X-Date", headers.xDate.toLatin1());
    post.setRawHeader("X-Content-Sha256", headers.contentSha256.toLatin1());
    post.setRawHeader("Authorization", headers.authorization.toUtf8());
    // A new generation: answers of the one before are dropped when they come.
    m_network = new QNetworkAccessManager(this);
    // Clearing it makes getPictureFromUrl() drop a picture still loading for the previous request;
    // replacing m_reply does the same for loadImage().
    m_pictureReply = nullptr;
    m_reply = m_network->post(post, body);
    // The answer may carry its pictures in base64: it is bounded as a picture.
    BoundedReply::bound(m_reply, BoundedReply::Kind::Picture);
    connect(m_reply, &QNetworkReply::finished, this, &douBaoAIFeaturePage::loadImage);
}

void douBaoAIFeaturePage::loadImage()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    // Released even when outdated, and deferred because this runs inside the reply's own signal.
    reply->deleteLater();
    if (reply != m_reply)
        return;
    QString refusal;
    const QByteArray received = BoundedReply::body(reply, &refusal);
    // Either a network error or a refusal from BoundedReply ends the run; the refusal text is
    // shown in preference to the reply's own.
    if (reply->error() != QNetworkReply::NoError || !refusal.isEmpty()) {
        stopProgress();
        showMessage(pageText("Error", "错误"),
                    pageText("AIServiceUnreachable", "无法访问 AI 绘画服务：%1")
                        .arg(refusal.isEmpty() ? reply->errorString() : refusal));
        return;
    }
    // The timer has to stop, or its next tick could set the bar back below 100. The delayed hiding
    // leaves the full bar visible for half a second.
    m_progressBar->setValue(100);
    m_progressTimer.stop();
    QTimer::singleShot(progressHideDelayMs, this, &douBaoAIFeaturePage::hideProgressBar);
    const QJsonObject answer = parseJsonFromResponse(QString::fromUtf8(received));
    if (!answer.contains(QStringLiteral("data"))) {
        showMessage(pageText("AIAnswerUnusable", "JSON Format Error"), pageText("AIAnswerWithoutData", "输入数据格式错误"));
        return;
    }
    const QJsonObject data = answer.value(QStringLiteral("data")).toObject();
    // Missing keys give empty arrays. An address is preferred to base64, and only the first entry
    // is used.
    m_pictureUrls = data.value(QStringLiteral("image_urls")).toArray();
    m_base64Pictures = data.value(QStringLiteral("binary_data_base64")).toArray();
    if (!m_pictureUrls.isEmpty()) {
        const QUrl address(m_pictureUrls.first().toString());
        // A picture comes from the web only: no local file or resource is read for an answer.
        if (address.scheme() != QLatin1String("https") || address.host().isEmpty()) {
            showMessage(pageText("Error", "错误"),
                        pageText("AIPictureAddressRefused", "Can not show picture: %1").arg(address.toDisplayString()));
            return;
        }
        m_pictureReply = m_network->get(QNetworkRequest(address));
        BoundedReply::bound(m_pictureReply, BoundedReply::Kind::Picture);
        connect(m_pictureReply, &QNetworkReply::finished, this, &douBaoAIFeaturePage::getPictureFromUrl);
        return;
    }
    // With no base64 entry either, the bytes are empty, loading fails and the message below
    // appears.
    const QByteArray bytes = QByteArray::fromBase64(m_base64Pictures.first().toString().toLatin1());
    if (!m_picture.loadFromData(bytes)) {
        showMessage(pageText("Error", "错误"), pageText("AIPictureUnreadable", "Can not show picture"));
        return;
    }
    showInLabel(m_picture);
}

void douBaoAIFeaturePage::getPictureFromUrl()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        return;
    reply->deleteLater();
    // A newer request has changed m_pictureReply, so a picture of the earlier one must not replace
    // its result.
    if (reply != m_pictureReply || reply->error() != QNetworkReply::NoError)
        return;
    if (!m_picture.loadFromData(BoundedReply::body(reply))) {
        showMessage(pageText("Error", "错误"), pageText("AIPictureUnreadable", "Can not show picture"));
        return;
    }
    showInLabel(m_picture);
}

void douBaoAIFeaturePage::onConfirmBtnClicked()
{
    // The pixmap is null if no picture was loaded. The page then deletes itself, deferred since
    // its own button's click is still being handled; receivers must not use it later.
    emit confirmBtnClicked(m_picture);
    deleteLater();
}

void douBaoAIFeaturePage::updateProgressBar()
{
    // Counts from 0 to 100; the tick after 100 only stops the timer, and the bar stays full until
    // an answer or error hides it.
    if (m_progress > 99) {
        m_progressTimer.stop();
        return;
    }
    m_progress += 5;
    m_progressBar->setValue(m_progress);
}

void douBaoAIFeaturePage::hideProgressBar()
{
    m_progressBar->hide();
}

// For a run that ends without a usable reply: hides the bar at once, while a received answer lets
// it show 100 first.
void douBaoAIFeaturePage::stopProgress()
{
    m_progressTimer.stop();
    m_progressBar->hide();
}

void douBaoAIFeaturePage::showMessage(const QString &title, const QString &text)
{
    QMessageBox::information(this, title, text);
}
