#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

class OVHttpRequest;
class ProfilePanelPrompts;
class QComboBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QTextEdit;

// The form that publishes one exported scene to the marketplace: it fetches the product types that
// fit the current device, proposes an avatar cut from the device view, uploads the archive and the
// avatar to object storage and posts the save request. One save request per Submit; Submit stays
// disabled until its reply arrives or a check or upload fails.
class SceneUploadDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SceneUploadDialog(QWidget *parent = nullptr);
    ~SceneUploadDialog() override;

    // Message boxes and the file dialog go through these prompts (not owned); null restores the standard ones.
    void setPrompts(ProfilePanelPrompts *prompts);
    void setSceneName(QString fileName);
    void setSceneAllName(QString path);
    static qint64 getFileSize(const QString &path);

public slots:
    void selectAvatarFile();
    void submit();

private:
    void buildForm();
    void requestList(const QString &path);
    void onListReply(const QString &tag3, const QString &body);
    void showDefaultAvatar();
    // Ends a submission that did not reach the save request; the form is ready again.
    void failSubmission(void (SceneUploadDialog::*tips)());
    void onSaveReply(OVHttpRequest *request, const QString &path, const QString &tag2, const QString &body);
    void showBox(QMessageBox &box);
    void tellWithOk(const QString &message);
    void errorTips();
    void errorTips2();
    void errorTips3(const QString &message);
    void showTips();
    void notConfiguredTips();

    QLineEdit *sceneNameLineEdit = nullptr;
    QComboBox *sceneTypeComboBox = nullptr;
    QLabel *sceneAvatarLabel = nullptr;
    QLineEdit *versionNumberLineEdit = nullptr;
    QTextEdit *sceneIntroductionTextEdit = nullptr;
    QPushButton *submitButton = nullptr;
    QString sceneFileName;
    QString sceneFilePath;
    QStringList productTypeNameList;
    QStringList productTypeIdList;
    OVHttpRequest *productListRequest = nullptr;
    bool isChineseLanguage = false;
    QString userToken;
    QString productDeviceId;
    QString deviceFamilyName;
    qint32 sceneFileSize = 0;
    QString productTypeText;
    int productType = 5;
    QTemporaryFile avatarTempFile;
    QString sceneAvatarPath;
    // The user picked an avatar; the default one never replaces it.
    bool avatarChosen = false;
    bool submitting = false;
    ProfilePanelPrompts *m_prompts = nullptr;
};
