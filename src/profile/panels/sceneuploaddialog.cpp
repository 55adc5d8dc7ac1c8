/*
 * Collects a scene's name, type, picture, version and description and publishes the exported
 * archive to the marketplace. On opening, it requests the device list and then the type list, and
 * takes a default picture from the device view. Submitting checks the form and the storage
 * settings, uploads archive and picture, and only then posts a record that points to both. The
 * caller sets the archive's name and path before running the dialog. The submitting flag stays set
 * from the first upload until a failed upload clears it or the save reply closes the dialog.
 */
#include "sceneuploaddialog.h"

#include "archivefilename.h"
#include "customsoftwareinfofetcher.h"
#include "devicedatasheet.h"
#include "devicefamilynames.h"
#include "marketplacestorage.h"
#include "ovactioncanvaswidget.h"
#include "ovcoreconfiguration.h"
#include "ovhttprequest.h"
#include "profilepanelprompts.h"
#include "profilepanelslog.h"
#include "profilepaneltext.h"
#include "userloginstate.h"
#include "utilities.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The two list paths serve as request tags too: requestList sends the path along and onListReply
// compares it to tell the replies apart.
const QString deviceListPath = QStringLiteral("/user/productInfo/productDeviceList");
const QString typeListPath = QStringLiteral("/user/productInfo/productTypeList");
const QString savePath = QStringLiteral("/user/productInfo/save");

using ProfilePanelText::text;

QString tipsTitle()
{
    return text(QStringLiteral("Tips"), QStringLiteral("提示"));
}

// A body that is not a JSON object gives an empty object. Its "code" then reads as 0, so callers
// treat it as a failure without a separate parse check.
QJsonObject replyObject(const QString &body)
{
    return QJsonDocument::fromJson(body.toUtf8()).object();
}

bool takesKeyboardTypes(const QString &family)
{
    return family == QLatin1String("Sibrow") || family == QLatin1String("Tovrin75");
}

// Built on first use and shared by all dialogs; it outlives them, so a dialog can keep a plain
// pointer to it.
ProfilePanelPrompts &standardPrompts()
{
    static ProfilePanelPrompts prompts;
    return prompts;
}
}

SceneUploadDialog::SceneUploadDialog(QWidget *parent)
    : QDialog(parent)
    , m_prompts(&standardPrompts())
{
    setWindowTitle(text(QStringLiteral("SceneUpload"), QStringLiteral("场景上传")) + QLatin1Char(':'));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setFixedSize(420, 350);

    const QString edition = OVCoreConfiguration::getSoftwareUUID();
    // The family name selects the type below, finds the device id in the list reply and decides
    // how the default picture is cropped.
    deviceFamilyName = getDeviceFamilyNames().value(DeviceDatasheet::getOriginType(Utilities::getCurrentDevice()));
    isChineseLanguage = Utilities::getLanguageString(edition) == QLatin1String("zh_CN");
    // Kept as text for the list queries and as a number for the saved record. It must be set
    // before requestList, which puts it into the query.
    productTypeText = takesKeyboardTypes(deviceFamilyName) ? QStringLiteral("8") : QStringLiteral("5");
    productType = productTypeText.toInt();
    userToken = Utilities::getUserTokenDecryptECB();

    // Has no parent and serves both list requests, so the destructor deletes it.
    productListRequest = new OVHttpRequest;
    connect(productListRequest, &OVHttpRequest::onHttpRequestReturn, this,
            [this](const QString &, const QString &, const QString &tag3, const QString &body) { onListReply(tag3, body); });
    requestList(deviceListPath);
    buildForm();
    // The picture is taken half a second later. The user may choose one before that, which
    // showDefaultAvatar checks for.
    QTimer::singleShot(500, this, &SceneUploadDialog::showDefaultAvatar);
}

SceneUploadDialog::~SceneUploadDialog()
{
    delete productListRequest;
    // The name is empty until showDefaultAvatar has opened the file, so there is nothing to remove
    // before that.
    if (!avatarTempFile.fileName().isEmpty())
        avatarTempFile.remove();
}

