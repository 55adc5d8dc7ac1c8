#pragma once

#include "keycapskinsets.h"
#include "settingprompts.h"
#include "subcombobox.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class KeycapStyleTransfer;
class OVDevice;
class QLabel;
class QProgressDialog;
class QPushButton;

// The KeyCap Skin page of the keyboard family: five style slots from the built-in styles and the
// store skins, a preview of the chosen style's pictures, the choice remembered and told to the
// device, and newly installed store skins placed into a slot.
class SibrowProKeycapSkinWidget : public QWidget
{
    Q_OBJECT

public:
    using ComboxItemData = KeycapStyleEntry;
    static constexpr int slotCount = 5;

    SibrowProKeycapSkinWidget(QPointer<OVDevice> &device, std::unique_ptr<SettingPrompts> &prompts, QWidget *parent,
                              const KeycapSkinSets &sets = KeycapSkinSets());
    ~SibrowProKeycapSkinWidget() override;

    // The pictures of the style last chosen on the page.
    static QStringList &ListCurrSkinImgAbsolutePaths();
    // The pictures of the style stored as current, the one last chosen on the page or reported by the
    // keyboard, for the keyboard's skin keys.
    QStringList storedStylePictures() const;

    // Writes the style of the row to the current device (the hidden apply button's work).
    void transferSpecifyComboxIdxSkin(int row);
    SubCombobox<ComboxItemData> *skinComboBox() const { return skinComboBox_; }
    QProgressDialog *progressDialog() const { return progressDialog_; }
    const KeycapSkinSets &skinSets() const { return sets_; }

public slots:
    void onAddKeycapSkin(const QString &skinDirName, const QString &skinName);
    void updateKeycapSkinWidget();
    void onTransButttonClicked(bool clicked);

signals:
    void sigComboxIdxChanged(int index, const QString &deviceUUID = {}, const QString &serialNumber = {});
    void sigTransferSkinStarted(const QString &deviceUUID, const QString &serialNumber);
    void sigTransferSkinFinished(const QString &deviceUUID, const QString &serialNumber);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initCombox();
    void initTransferBtn();
    void initProgressDialog();
    void onActivated(int row);
    void updateSkinLabels(const QStringList &paths);
    void alertMessage(const QString &title, const QString &text);
    void onTransferFinished(bool ok);
    int storedRow() const;
    void selectStoredRow(bool activate);

    QPointer<OVDevice> &device_;
    std::unique_ptr<SettingPrompts> &prompts_;
    SubCombobox<ComboxItemData> *skinComboBox_ = nullptr;
    QPushButton *transferBtn_ = nullptr;
    QProgressDialog *progressDialog_ = nullptr;
    QList<QLabel *> skinLabels_;
    KeycapSkinSets sets_;
    KeycapStyleTransfer *transfer_ = nullptr;
};
