#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class AppIdentifierSelectButton;
class ProfilePanelPrompts;
class QCheckBox;
class QLabel;

// The binding panel beside the profile editor: the selected scene's three application slots and its
// default-scene box, or a hint to select a scene. Every change goes out as sigAppIdentifierChanged.
class OVProfileConfigurator : public QWidget
{
    Q_OBJECT
public:
    explicit OVProfileConfigurator(QWidget *parent = nullptr);
    ~OVProfileConfigurator() override;

    // Replaces the pickers' file dialog (tests).
    void setPrompts(std::unique_ptr<ProfilePanelPrompts> prompts);
    // The three pickers' offers: "None", the qualifying paths of both lists, "Other...".
    void initAppIdentifier(const QList<QString> &first, const QList<QString> &second);

signals:
    void sigAppIdentifierChanged(const QString &appIdentifier, int i);

public slots:
    void showProfileConfiguratorList(const QList<QString> &appIdentifiers);
    void showProfileConfigurator(const QString &appIdentifier);
    void showSelectProfileTips();
    void onSelectAppIdentifier(const QString &appIdentifier);
    void onDefaultProfileCheckBoxStateChanged(int newState);
    void onConflictDetected(const QString &text);

private:
    void showBindingState();
    // A user's pick in one of the three slots.
    void pickSlot(int slot, const QString &item);
    // Records the shown profile's entry and keeps the default-scene box on "*" in any entry.
    void setIdentifier(int slot, const QString &identifier);

    QLabel *m_selectSceneLabel = nullptr;
    QWidget *m_container = nullptr;
    AppIdentifierSelectButton *m_slots[3] = {};
    QLabel *m_warningIcon = nullptr;
    QLabel *m_conflictLabel = nullptr;
    QCheckBox *m_defaultBox = nullptr;
    QLabel *m_defaultHint = nullptr;
    std::unique_ptr<ProfilePanelPrompts> m_prompts;
    QStringList m_identifiers; // the shown profile's bindings as last reported
};
