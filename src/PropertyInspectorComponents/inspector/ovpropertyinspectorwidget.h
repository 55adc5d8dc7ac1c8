#pragma once

#include "builtinactiontable.h"
#include "inspectorform.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QWidget>

class QSpacerItem;

#include <functional>

class FontStyleWidget;
class HotkeyCapture;
class ActionTipForm;
class LightForm;
class MultiActionControls;
class HotKeyChecker;
class OBSInspectorForm;
class OBSPropertyInspector;
class OVDevice;
class SwitchProfileForm;
class OVLightKnoLabel;
class OVMultiActionDelaysConfigWidget;
class OVActionCanvasLabel;
class OVActionPropertyInspectorLabel;
class PluginPageForm;
class QLabel;
class QMovie;
class QPushButton;
class QTextEdit;
class QVBoxLayout;
class TouchbarStyleForm;
class VideoLiveForm;

// The panel under the canvas: for the selected key its picture, title, title style and the native
// form of its action; a tip when no key, an empty key or a grey key is selected.
class OVPropertyInspectorWidget : public QWidget, public InspectorFormHost
{
    Q_OBJECT
public:
    explicit OVPropertyInspectorWidget(QWidget *parent = nullptr);
    ~OVPropertyInspectorWidget() override;

    OVActionPropertyInspectorLabel *getActionPropertyInspectorLabel() const { return m_preview; }
    void setOVDeviceProfileManageWidget(QWidget *panel) { m_deviceProfilePanel = panel; }
    // The main window's connected devices, for the switch form's device entries.
    void setConnectedDevices(std::function<QList<QPointer<OVDevice>>()> connectedDevices);
    // The form of the OBS connection, shown for OBS keys.
    void setOBSPropertyInspector(OBSPropertyInspector *inspector);
    // Shows the board picture of the edition in place of every tip.
    void hideAllForBoardLabel();
    // Takes the tutorial address of the key's action; hides the tutorial button when it has none.
    void setTutoralUrl(OVActionCanvasLabel *key);
    // Hides every form and shows the content column.
    void initAllActionsConfigWidgetDisplay();
    // The inspector of the multi-action key itself, while its editor is open.
    void showMultiActionConfigWidget();
    // The inspector of one item of the key's multi-action: its picture, name, title and form.
    void showMultiActionItemConfigWidget(int row, const QString &uuid);

