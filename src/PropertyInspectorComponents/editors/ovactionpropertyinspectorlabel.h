#pragma once

#include "screencapturerun.h"

#include <memory>

#include <QLabel>
#include <QPixmap>
#include <QPointer>

class OVActionCanvasLabel;
class douBaoAIFeaturePage;
class WebIconFetch;
class QCheckBox;
class QMenu;
class QPushButton;

// The picture at the top of the property inspector: previews the selected key's image and replaces it
// from a file, a drop, the icon library or a screen capture, or resets it to the action's default.
class OVActionPropertyInspectorLabel : public QLabel
{
    Q_OBJECT
public:
    explicit OVActionPropertyInspectorLabel(QWidget *parent = nullptr);
    ~OVActionPropertyInspectorLabel() override;

    void setActionCanvasLabel(OVActionCanvasLabel *key);
    OVActionCanvasLabel *getActionCanvasLabel() const;
    void setOrvaneWidget(QWidget *widget);
    void SetCurrentStepLabel(QLabel *label);
    QLabel *GetCurrentStep() const;
    void setClickable(bool enabled);
    void setThisLabelSize(const QString &controller);
    void setPixmap(const QPixmap &picture);
    void setMultiActionItemPixmap(const QPixmap &picture);
    void changeStyles(bool selected);
    void changeToClickStyles();
    void changeToReleaseStyles();
    bool isOnClickStyles() const;
    void showOrvaneIconLibrary();
    void onUpdatePropertyInspectorPixmap(OVActionCanvasLabel *key, const QPixmap &picture);
    void onUpdatePropertyInspectorStep(int step);
    void onHotkeySwitchRadio(OVActionCanvasLabel *key, int index);
    // The settings window's three screen-capture option boxes, which the menu mirrors and whose states
    // the capture program gets; without them every option is off.
    void setScreenCaptureOptionBoxes(QCheckBox *proportionalScaling, QCheckBox *roundedCorners, QCheckBox *circular);
    // The shape the capture tool is started with: what the settings window's boxes hold now.
    ScreenCaptureRun::Options captureOptions() const;

public slots:
    // Looks for the web site's icon for the bound key (address with its scheme, host and port); a new
    // call or unbinding ends the previous search.
    void tryToGetWebUrlIconUseLink(const QString &url, const QString &previousScheme = QString());
    void tryToGetWebUrlIcon(const QString &url, const QString &previousScheme = QString(), bool appendFavicon = true);
    void loadPixmap(const QPixmap &image, const QString &format = QStringLiteral("png"), bool fromIconLibrary = false);
    void loadMotionGraph(const QString &path);
    void loadCustomImage(const QString &path, bool fromIconLibrary = false);
    void selectIconFromFile();
    void showMenu();
    void startScreenCapture();
    // Opens the AI painting page (one per editor until a picture is confirmed).
    void doubaoGenerateImageFeature();
    void resetToDefaultIcon();
    // The AI page's confirmed picture becomes the key's icon, as any picked picture.
    void printOnScreen(const QPixmap &picture);

signals:
    void sigShowOrvaneIconLibrary();
    void sigScreenshotCompleted();
    void sigHotkeySwitchRadio(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QMenu *buildMenu();
    QMenu *buildCaptureOptionsMenu(QMenu *parent);
    void loadPictureFile(const QString &path);
    void applyStill(const QString &name);
    void applyMotionGraph(const QString &name);
    bool supportsMotionGraphs() const;
    int previewWidth(const QString &controller) const;
    void placeMenuButton();
    void runScreenCapture();
    WebIconFetch *startWebIconFetch();

    QLabel *currentStepLabel = nullptr;
    QWidget *orvaneWidget = nullptr;
    QPointer<OVActionCanvasLabel> actionCanvasLabel;
    QPushButton *menuButton = nullptr;
    bool clickable = true;
    bool doubleClicked = false;
    bool leftPressed = false;
    bool rightPressed = false;
    bool onClickStyles = false;
    QString dropFilePath;
    QPointer<QCheckBox> scalingOption;
    QPointer<QCheckBox> roundedOption;
    QPointer<QCheckBox> circularOption;
    std::unique_ptr<WebIconFetch> webIconFetch;
    QPointer<douBaoAIFeaturePage> aiFeaturePage;
    // One capture at a time: a second start while one waits or runs would grab the first one's overlay.
    bool captureWaiting = false;
    QPointer<ScreenCaptureRun> captureRun;
    // The multi-action item a web icon was asked for, while its picture is stored; -1 otherwise.
    int pendingIconSubAction = -1;
};
