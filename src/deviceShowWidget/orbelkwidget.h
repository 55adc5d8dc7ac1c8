#pragma once

#include <QMap>
#include <QPoint>
#include <QWidget>

#include <memory>

class OrbelkButton;
class OrbelkViewHost;
class OVActionCanvasLabel;
class QBoxLayout;
class QeltraOrbelkActionRingWidget;
class QeltraOrbelkDialpodWidget;
class QeltraOrbelkParent;

// The dial pod's panel in its device view: a column of page buttons beside one page, the dial pod's
// controls or the action ring's slots. The ring page opens only for a selected dial-pod key that
// holds the action-ring action; the action library follows into and out of its ring mode.
class OrbelkWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *actionRingUUID = "com.verrow.orvane.actionRing";
    static constexpr const char *ringPage = "Qeltra-Orbelk-ActionRing";
    static constexpr const char *dialpodPage = "Qeltra-Orbelk-Dialpod";
    static constexpr const char *keyPadPage = "Qeltra-Orbelk-KeyPad";

    // The panel owns the host, through which its pages reach the device view.
    OrbelkWidget(std::unique_ptr<OrbelkViewHost> host, QWidget *parent);
    ~OrbelkWidget() override;

    QeltraOrbelkActionRingWidget *RACtionWidget() const;
    QeltraOrbelkDialpodWidget *dialpodWidget() const;
    // The first dial-pod key, in page order, in the selected look that holds the action-ring action.
    OVActionCanvasLabel *GetNowClickedActionRing() const;
    // The modal warning that no action-ring key is selected.
    void ShowWarringDialog();
    // Builds the page of an entry once; false for a name without a page.
    bool createOrbelkWidget(const QString &name);
    QWidget *GetCurrentShowWidget() const;
    // Clicks the named entry's button.
    void GoWidgetForWidgetName(const QString &name);
    void setAllActionBtnisShow(bool shown);
    OrbelkButton *button(const QString &name) const;

public slots:
    // Shows a page by name without the tests of a button click.
    void ShowPageForName(const QString &pageName);
    void onClickedBtn();
    // A drag from the action library ended: the current page hides its keys.
    void onSignalsDragEvent(bool isSuccess);
    void setActionRingShowPos(QPoint point);

signals:
    // The dial-pod page was built.
    void signalCreateOrbelkWidget();
    // The action library enters (true) or leaves its action-ring mode.
    void sigSetOnConfigActionRing(bool configuring);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    struct Entry
    {
        OrbelkButton *button = nullptr;
        QeltraOrbelkParent *page = nullptr;
    };
    void switchToPage(const QString &name);

    std::unique_ptr<OrbelkViewHost> m_host;
    OrbelkButton *m_selectedButton = nullptr;
    QWidget *m_currentPage = nullptr;
    QMap<QString, Entry> m_pages;
    QBoxLayout *m_row;
    QBoxLayout *m_buttonColumn;
};
