#pragma once

#include "profileinformation.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <memory>

class OVProfileListWidget;
class ProfilePanelPrompts;
class QComboBox;
class QListWidgetItem;
class QPushButton;

// The settings window's scene page: the shown device's profiles with a tool bar to create, remove,
// rename, back up, import and export them, and the keeper of their application bindings. Store
// changes other than bindings go out as signals. Export, backup and import are in
// ovprofileeditorarchives.cpp.
class OVProfileEditor : public QWidget
{
    Q_OBJECT
public:
    explicit OVProfileEditor(QWidget *parent = nullptr);
    ~OVProfileEditor() override;

    // Replaces the modal questions and dialogs (tests).
    void setPrompts(std::unique_ptr<ProfilePanelPrompts> prompts);
    void clearProfileCache();
    OVProfileListWidget *listWidget() const;

signals:
    void sigSelectItem(const QString &AppIdentifierString);
    void sigSelectItemList(const QList<QString> &AppIdentifierStringList);
    void sigDeselectItem();
    void sigConflictReminder(const QString &conflictContext);
    void sigProfileItemPositionChanged(int oldIndex, int newIndex);
    void sigCreateProfile();
    void sigProfileAppIdentifierChanged(const ProfileInformation &profileInformation);
    void sigRenameProfile(const ProfileInformation &newProfileInformation);
    void sigRemoveProfile(const ProfileInformation &profileInformation, bool isLastProfile);
    void sigSwitchProfile(const QString &deviceUUID, const QString &ProfileUUID, QString serialNumber);

public slots:
    void initProfileListWidget(const QString &device, QString currentDisplaySerialNumber);
    void updateProfileListWidget(const ProfileInformation &profileInformation, bool isRemove);
    QListWidgetItem *addProfile(const ProfileInformation &profileInformation);
    void addProfile(const QList<ProfileInformation> &profileInformationList);
    void renameProfile(const ProfileInformation &newProfileInformation);
    void onAppIdentifierChanged(const QString &appIdentifier, int i = 0);
    void onCopyProfile();
    void onPasteProfile();
    QListWidgetItem *getSelectedProfileItem() const;
    void onSelectedProfileItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void onProfileNameChanged(QListWidgetItem *item, const QString &newProfileName);
    void onRemoveProfile();
    void removeProfile(const ProfileInformation &profileInformation);
    void onRenameProfile();
    // Archives (ovprofileeditorarchives.cpp)
    void onImportProfileComboBox(const QString &profileName = QString());
    void onExportProfile();
    void onBackupProfile();
    void onExportProfileComboBox();
    // Sharing (ovprofileeditorsharing.cpp)
    void onShareProfile();
    void shareProfile(const ProfileInformation &profile);

private:
    void connectList();
    void disconnectList();
    // Takes the row out after the user's Yes; false when the user said no.
    void takeRows(const QList<QListWidgetItem *> &rows);
    bool isRemovable(const QListWidgetItem *row) const;
    // Takes the application from every other row that holds it.
    void takeFromOtherRows(const QString &appIdentifier, const QListWidgetItem *keep);
    void importFolder();
    void importFiles();
    QString archiveExtension() const;
    // Exports the rows' profiles into a folder the user chooses, asking before a file is replaced.
    void exportToFolder(const QList<QListWidgetItem *> &rows);
    void exportRow(QListWidgetItem *row);
    // Exports the current row's scene and, once its archive is complete, runs the upload dialog on it.
    void shareCurrentRow();

    OVProfileListWidget *profileListWidget = nullptr;
    QHash<QListWidgetItem *, ProfileInformation> profileItems;
    QWidget *toolBarWidget = nullptr;
    QPushButton *createProfileButton = nullptr;
    QPushButton *removeProfileButton = nullptr;
    QPushButton *renameProfileButton = nullptr;
    QPushButton *backupProfileButton = nullptr;
    QComboBox *importComboBox = nullptr;
    QComboBox *exportComboBox = nullptr;
    QStringList appIdentifierList = QStringList(3);
    QStringList shownAppIdentifierList;
    std::unique_ptr<ProfilePanelPrompts> m_prompts;
};