// The passed object is not owned and must outlive its use here; null restores the shared standard
// prompts.
void SceneUploadDialog::setPrompts(ProfilePanelPrompts *prompts)
{
    m_prompts = prompts ? prompts : &standardPrompts();
}

void SceneUploadDialog::buildForm()
{
    auto label = [](const QString &key, const QString &defaultText) { return text(key, defaultText) + QLatin1Char(':'); };
    sceneNameLineEdit = new QLineEdit(this);
    sceneNameLineEdit->setObjectName(QStringLiteral("sceneNameLineEdit"));
    sceneNameLineEdit->setPlaceholderText(text(QStringLiteral("SceneNameTips"), QStringLiteral("（不超过20个字符）")));
    sceneTypeComboBox = new QComboBox(this);
    sceneTypeComboBox->setObjectName(QStringLiteral("sceneTypeComboBox"));
    sceneAvatarLabel = new QLabel(this);
    sceneAvatarLabel->setFixedSize(64, 64);
    auto *selectButton = new QPushButton(text(QStringLiteral("SelectFile"), QStringLiteral("选择文件")), this);
    connect(selectButton, &QPushButton::clicked, this, &SceneUploadDialog::selectAvatarFile);
    auto *avatarRow = new QHBoxLayout;
    avatarRow->addWidget(sceneAvatarLabel);
    avatarRow->addWidget(selectButton);
    versionNumberLineEdit = new QLineEdit(this);
    versionNumberLineEdit->setObjectName(QStringLiteral("versionNumberLineEdit"));
    versionNumberLineEdit->setPlaceholderText(text(QStringLiteral("VersionNumberTips"), QStringLiteral("（例如：1.0.0）")));
    // The pattern wants three groups of digits, such as 1.0.0 or 2.10.3. The validator limits
    // typing, but text set from code is not checked by it.
    versionNumberLineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d+\\.\\d+\\.\\d+")), versionNumberLineEdit));
    versionNumberLineEdit->setText(QStringLiteral("1.0.0"));
    sceneIntroductionTextEdit = new QTextEdit(this);
    sceneIntroductionTextEdit->setObjectName(QStringLiteral("sceneIntroductionTextEdit"));
    // Pasted formatting is dropped, in keeping with submit, which reads the plain text.
    sceneIntroductionTextEdit->setAcceptRichText(false);

    auto *form = new QFormLayout;
    form->addRow(label(QStringLiteral("SceneName"), QStringLiteral("场景名称")), sceneNameLineEdit);
    form->addRow(label(QStringLiteral("SceneType"), QStringLiteral("场景类型")), sceneTypeComboBox);
    form->addRow(label(QStringLiteral("SceneAvatar"), QStringLiteral("场景头像")), avatarRow);
    form->addRow(label(QStringLiteral("VersionNumber"), QStringLiteral("版本号")), versionNumberLineEdit);
    form->addRow(label(QStringLiteral("SceneIntroduction"), QStringLiteral("场景介绍")), sceneIntroductionTextEdit);

    submitButton = new QPushButton(text(QStringLiteral("Submit"), QStringLiteral("提交")), this);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    connect(submitButton, &QPushButton::clicked, this, &SceneUploadDialog::submit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(submitButton);
}

void SceneUploadDialog::setSceneName(QString fileName)
{
    // The full file name is kept for the storage key; the field only gets the base name as a
    // suggestion, so "Racing.zip" is shown as "Racing". Editing the field does not change the key.
    sceneFileName = fileName;
    sceneNameLineEdit->setText(QFileInfo(fileName).baseName());
}

void SceneUploadDialog::setSceneAllName(QString path)
{
    sceneFilePath = QDir::toNativeSeparators(path);
}

// Returns -1 for a missing path or a folder, which keeps these apart from an empty file with size
// 0.
qint64 SceneUploadDialog::getFileSize(const QString &path)
{
    const QFileInfo file(QDir::toNativeSeparators(path));
    return file.exists() && file.isFile() ? file.size() : -1;
}

void SceneUploadDialog::requestList(const QString &path)
{
    // The type goes into the address, while the last path argument carries no query and comes back
    // as tag3.
    productListRequest->postHttpRequest2(userToken, path + QStringLiteral("?type=") + productTypeText, QString(), path,
                                         QByteArray(), false);
}

void SceneUploadDialog::onListReply(const QString &tag3, const QString &body)
{
    const QJsonObject reply = replyObject(body);
    // A failed device list ends the chain here. The type box then stays empty, and submit refuses
    // because no type id can be found.
    if (reply.value(QStringLiteral("code")).toInt() != 200)
        return;
    const QJsonArray data = reply.value(QStringLiteral("data")).toArray();
    if (tag3 == deviceListPath) {
        for (const QJsonValue &entry : data) {
            const QJsonObject device = entry.toObject();
            if (device.value(QStringLiteral("deviceUuid")).toString() == deviceFamilyName)
                productDeviceId = device.value(QStringLiteral("id")).toString();
        }
        // The type list is requested after the device list, whether or not an entry matched the
        // family.
        requestList(typeListPath);
    } else if (tag3 == typeListPath) {
        for (const QJsonValue &entry : data) {
            const QJsonObject type = entry.toObject();
            // Ids and names are appended in the same pass, so entry i of the box belongs to entry
            // i of productTypeIdList; submit relies on that.
            productTypeIdList.append(type.value(QStringLiteral("id")).toString());
            productTypeNameList.append(type.value(isChineseLanguage ? QStringLiteral("namezh") : QStringLiteral("nameen")).toString());
        }
        sceneTypeComboBox->addItems(productTypeNameList);
    }
}

void SceneUploadDialog::showDefaultAvatar()
{
    // The timer may fire after the user has picked a file, and that choice must not be replaced.
    if (avatarChosen)
        return;
    const QPixmap picture = OVActionCanvasWidget::getCurrShowImage();
    // Without a device view there is no default; the user picks one.
    if (picture.isNull())
        return;
    // Cuts out the largest square, centred except for one family, which takes the right end. For
    // 800 x 480 the side is 480 and the left edge is 160, or 320 for that family.
    const int side = qMin(picture.width(), picture.height());
    const int left = deviceFamilyName == QLatin1String("Sibrow") ? picture.width() - side : (picture.width() - side) / 2;
    const QPixmap square = picture.copy(left, (picture.height() - side) / 2, side, side)
                               .scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    avatarTempFile.setFileTemplate(QDir::tempPath() + QStringLiteral("/avatar_XXXXXX.png"));
    if (avatarTempFile.open()) {
        if (!square.save(&avatarTempFile, "PNG"))
            avatarTempFile.remove();
        // Closing writes out buffered data, so the upload can read the complete picture by its
        // path. The file itself stays until the destructor removes it.
        avatarTempFile.close();
    }
    sceneAvatarPath = avatarTempFile.fileName();
    sceneAvatarLabel->setPixmap(square.scaled(sceneAvatarLabel->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void SceneUploadDialog::selectAvatarFile()
{
    const QString chosen = m_prompts->openFileName(this, text(QStringLiteral("SelectSceneSvatar"), QStringLiteral("选择场景头像")),
                                                   QString(), QStringLiteral("Images (*.png *.jpg *.bmp)"));
    if (chosen.isEmpty())
        return;
    const QPixmap picture(chosen);
    // A file that cannot be read as a picture leaves the present one in place, path and preview
    // alike.
    if (picture.isNull())
        return;
    sceneAvatarPath = chosen;
    // Set only after the picture has loaded, so a cancelled or failed choice still lets the
    // default appear.
    avatarChosen = true;
    // Only the preview is scaled; the upload uses the chosen file as it is.
    sceneAvatarLabel->setPixmap(picture.scaled(sceneAvatarLabel->size(), Qt::KeepAspectRatio, Qt::FastTransformation));
}

void SceneUploadDialog::submit()
{
    // The uploads wait in local event loops: a click arriving meanwhile must not start another submission.
    if (submitting)
        return;
    const QString name = sceneNameLineEdit->text();
    // With no types loaded the current index is -1; value() then returns an empty string, which
    // the check below reports as a missing entry.
    const QString typeId = productTypeIdList.value(sceneTypeComboBox->currentIndex());
    const QString version = versionNumberLineEdit->text();
    const QString overview = sceneIntroductionTextEdit->toPlainText();
    if (typeId.isEmpty() || overview.isEmpty() || name.isEmpty() || version.isEmpty()) {
        errorTips();
        return;
    }
    // Read anew for each submission, and checked before the button is disabled, so this return has
    // nothing to undo.
    const MarketplaceStorage storage = MarketplaceStorage::load();
    if (!storage.isComplete()) {
        notConfiguredTips();
        return;
    }
    // From here on, a failure has to go through failSubmission; a plain return would leave the
    // button disabled for good.
    submitting = true;
    submitButton->setEnabled(false);
    sceneFileSize = static_cast<qint32>(getFileSize(sceneFilePath));
    const QDateTime now = QDateTime::currentDateTime();
    // Day, then milliseconds since the epoch. Archive and picture share the folder part, and
    // scenes with equal file names submitted at different times get different keys.
    const QString folder = now.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('/') + QString::number(now.toMSecsSinceEpoch()) + QLatin1Char('/');
    const QString productKey = QStringLiteral("marketplace/orvane/scene/product/") + folder + ArchiveFileName::component(sceneFileName);
    const QString avatarKey = QStringLiteral("marketplace/orvane/scene/avatar/") + folder
                              + ArchiveFileName::component(QFileInfo(sceneAvatarPath).fileName());

    OVHttpRequest uploader;
    // A result of 0 counts as failure. The lambda captures by reference, so it may only be used
    // within this method.
    auto upload = [&](const QString &key, const QString &path) {
        return uploader.uploadFileToALiYunOSS(storage.accessKeyId, storage.accessKeySecret, storage.endpoint,
                                               storage.region, storage.bucket, key, path) != 0;
    };
    // The picture is uploaded only after the archive has succeeded, and the record below is posted
    // only when both are stored.
    const bool uploaded = upload(productKey, sceneFilePath) && upload(avatarKey, sceneAvatarPath);
    if (!uploaded) {
        failSubmission(&SceneUploadDialog::errorTips2);
        return;
    }

    // Only part of the record comes from the form. "avatar" is the signed-in user's picture, while
    // "headUrl" is the scene's. Both addresses are the CDN base joined directly with a key that
    // has no leading slash, so the base must bring the separator.
    const QJsonObject record{
        {"additionalLinks", ""},  {"author", UserLoginState::loginName},  {"avatar", UserLoginState::loginImageUrl},
        {"cartId", 0},            {"collection", 0},                      {"device", productDeviceId},
        {"dialSupport", 0},       {"discountPrice", 0},                   {"discountPriceRmb", 0},
        {"download", storage.cdnBaseUrl + productKey},                    {"freeMembership", ""},
        {"frequency", 0},         {"frontPlugin", ""},                    {"gallery", ""},
        {"headUrl", storage.cdnBaseUrl + avatarKey},                      {"isAudio", 0},
        {"isCollection", ""},     {"isRecommend", ""},                    {"isThumbUp", ""},
        {"language", ""},         {"mac", 1},                             {"name", name},
        {"news", ""},             {"overview", overview},                 {"owned", ""},
        {"price", 0},             {"priceRmb", 0},                        {"productType", productType},
        {"profiles", ""},         {"reason", ""},                         {"reply", 0},
        {"seniorFrequency", 0},   {"size", sceneFileSize},                {"state", "0"},
        {"superFrequency", 0},    {"thumbUp", 0},                         {"type", typeId},
        {"userId", 0},            {"version", version},                   {"vipFrequency", 0},
        {"win", 0},
    };
    // A separate request on the heap, because the reply arrives after this method has returned.
    // The dialog is its parent, so it goes with the dialog if no reply comes.
    auto *saveRequest = new OVHttpRequest(this);
    connect(saveRequest, &OVHttpRequest::onHttpRequestReturn, this,
            [this, saveRequest](const QString &path, const QString &tag2, const QString &, const QString &body) {
                onSaveReply(saveRequest, path, tag2, body);
            });
    // The button stays disabled while the record is on its way; the reply closes the dialog.
    saveRequest->postHttpRequest2(userToken, savePath, QString(), QString(), QJsonDocument(record).toJson(QJsonDocument::Compact),
                                  isChineseLanguage);
}

// Takes the message to show as a member function. The message runs first and submitting is cleared
// afterwards, so no new submission can start while it is still open.
void SceneUploadDialog::failSubmission(void (SceneUploadDialog::*tips)())
{
    (this->*tips)();
    submitting = false;
    submitButton->setEnabled(true);
}

void SceneUploadDialog::onSaveReply(OVHttpRequest *request, const QString &path, const QString &tag2, const QString &body)
{
    qCInfo(lcProfilePanels) << "onHttpRequestReturn:" << path << tag2 << body;
    const QJsonObject reply = replyObject(body);
    // Success and refusal both end by closing the dialog after the message, so another attempt
    // needs a new dialog. Failed uploads differ: they keep it open with its entries.
    if (reply.value(QStringLiteral("code")).toInt() == 200)
        showTips();
    else
        errorTips3(reply.value(QStringLiteral("message")).toString());
    // Deferred, since this runs inside a signal of the request, which must not be deleted while it
    // is still emitting.
    request->deleteLater();
    close();
}

// The common way out for the dialog's messages, which gives them the same title and passes them to
// the prompts that setPrompts can replace.
void SceneUploadDialog::showBox(QMessageBox &box)
{
    // Server messages are shown as they are, never as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(tipsTitle());
    m_prompts->showMessage(box);
}

void SceneUploadDialog::tellWithOk(const QString &message)
{
    QMessageBox box;
    box.setText(message);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    showBox(box);
}

void SceneUploadDialog::errorTips()
{
    tellWithOk(text(QStringLiteral("SceneUploadTips"), QStringLiteral("有数据项未填写，无法提交。")));
}

void SceneUploadDialog::errorTips2()
{
    tellWithOk(text(QStringLiteral("UploadFileError"), QStringLiteral("上传文件错误")));
}

// Shows the server's own text, which is empty when the reply had no "message".
void SceneUploadDialog::errorTips3(const QString &message)
{
    tellWithOk(message);
}

void SceneUploadDialog::notConfiguredTips()
{
    tellWithOk(text(QStringLiteral("SceneUploadNotConfigured"), QStringLiteral("场景上传尚未设置：存储和 CDN 的地址与密钥为空。")));
}

// Offers a second button that opens the web page for uploaded content.
void SceneUploadDialog::showTips()
{
    QMessageBox box;
    box.setText(text(QStringLiteral("SceneUploadSuccessfulTips"),
                     QStringLiteral("场景已提交审核，请耐心等待。感谢您对社区的贡献！")));
    box.addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
    QPushButton *check = box.addButton(text(QStringLiteral("GoAndCheck"), QStringLiteral("去看看")), QMessageBox::AcceptRole);
    showBox(box);
    // The clicked button is known once showBox has returned. If the box was closed without a click
    // on this button, no page opens.
    if (box.clickedButton() == check)
        Utilities::openWebUrl(CustomSoftwareInfoFetcher::buildOrlendaContentUploadUrl(OVCoreConfiguration::getSoftwareUUID()));
}
