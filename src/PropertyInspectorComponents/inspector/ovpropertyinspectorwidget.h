#pragma once

#include "inspectorform.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class FontStyleWidget;
class HotkeyCapture;
class OVActionCanvasLabel;
class OVActionPropertyInspectorLabel;
class QLabel;
class QMovie;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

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
    // Shows the board picture of the edition in place of every tip.
    void hideAllForBoardLabel();
    // Takes the tutorial address of the key's action; hides the tutorial button when it has none.
    void setTutoralUrl(OVActionCanvasLabel *key);
    // Hides every form and shows the content column.
    void initAllActionsConfigWidgetDisplay();

    OVActionCanvasLabel *editedKey() const override;
    void showChangedPicture(OVActionCanvasLabel *key) override;
    OVActionPropertyInspectorLabel *preview() const override { return m_preview; }
    void titleChangedByForm(OVActionCanvasLabel *key, const QString &title) override;

public slots:
    void showSelectActionTipsWidget();
    void showAddActionTipsWidget();
    void showActionPropertyInspectorWidget(OVActionCanvasLabel *sigSender = nullptr);
    void updatePropertyInspectorActionCanvasLabelPixmap(OVActionCanvasLabel *sigSender);
    void disableHook();

signals:
    void sigMultiActionItemTitleChanged(QString itemTitle, int itemIndex);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void deleteCurrentAction();
    void titleChanged();
    void showTitleStyleDialog();
    void changeTitleStyle(const Qt::CheckState &state, int flagFontPosition, const QString &fontFamily, int fontSize,
                          bool isBlod, bool isItalic, bool isUnderLine, const QColor &color);
    void restoreDefaultTitleStyle();

private:
    void buildHeader(QVBoxLayout *column);
    void buildTitleRow(QVBoxLayout *forms);
    void addForm(InspectorForm *form, QVBoxLayout *forms);
    void loadStyleSheets();
    void startBoardPicture();
    void loadTitleStyleControls(OVActionCanvasLabel *key);
    void fillHeader(OVActionCanvasLabel *key);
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
    OVActionPropertyInspectorLabel *m_preview = nullptr;
    QLabel *m_previewCaption = nullptr;
    QLabel *m_noteLabel = nullptr;
    QTextEdit *m_titleEdit = nullptr;
    QPushButton *m_titleStyleButton = nullptr;
    FontStyleWidget *m_titleStyle = nullptr;
    HotkeyCapture *m_capture = nullptr;
    QList<InspectorForm *> m_forms;
};
