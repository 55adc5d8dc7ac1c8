#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

// The connection troubleshooting wizard: a small modal window that walks the user through the usual
// causes when a key-pad cannot be used (hub or dock, old program, port or cable), writes the device
// inspection report and offers the support contact and the report's folder. One for the whole run.
class OVConnectHelpTipsWidget : public QWidget
{
    Q_OBJECT
public:
    static OVConnectHelpTipsWidget *instance();
    static void release();

    // The edition whose pages and contacts apply; the running edition unless set.
    void setEdition(const QString &edition);
    int pageIndex() const;

    void showWidget();
    void closeWidget();
    void pageAdditions();
    void updatePage();
    // Detect Device: appends the inspection report, then shows the last page.
    void inspectionReport();
    void openSupportUrl();
    // Opens the report folder, made first when missing.
    void openFolder();

signals:
    // The user toggled "AutomaticallyDetect"; it is stored already.
    void sigAutomaticallyDetectChanged(bool detect);

private:
    OVConnectHelpTipsWidget();
    ~OVConnectHelpTipsWidget() override;
    void initWidget();
    // Shows only the buttons given.
    void showButtons(std::initializer_list<QPushButton *> shown);
    QString pageText(const char *key) const;

    static OVConnectHelpTipsWidget *s_instance;

    QString m_edition;
    QWidget *m_content = nullptr;
    QLabel *m_pageText = nullptr;
    QWidget *m_buttonBar = nullptr;
    QPushButton *m_finish = nullptr;
    QPushButton *m_openFolder = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_enter = nullptr;
    QPushButton *m_problemResolved = nullptr;
    QPushButton *m_problemUnresolved = nullptr;
    QPushButton *m_technicalSupport = nullptr;
    QPushButton *m_detectDevice = nullptr;
    QPushButton *m_cancelDetection = nullptr;
    QCheckBox *m_detectBox = nullptr;
    int m_pageIndex = 0;
};