    OVActionCanvasLabel *editedKey() const override;
    void showChangedPicture(OVActionCanvasLabel *key) override;
    OVActionPropertyInspectorLabel *preview() const override { return m_preview; }
    void titleChangedByForm(OVActionCanvasLabel *key, const QString &title) override;
    void showPreviewCaption(const QString &caption) override;
    void showNote(const QString &note) override;
    // The carousel's step-time row of the multi-action controls.
    void setCarouselStepTimeVisible(bool visible);

public slots:
    void showSelectActionTipsWidget();
    void showAddActionTipsWidget();
    void showActionPropertyInspectorWidget(OVActionCanvasLabel *sigSender = nullptr);
    // The key's picture changed: the preview follows when it shows that key (or its edited item).
    void updatePropertyInspectorActionCanvasLabelPixmap(OVActionCanvasLabel *sigSender);
    // The style sheet of the shown device's model, else of the edition.
    void updateDeviceStyle(const QString &deviceModel);
    // The colour of a device light: the light form alone, without a key.
    void showLightSettingWidget(OVLightKnoLabel *sigSender = nullptr);
    // The look of the key's touch-strip item: the item style form alone.
    void showTouchbarSettingWidget(OVActionCanvasLabel *key);
    void disableHook();
    // The multi-action editor opened for the key, or closed.
    void onShowMultiActionConfigWidget();
    void onHideMultiActionConfigWidget();
    // The editor's selection moved to the item at itemRow (an action of type actionUUID).
    void onMultiActionCurrentItemChanged(int itemRow, const QString &actionUUID);
    void onShowMultiActionDelaysConfigWidget();
    void onHideMultiActionDelaysConfigWidget();
    // A multimedia selector's choice ("actionIdx") and a vMix shortcut selector's ("shortcutIdx"),
    // stored only when they differ; a new multimedia picture is drawn and sent.
    void multimediaActionChanged(int actionIndex);
    void vMixShortcutChanged(int vMixShortcutIndex);
    // The edited video-platform form changed the chat message: stored on the key when it differs.
    void youtubeChatMessageChanged(const QString &message);
    // A chat-message key was pressed: an empty message is only logged.
    void sendYouTubeChatMessage(const QString &message);
    // A viewer-count key was pressed.
    void getYouTubeViewersCounts();

signals:
    // A viewer count arrived; every key hears it, viewer-count keys show it.
    void viewersCountsChanged(const QString &count);
    void sigMultiActionItemTitleChanged(QString itemTitle, int itemIndex);
    // Delete or Backspace on the selected item of the multi-action editor.
    void sigDeleteMultiActionItemData();
    // A text for the debug log window.
    void sigPrintLog(const QString &text);
    // A playing sound of the key's action follows the volume (0 to 1) at once.
    void sigAdjustAudioPlayVolume(OVActionCanvasLabel *key, const QString &actionID, double volume);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void deleteCurrentAction();
    void titleChanged();
    void showTitleStyleDialog();
    void changeTitleStyle(const Qt::CheckState &state, int flagFontPosition, const QString &fontFamily, int fontSize,
                          bool isBlod, bool isItalic, bool isUnderLine, const QColor &color);
    void restoreDefaultTitleStyle();
    void onMultiActionDelaysChanged(int delay1, int delay2);

private:
    void buildHeader(QVBoxLayout *column);
    void buildTitleRow(QVBoxLayout *forms);
    void addForm(InspectorForm *form, QVBoxLayout *forms, std::initializer_list<BuiltinActionTable::Panel> panels = {});
    // A form made when its panel is first shown, in its place among the forms.
    using FormMaker = std::function<InspectorForm *(QWidget *parent)>;
    void addFormOnFirstShow(FormMaker make, QVBoxLayout *forms, BuiltinActionTable::Panel panel);
    // The panel's form, made now when it is one made on first show; null when there is none.
    InspectorForm *formFor(BuiltinActionTable::Panel panel);
    void loadStyleSheets();
    void startBoardPicture();
    void loadTitleStyleControls(OVActionCanvasLabel *key);
    void fillHeader(OVActionCanvasLabel *key);
    // The category of the action's plugin and its translated name (else the given one).
    void fillHeader(const QString &uuid, QString name);
    // The title of the action's first state, or "Disabled" when the user may not title it.
    void fillTitle(OVActionCanvasLabel *key, const QJsonArray &states);
    // Shows the form of the panel, filled from the key; nothing for a panel without form.
    void showPanel(BuiltinActionTable::Panel panel, OVActionCanvasLabel *key);
    bool inItemMode() const { return m_multiActionItemMode && m_editedItemIndex != -1; }

    bool m_multiActionItemMode = false;
    int m_editedItemIndex = -1;
    QPointer<QWidget> m_deviceProfilePanel;
    QString m_comboBoxStyleSheet;
    QString m_tutorialUrl;

    QLabel *m_boardLabel = nullptr;
    QMovie *m_boardMovie = nullptr;
    QLabel *m_greyTip = nullptr;
    QLabel *m_selectTip = nullptr;
    QLabel *m_addTip = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_column = nullptr;
    QLabel *m_category = nullptr;
    QLabel *m_actionName = nullptr;
    QPushButton *m_tutorialButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    OVMultiActionDelaysConfigWidget *m_delays = nullptr;
    OVActionPropertyInspectorLabel *m_preview = nullptr;
    QLabel *m_previewCaption = nullptr;
    QLabel *m_noteLabel = nullptr;
    QTextEdit *m_titleEdit = nullptr;
    QPushButton *m_titleStyleButton = nullptr;
    FontStyleWidget *m_titleStyle = nullptr;
    HotkeyCapture *m_capture = nullptr;
    LightForm *m_lightForm = nullptr;
    TouchbarStyleForm *m_touchbarStyle = nullptr;
    SwitchProfileForm *m_switchProfile = nullptr;
    QPushButton *m_controlBarButton = nullptr;
    PluginPageForm *m_pluginPage = nullptr;
    OBSInspectorForm *m_obsForm = nullptr;
    MultiActionControls *m_multiActionControls = nullptr;
    HotKeyChecker *m_hotKeyChecker = nullptr; // first row of the multi-action controls
    ActionTipForm *m_actionTip = nullptr;
    VideoLiveForm *m_videoLive = nullptr;
    QList<InspectorForm *> m_forms;
    QMap<BuiltinActionTable::Panel, InspectorForm *> m_panels;
    struct PendingForm
    {
        FormMaker make;
        QSpacerItem *place;
    };
    QMap<BuiltinActionTable::Panel, PendingForm> m_pendingForms;
    QVBoxLayout *m_formRows = nullptr;
};
